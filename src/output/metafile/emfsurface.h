// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/metafile/metafilesurface.h"

namespace umbrak {

// A surface that records an enhanced metafile (EMF) through libUEMF.
//
// The header describes the picture on a screen of the picture's resolution: its bounds are the
// picture's pixels, its frame the picture's size in hundredths of a millimetre (both inclusive,
// as the format counts them), and its description names the program and the picture. The
// drawing is recorded in an anisotropic mapping of kEmfUnitsPerPixel units a pixel. Pens and
// brushes that equal a stock object (black and null pens; null, white and dark grey brushes)
// are recorded as that stock object. Text is recorded in UTF-16 with the advance of every
// character.
class EmfSurface final : public MetafileSurface {
public:
    explicit EmfSurface(const MetafilePicture& picture);
};

} // namespace umbrak
