// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace umbrak {
namespace {

// The default picture checker, used until SetPictureDecoder installs another; it only looks at the
// extension and the first bytes.
class SignaturePictures final : public PictureDecoder {
public:
    Status CheckPicture(const std::string& path) override { return CheckPictureSignature(path); }
};

StreamMessageService gStderrMessages(std::cerr);
SignaturePictures gSignaturePictures;
// These pointers are never null: the setters put the defaults back for nullptr, so Messages() and
// Pictures() dereference them without a check.
MessageService* gMessages = &gStderrMessages;
PictureDecoder* gPictures = &gSignaturePictures;

// Returns the text from the last dot, dot included, lower-cased; empty when there is no dot or the
// last dot lies in a folder name, e.g. "a.b/c" gives "" and "x/Pic.JPG" gives ".jpg".
std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Little-endian 32-bit word at `at`; the top byte is widened to uint32 before its shift so that
// bit 31 does not land in a signed int. Callers keep at + 3 below 44.
std::uint32_t Le32(const std::array<unsigned char, 44>& b, int at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

} // namespace

void StreamMessageService::ShowMessage(const std::string& text, const std::string& caption,
                                       MessageIcon, bool) {
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR followed by LF is dropped, so "a\r\nb" prints as "a\nb" while a lone CR is
        // kept.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            flat += text[i];
        }
    }
    out_ << caption << ": " << flat << '\n';
}

MessageService& Messages() {
    return *gMessages;
}
PictureDecoder& Pictures() {
    return *gPictures;
}

void SetMessageService(MessageService* service) {
    gMessages = service ? service : &gStderrMessages;
}

void SetPictureDecoder(PictureDecoder* decoder) {
    gPictures = decoder ? decoder : &gSignaturePictures;
}

Status CheckPictureSignature(const std::string& path) {
    const std::string ext = LowerExtension(path);
    if (ext != ".bmp" && ext != ".jpg" && ext != ".jpeg" && ext != ".wmf" && ext != ".emf") {
        // An extension-less path gives the message "Unknown picture file extension ()".
        return Status::Fail("Unknown picture file extension (" + ext + "): " + path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::Fail("Cannot open picture file " + path);
    }
    std::array<unsigned char, 44> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A short file fills fewer than 44 bytes; each check below first requires enough bytes read,
    // and the zero-filled rest cannot match a signature by accident.
    const auto n = in.gcount();
    bool good = false;
    if (ext == ".bmp") {
        good = n >= 2 && head[0] == 'B' && head[1] == 'M';
    } else if (ext == ".jpg" || ext == ".jpeg") {
        good = n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    } else if (ext == ".emf") {
        // The first record is the header (type 1) with the signature " EMF" at byte 40.
        good = n >= 44 && Le32(head, 0) == 1 && Le32(head, 40) == 0x464D4520;
    } else {
        // Either the placeable header's key, or a plain header: type 1 or 2, nine words long.
        const bool placeable = n >= 4 && Le32(head, 0) == 0x9AC6CDD7;
        // The plain header's first word is the type (1 or 2) and its second the header size, 9
        // words; 18 bytes are the whole plain header.
        const bool plain = n >= 18 && (head[0] == 1 || head[0] == 2) && head[1] == 0 &&
                           head[2] == 9 && head[3] == 0;
        good = placeable || plain;
    }
    if (!good) {
        return Status::Fail("Invalid picture: " + path);
    }
    return Status::Ok();
}

} // namespace umbrak
