// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/status.h"

namespace umbrak {

// Replaces the file `target` by `size` bytes without ever leaving it half written: the bytes go
// to a new file in the same folder, which is flushed to disk and then renamed over the target.
// The new file has no name until it is whole (where the file system allows unnamed files), so a
// process killed meanwhile leaves nothing behind; where it must have a name from the start, or
// in the instant between naming and renaming, a process killed leaves a hidden ".umbrak-XXXXXX"
// file, which the next write into that folder removes (see RemoveStaleTemporaries).
// A link is followed, so the file it points to is the one replaced; a read-only target is
// refused, as a direct write would be. On failure the target is as it was and nothing is left
// behind; the message names the file and the reason, and the status keeps the errno value.
// `written`, when given, receives the stamp of the new content.
struct FileStamp;
Status ReplaceFileContent(const std::string& target, const void* data, std::size_t size,
                          FileStamp* written = nullptr);

// Whether ReplaceFileContent may write `target`: an existing regular file that may be written
// (a link followed), or a new file in a folder that may be written. The failure names the path
// and the reason. Made before a long computation, so that the user hears at once that the file
// cannot be written; ReplaceFileContent makes the same check again.
Status CheckFileWritable(const std::string& target);

// Where a copy of a file was placed: the bare name in the folder, or why it could not be.
struct PlacedCopy {
    Status status = Status::Ok();
    std::string name;
};

// Makes sure `folder` holds a copy of the file `source` and says under which bare name. The
// wanted `name` is used when it is free, when it already is `source` itself, or when it holds
// the same bytes; otherwise the first of "stem-1.ext", "stem-2.ext", … that is free or holds
// the same bytes ("name-1" for a name without extension). A file already in the folder is never
// replaced or changed, not even one that appears while the copy is made. The bytes are streamed,
// and a copy appears whole or not at all: it is written to a temporary file in the folder,
// flushed to disk, then given its name. On failure nothing new is left in the folder.
PlacedCopy PlaceCopyInFolder(const std::string& source, const std::string& folder,
                             const std::string& name);

// The name a copy takes when `name` is taken by a different file: "-n" before the extension.
std::string NumberedName(const std::string& name, int n);

// Removes from `folder` the temporary files ".umbrak-XXXXXX" that a writer killed before it
// finished left behind. A writer holds a lock on its temporary file for as long as it lives, so
// a temporary file that can be locked belongs to nobody; any other file is left alone. The
// writes above call this; the count of files removed is returned for the tests.
int RemoveStaleTemporaries(const std::string& folder);

// What a file held when it was last read or written: a window compares it with the file before
// replacing it, to learn whether something else changed the file meanwhile. A link is followed.
struct FileStamp {
    bool exists = false;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0; // the modification time, in nanoseconds since 1970
    std::uint64_t hash = 0;      // of every byte (64-bit FNV-1a)
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` as it is now; `exists` false when there is no such file or it
// cannot be read.
FileStamp StampOfFile(const std::string& path);

// Adds `size` bytes to a FileStamp hash (start from kStampHashStart), for a reader that hashes
// the bytes as it reads them.
inline constexpr std::uint64_t kStampHashStart = 14695981039346656037ULL;
std::uint64_t AddToStampHash(std::uint64_t hash, const void* data, std::size_t size);

// An advisory lock on a file, held for a whole read-modify-write (the command-line tool's `set`,
// a window's save), so that two writers of one dial take turns instead of one losing the
// other's change. Writers replace the file by renaming a new one over it: a lock taken on the
// file just replaced is let go and taken again on the new one, so the holder always has the
// file the path names. A process that already holds the lock of a file takes it again at once
// (the inner lock holds nothing). The lock goes with the object, or with the process.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for the lock of the file `path` names (a link followed). A path that names no file
    // has nothing to lose: Ok, and nothing is held. Fails only when the file exists but cannot
    // be opened to be locked (the message names the path and the reason).
    Status Acquire(const std::string& path);
    void Release();

private:
    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

// The heading, the reason in the interface's language (disk full, access refused, read-only file
// system, missing folder, a folder of that name...) and what to do about it, for a file that
// could not be written; `failure` is the failed write's status.
std::string SaveFailureText(const Status& failure);

} // namespace umbrak
