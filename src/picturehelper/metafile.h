// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace umbrak {

enum class MetafileKind { Emf, Wmf };

// Decodes the bytes of one Windows metafile into SVG text. Any bytes at all may be given. On
// failure `svg` is empty and `error` says why, in one line without the file's name. The
// decoding may rewrite `bytes` in place: fields that mean nothing are mended before the
// libraries read them, and the strings of its texts and font names are kept from ending
// the SVG text or attribute they are written into. A drawing beyond SvgLimits is refused.
bool DecodeMetafile(MetafileKind kind, std::vector<char>& bytes, std::string& svg,
                    std::string& error);

// Whether the records of an enhanced metafile, from its header to its end-of-file record, lie
// within the file and hold what their own fields say they hold: the check DecodeMetafile makes
// before the decoder reads them, which mends and neutralises `bytes` as it goes.
bool EmfRecordsHold(std::vector<char>& bytes);

} // namespace umbrak
