// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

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
    ~EmfSurface() override;

protected:
    void RecordPen(const MetafilePen& pen) override;
    void RecordBrush(const MetafileBrush& brush) override;
    void RecordFont(const LogFont& font, const std::string& face) override;
    void RecordPenMode(PenMode mode) override;
    void RecordTextAlign(unsigned align) override;
    void RecordTextColour(MetafileColour colour) override;
    void RecordBackgroundTransparent(bool transparent) override;
    void RecordPolyline(const std::vector<Point>& points) override;
    void RecordRectangle(const Rect& box) override;
    void RecordEllipse(const Rect& box) override;
    void RecordText(Point at, const QString& text, const std::vector<int>& advances) override;
    void RecordImage(const Rect& box, const QImage& image) override;
    Status RecordEnd(std::string& bytes) override;

private:
    struct Track;
    std::unique_ptr<Track> track_;
};

} // namespace umbrak
