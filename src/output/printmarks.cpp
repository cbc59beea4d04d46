// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printmarks.h"

#include <QFont>
#include <QPaintDevice>
#include <QPen>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "output/qpaintersurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kTenthsPerMm = 10;

// Marks, in tenths of a millimetre.
constexpr int kCutStroke = 80;   // the cut line's stroke at each edge of the page
constexpr int kMaxCrossArm = 30; // a cross's arm, at most
constexpr int kMarkInset = 20;   // from the page's edge to its name
constexpr int kNameHeight = 50;  // the name's character height, at most
constexpr int kMinNameHeight = 25;
constexpr int kCheckBar = 1000;     // the check bar's length: 100 mm
constexpr int kCheckBarRoom = 1300; // the page width the bar and its text need
constexpr int kCheckTick = 25;
constexpr int kCheckTextHeight = 30;
constexpr int kBoldWeight = 700;
constexpr std::uint8_t kSwissFamily = 0x22;

// Builds a LogFont whose negative lfHeight asks for the character (em) height, not the cell
// height, in the surface's units; a weight of 0 falls back to a normal weight when the surface
// resolves the font.
LogFont MarkFont(int height, bool bold) {
    LogFont font{};
    font.lfHeight = -height;
    font.lfWeight = bold ? kBoldWeight : 0;
    font.lfPitchAndFamily = kSwissFamily;
    return font;
}

// Leaves the surface's current position at (x2, y2).
void Line(Surface& surface, int x1, int y1, int x2, int y2) {
    surface.MoveTo(x1, y1);
    surface.LineTo(x2, y2);
}

// Starts 10 mm right of the overlap strip and 4 mm above the page's bottom edge; with y upwards,
// +40 moves it into the page.
void DrawCheckBar(Surface& surface, int left, int bottom, int overlap) {
    const int x0 = left + overlap + 100;
    const int y0 = bottom + 40;
    surface.SetPen({kBlack, 2, PenStyle::Solid});
    Line(surface, x0, y0, x0 + kCheckBar, y0);
    // Ticks every 10 mm: x = 0, 500 and 1000 get the full 2.5 mm tick, the other eight get half of
    // it.
    for (int x = 0; x <= kCheckBar; x += 100) {
        const int tick = x % 500 == 0 ? kCheckTick : kCheckTick / 2;
        Line(surface, x0 + x, y0, x0 + x, y0 + tick);
    }
    surface.SelectFont(MarkFont(kCheckTextHeight, false));
    surface.SetBackgroundTransparent(true);
    surface.SetTextAlign(kAlignLeft | kAlignBaseline);
    surface.TextOut(x0 + kCheckBar + 40, y0, "100 mm");
}

} // namespace

// Both bounds are inclusive; a NaN fails both comparisons and is refused.
bool IsCalibrationFactor(double factor) {
    return factor >= kMinCalibrationFactor && factor <= kMaxCalibrationFactor;
}

PageSize CalibratedPageSize(PageSize page, const PrintCalibration& calibration) {
    const auto scaled = [](int side, double factor) {
        // The small epsilon keeps a product that should be whole but lands a hair below it in
        // binary from losing a tenth to floor.
        return static_cast<int>(std::floor(side * factor + 1e-9));
    };
    return PageSize{scaled(page.width, calibration.x), scaled(page.height, calibration.y)};
}

