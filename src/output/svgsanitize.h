// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "model/status.h"
#include "picturehelper/svglimits.h"

namespace umbrak {

// Rebuilds the SVG drawing of a metafile picture, as the picture helper wrote it, from what the
// two decoders legitimately write for a drawing: their elements and presentation attributes,
// references only within the drawing (#id) or to pictures inside it (data:image/...), texts as
// text. Anything else is left out (scripts, event attributes, foreign elements, comments,
// processing instructions), and the drawing is refused when it is no well-formed SVG, declares
// entities, refers to anything outside itself, or passes the limits. On failure `clean` is
// empty and the message says why, without the file's name.
Status SanitizeMetafileSvg(const QByteArray& svg, QByteArray& clean, const SvgLimits& limits = {});

} // namespace umbrak
