// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

#include "model/status.h"

namespace umbrak {

// What the core asks of the program around it: telling the user something, and deciding whether
// a file is a picture. The windowed program answers with message boxes and its image decoders,
// the command-line tool with lines on stderr, the tests with recorders.

enum class MessageIcon { None, Information, Exclamation, Error, Question };

class MessageService {
public:
    virtual ~MessageService() = default;

    // A message box with one OK button: `caption` is its title bar, `text` may hold CR LF.
    // A system-modal box stays in front of every window.
    virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                             bool systemModal = false) = 0;

    // The short warning sound that comes before some messages.
    virtual void Beep() {}
};

// Writes each message as a line "caption: text" (CR LF in the text become plain line breaks).
class StreamMessageService final : public MessageService {
public:
    explicit StreamMessageService(std::ostream& out) : out_(out) {}
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                     bool systemModal = false) override;

private:
    std::ostream& out_;
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Whether the file can be read as a picture of the kind its extension names (.bmp, .jpg,
    // .jpeg, .wmf, .emf); the failure says why, in the words the user will see.
    virtual Status CheckPicture(const std::string& path) = 0;
};

// The services in use. Until something else is installed, messages go to stderr as
// "caption: text" and pictures are checked by their signature (CheckPictureSignature).
MessageService& Messages();
PictureDecoder& Pictures();

// Installs a service; nullptr brings back the default. The caller keeps ownership.
void SetMessageService(MessageService* service);
void SetPictureDecoder(PictureDecoder* decoder);

// A light check of a picture file: its extension is one the program reads and its first bytes
// carry that format's signature. Metafiles are checked this way by every decoder.
Status CheckPictureSignature(const std::string& path);

} // namespace umbrak