void DrawTileMarks(Surface& surface, const TileLayout& layout, const TilePage& page) {
    // With the origin at the page's centre and y upwards, an odd size puts its extra tenth to the
    // right and below: width 1901 gives left -950 and right 951.
    const int o = layout.options.overlap;
    const int left = -(layout.page.width / 2);
    const int top = layout.page.height / 2;
    const int right = left + layout.page.width;
    const int bottom = top - layout.page.height;

    surface.SetBrush(kStockHollowBrush);
    surface.SetPen({kBlack, 2, PenStyle::Solid});
    // Each cutX gets an 8 mm stroke inward from the top and from the bottom edge; each cutY one
    // inward from the left and from the right.
    for (const int x : page.marks.cutX) {
        Line(surface, x, top, x, top - kCutStroke);
        Line(surface, x, bottom, x, bottom + kCutStroke);
    }
    for (const int y : page.marks.cutY) {
        Line(surface, left, y, left + kCutStroke, y);
        Line(surface, right, y, right - kCutStroke, y);
    }
    // Arms grow with the overlap up to 3 mm: an overlap of 100 gives arms of 20; an overlap of 0
    // gives 0, so the crosses shrink to points.
    const int arm = std::min(kMaxCrossArm, o / 5);
    surface.SetPen({kBlack, 1, PenStyle::Solid});
    for (const PagePoint p : page.marks.crosses) {
        Line(surface, p.x - arm, p.y, p.x + arm, p.y);
        Line(surface, p.x, p.y - arm, p.x, p.y + arm);
    }

    // The name stands clear of the crosses, in the part of the strip above the cut line that
    // is trimmed off when it is wide enough, so that the assembled dial does not carry it.
    const int height = o > 0 ? std::clamp(o / 2 - 15, kMinNameHeight, kNameHeight) : kNameHeight;
    // The name's height comes from the overlap: overlap 100 gives 100/2 - 15 = 35, within [25,
    // 50]; no overlap gives 50.
    surface.SelectFont(MarkFont(height, true));
    surface.SetTextColor(kBlack);
    surface.SetBackgroundTransparent(true);
    surface.SetTextAlign(kAlignLeft | kAlignTop);
    // The name starts 8 mm right of the overlap strip; it is inset 1 mm from the top with an
    // overlap and 2 mm without. Top alignment makes it hang down into the page.
    surface.TextOut(left + o + 4 * kMarkInset, top - (o > 0 ? kMarkInset / 2 : kMarkInset),
                    page.name);

    // The bar appears only when the page is at least 130 mm plus the overlap wide.
    if (layout.page.width >= kCheckBarRoom + o) {
        DrawCheckBar(surface, left, bottom, o);
    }
}

void PaintAssemblyMap(Sundial& dial, QPainter& painter, const TileLayout& layout,
                      const TraceSettings& settings, double pixelsPerMmX, double pixelsPerMmY) {
    const QPaintDevice& device = *painter.device();
    const int o = layout.options.overlap;
    // The assembled sheet, and the room for it below a title band of 15 mm.
    const double sheetWidth = static_cast<double>(layout.columns) * layout.stepX() + o;
    const double sheetHeight = static_cast<double>(layout.rows) * layout.stepY() + o;
    constexpr double kTitleBand = 150;
    constexpr double kSideRoom = 200;
    // The map is never enlarged (k ≤ 1). It leaves 20 mm of side room and the 15 mm band; a page
    // 1900 wide with a sheet 5500 wide gives k = 1700/5500 ≈ 0.31.
    const double k = std::min({(layout.page.width - kSideRoom) / sheetWidth,
                               (layout.page.height - kTitleBand - kSideRoom) / sheetHeight, 1.0});
    // This test also catches zero, negative and NaN (a sheet of size 0 gives 0/0).
    if (!(k > 0)) {
        return;
    }
    // Scaling the surface's pixels per mm by k draws dial units at k times their size.
    QPainterSurface surface(painter, pixelsPerMmX * k, pixelsPerMmY * k);
    surface.SetBackgroundTransparent(true);
    // The origin moves down by half the title band, converted to pixels, so that the sheet centres
    // in the room below the band.
    const int viewportY = static_cast<int>(
        std::lround(device.height() / 2.0 + kTitleBand / 2 / kTenthsPerMm * pixelsPerMmY));
    surface.SetMapMode(MapMode::LoMetric);
    surface.SetWindowOrg(0, 0);
    surface.SetViewportOrg(device.width() / 2, viewportY);

    const int halfW = layout.dialWidth / 2;
    const int halfH = layout.dialHeight / 2;
    surface.SetPen(kStockBlackPen);
    surface.SetBrush({BrushStyle::Solid, dial.DialColor});
    // LoMetric counts y upwards, so halfH is the top edge and -halfH the bottom edge.
    surface.Rectangle(-halfW, halfH, halfW, -halfH);
    surface.SetBrush(kStockHollowBrush);
    TraceDial(dial, surface, 0, 0, settings);

    // Each page as the part of it that stays once trimmed, with its name in the middle.
    const int pen = static_cast<int>(std::lround(4 / k)); // 0.4 mm on paper
    // A name is at most 8 mm on paper and at most 30% of a step in either direction.
    const int nameHeight = static_cast<int>(
        std::lround(std::min({80.0 / k, 0.3 * layout.stepX(), 0.3 * layout.stepY()})));
    surface.SelectFont(MarkFont(nameHeight, true));
    surface.SetTextColor(0x0000C0);
    surface.SetTextAlign(kAlignCenter | kAlignBaseline);
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const PageRect r = TileRectOnDial(layout, row, column);
            // Inner edges move in by half the overlap from each side, so neighbouring rectangles
            // meet in the overlap's middle; the sheet's outer edges stay whole. An odd overlap of
            // 5 splits as 2 and 3.
            const int l = column == 0 ? r.left : r.left + o / 2;
            const int t = row == 0 ? r.top : r.top - o / 2;
            const int rr = column + 1 == layout.columns ? r.right : r.right - (o - o / 2);
            const int b = row + 1 == layout.rows ? r.bottom : r.bottom + (o - o / 2);
            surface.SetPen({0x0000C0, pen, PenStyle::Solid});
            surface.Rectangle(l, t, rr, b);
            // Lowering the baseline by a third of the height centres the name's digits and
            // capitals by eye.
            surface.TextOut((l + rr) / 2, (t + b) / 2 - nameHeight / 3, PageName(row, column));
        }
    }
    // The surface's drawing is flushed before the painter is used directly for the title.
    surface.Flush();

    // The title: the dial's file name and the grid of pages, in the band above.
    QFont font(QStringLiteral("DejaVu Sans"));
    // The title is 5 mm high in device pixels, and never less than 1 pixel.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(5 * pixelsPerMmY))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const std::string path = dial.FileName.Utf8();
    // With no separator, find_last_of gives npos; npos + 1 wraps to 0 and the whole path is kept.
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    const QString title = QString::fromStdString(name) +
                          QStringLiteral("   %1 × %2").arg(layout.columns).arg(layout.rows);
    // The title is centred in the top 15 mm of the device.
    painter.drawText(QRectF(0, 0, device.width(), kTitleBand / kTenthsPerMm * pixelsPerMmY),
                     Qt::AlignCenter, title);
}

