// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/metafile/metafilesurface.h"

namespace umbrak {

// A surface that records a plain Windows metafile (WMF) with its placeable header, through
// libUEMF.
//
// The placeable header holds the picture's box in pixels and the pixels an inch, which sizes
// the picture as width / dpi inches; the drawing is recorded in an anisotropic mapping whose
// window is that box. The form holds 16-bit coordinates: a picture is at most
// kWmfMaxPictureSide pixels on a side. An invisible rectangle over the picture comes first, for
// the readers that size a drawing to its marks rather than to its header.
//
// The unit is the pixel, not a finer grid as in the enhanced form: a pen of width 0, the
// thinnest line, is drawn one unit wide by some readers (libwmf) and keeps its dots only while
// its width is at most one unit for others (GDI), so one unit must be one pixel. Lines are
// recorded as a move followed by line-to records rather than as polylines, which libwmf's SVG
// output fills. There are no stock objects in this form: every pen and brush is made. Text is
// recorded in the Windows-1252 code page ('?' for a character it has not) with the advance of
// every character.
class WmfSurface final : public MetafileSurface {
public:
    explicit WmfSurface(const MetafilePicture& picture);
};

} // namespace umbrak