PageSize CalibrationRectangle(PageSize printable) {
    constexpr int kRoom = 100; // 5 mm each side
    // Sizes are tried largest first. kRoom asks for 5 mm on each side: a printable 1900 × 2770
    // fails 2500 × 3600 and takes 1800 × 2500.
    const PageSize sizes[] = {{2500, 3600}, {1800, 2500}};
    for (const PageSize s : sizes) {
        if (printable.width >= s.width + kRoom && printable.height >= s.height + kRoom) {
            return s;
        }
    }
    // Otherwise each side, less the room, is cut down to whole centimetres: 1450 gives 1300. A
    // side under 100 gives 0.
    const auto whole = [](int side) { return std::max(0, (side - kRoom) / 100 * 100); };
    PageSize s{whole(printable.width), whole(printable.height)};
    if (s.width < 200 || s.height < 200) {
        return {};
    }
    return s;
}

namespace {

struct CalibrationTexts {
    QString title;
    QString scale;
    QString width;
    QString height;
    QString how;
    QString type;
};

// Both lengths are shown with one decimal; the French texts use a decimal comma.
CalibrationTexts TextsFor(bool english, double widthMm, double heightMm) {
    const QString w = QString::number(widthMm, 'f', 1);
    const QString h = QString::number(heightMm, 'f', 1);
    if (english) {
        return {QStringLiteral("Printer calibration"),
                QStringLiteral("Print this page at actual size (100 %, no fitting to the page)."),
                QStringLiteral("Width to measure: %1 mm").arg(w),
                QStringLiteral("Height to measure: %1 mm").arg(h),
                QStringLiteral("Measure the rectangle between the middles of its sides, with "
                               "a good steel rule."),
                QStringLiteral("Then type the two lengths in File > Calibrate printer...")};
    }
    QString fw = w;
    QString fh = h;
    fw.replace(QLatin1Char('.'), QLatin1Char(','));
    fh.replace(QLatin1Char('.'), QLatin1Char(','));
    return {QStringLiteral("Calibration de l'imprimante"),
            QStringLiteral("Imprimez cette page à taille réelle (100 %, sans ajustement à la "
                           "page)."),
            QStringLiteral("Largeur à mesurer : %1 mm").arg(fw),
            QStringLiteral("Hauteur à mesurer : %1 mm").arg(fh),
            QStringLiteral("Mesurez le rectangle entre les milieux de ses côtés, avec un bon "
                           "réglet d'acier."),
            QStringLiteral("Puis tapez les deux longueurs dans Fichier > Calibrer "
                           "l'imprimante...")};
}

// A ruler of `length` mm from `origin` along `along` (a unit vector in device pixels per mm),
// its ticks towards `inward`.
void DrawRuler(QPainter& painter, QPointF origin, QPointF along, QPointF inward, int length,
               double pixelsPerMm) {
    // Ticks are 5 mm long at each centimetre, 3.5 mm at each half centimetre and 2 mm elsewhere.
    // Each inner centimetre is labelled in a 10 × 4 mm box 7.5 mm inward; 0 and the end are not
    // labelled.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(2.2 * pixelsPerMm))));
    painter.setFont(font);
    for (int mm = 0; mm <= length; ++mm) {
        const double tick = mm % 10 == 0 ? 5 : (mm % 5 == 0 ? 3.5 : 2);
        const QPointF at = origin + along * mm;
        painter.drawLine(at, at + inward * tick);
        if (mm % 10 == 0 && mm > 0 && mm < length) {
            const QPointF label = at + inward * 7.5;
            painter.drawText(QRectF(label.x() - 5 * pixelsPerMm, label.y() - 2 * pixelsPerMm,
                                    10 * pixelsPerMm, 4 * pixelsPerMm),
                             Qt::AlignCenter, QString::number(mm / 10));
        }
    }
}

} // namespace

Status PaintCalibrationPage(QPainter& painter, bool english) {
    const QPaintDevice& device = *painter.device();
    // Device pixels per millimetre come from the device's logical resolution.
    const double pxPerMmX = device.logicalDpiX() / kMmPerInch;
    const double pxPerMmY = device.logicalDpiY() / kMmPerInch;
    // The printable area in tenths of a mm, truncated toward zero.
    const PageSize printable{static_cast<int>(device.width() / pxPerMmX * kTenthsPerMm),
                             static_cast<int>(device.height() / pxPerMmY * kTenthsPerMm)};
    const PageSize rect = CalibrationRectangle(printable);
    // CalibrationRectangle returns 0 × 0 when nothing fits, so a zero width is enough to test.
    if (rect.width == 0) {
        return Status::Fail("the printable area is too small for the calibration rectangle");
    }
    const double w = rect.width / double{kTenthsPerMm};
    const double h = rect.height / double{kTenthsPerMm};
    // Centres the rectangle on the device.
    const QPointF topLeft(device.width() / 2.0 - w / 2 * pxPerMmX,
                          device.height() / 2.0 - h / 2 * pxPerMmY);
    const QRectF frame(topLeft, QSizeF(w * pxPerMmX, h * pxPerMmY));
    // Saving here and restoring at the end leaves the caller's painter state unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A 0.1 mm pen with flat caps, so that ticks and sides end exactly at their end points.
    QPen pen(Qt::black, 0.1 * pxPerMmX);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    // Rulers inside the top and left sides, from the top-left corner: numbered in centimetres.
    DrawRuler(painter, topLeft, QPointF(pxPerMmX, 0), QPointF(0, pxPerMmY), static_cast<int>(w),
              pxPerMmX);
    DrawRuler(painter, topLeft, QPointF(0, pxPerMmY), QPointF(pxPerMmX, 0), static_cast<int>(h),
              pxPerMmY);

    const CalibrationTexts texts = TextsFor(english, w, h);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(4.5 * pxPerMmY))));
    font.setBold(true);
    painter.setFont(font);
    const double line = 8 * pxPerMmY;
    // The text starts 25 mm below the frame's top and runs 15 mm in from each side; each following
    // line comes 1.5 lines (12 mm) lower.
    QRectF box(frame.left() + 15 * pxPerMmX, frame.top() + 25 * pxPerMmY,
               frame.width() - 30 * pxPerMmX, line);
    painter.drawText(box, Qt::AlignCenter, texts.title);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(3.5 * pxPerMmY))));
    painter.setFont(font);
    for (const QString& text : {texts.width, texts.height}) {
        box.translate(0, 1.5 * line);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    font.setBold(false);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(3 * pxPerMmY))));
    painter.setFont(font);
    for (const QString& text : {texts.scale, texts.how, texts.type}) {
        box.translate(0, 1.5 * line);
        // The instructions may wrap, so each gets a box two lines high.
        painter.drawText(QRectF(box.left(), box.top(), box.width(), 2 * line),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    painter.restore();
    return Status::Ok();
}

} // namespace umbrak
