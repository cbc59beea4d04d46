// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/summarysheet.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

#include "model/sundial.h"
#include "output/printer.h"
#include "output/qpaintersurface.h"
#include "trace/summary.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/printcommand.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

constexpr int kInitialWidth = 560;
constexpr int kInitialHeight = 480;
// Between the printed text and the dial, in printer pixels.
constexpr int kTextDialGap = 50;
constexpr double kMmPerInch = 25.4;

QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The text wrapped to a page's width: every paragraph laid out in `font` on `device`, and its
// lines in reading order.
class WrappedText {
public:
    // Each paragraph keeps its own QTextLayout in layouts_, because a QTextLine is only usable
    // while its layout lives.
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width) {
        QTextOption option;
        // A word wider than the page is broken anywhere instead of running past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString& paragraph : paragraphs) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid();
                 line = layout->createLine()) {
                // With the leading included, height() covers the gap between lines, and the height
                // is rounded up so stacked lines never overlap.
                line.setLeadingIncluded(true);
                line.setLineWidth(width);
                lines_.push_back(line);
                heights_.push_back(static_cast<int>(std::ceil(line.height())));
            }
            layout->endLayout();
            layouts_.push_back(std::move(layout));
        }
    }

    const std::vector<int>& heights() const { return heights_; }

    // Line `index` with its top at `top`.
    void Draw(QPainter& painter, int index, int top) const {
        const QTextLine& line = lines_[static_cast<std::size_t>(index)];
        // line.y() is the line's offset within its paragraph's layout; subtracting it puts the
        // line's top at `top`.
        line.draw(&painter, QPointF(0, top - line.y()));
    }

private:
    // Declared before lines_, so the layouts are destroyed after the lines that refer to them.
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    std::vector<QTextLine> lines_;
    std::vector<int> heights_;
};

} // namespace

// Everything fits on one page when the dial keeps at least a third of it. For example, with
// pageHeight 3000, text 1500 and gap 50, dialRoom is 1450; 3 × 1450 = 4350 ≥ 3000, so there is one
// page with the dial at 1550. With text 2500, dialRoom is 450, so the text fills pages of its own
// and the dial follows alone on a last page, at 0.
std::vector<SummaryPrintPage> LayOutSummaryPages(int pageHeight,
                                                 const std::vector<int>& lineHeights, int gap) {
    const int lineCount = static_cast<int>(lineHeights.size());
    // A 64-bit sum cannot overflow, whatever the line heights.
    long long textHeight = 0;
    for (int height : lineHeights) {
        textHeight += height;
    }
    // Room for the dial under the text: at least a third of the page.
    const long long dialRoom = pageHeight - textHeight - gap;
    if (3 * dialRoom >= pageHeight) {
        return {{0, lineCount, true, static_cast<int>(textHeight + gap)}};
    }
    std::vector<SummaryPrintPage> pages;
    int line = 0;
    while (line < lineCount) {
        SummaryPrintPage page;
        page.firstLine = line;
        long long used = 0;
        // A page takes at least one line, however tall.
        while (line < lineCount &&
               (line == page.firstLine || used + lineHeights[line] <= pageHeight)) {
            used += lineHeights[line];
            ++line;
        }
        page.endLine = line;
        pages.push_back(page);
    }
    // The dial alone, with no lines, at the top of a new page.
    pages.push_back({lineCount, lineCount, true, 0});
    return pages;
}

SummarySheet::SummarySheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ResumeDlg"));
    setWindowTitle(Text(UiText::SummaryTitle));
    setModal(true);
    // A custom title bar with maximize and close buttons and no minimize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(kInitialWidth, kInitialHeight);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Starts as the palette's text colour. FontButtonClick may change it, and printing uses it.
    textColour_ = memo_->palette().color(QPalette::Text);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    QPushButton* print = NewButton("BitBtn2", Text(UiText::PrintEllipsis), panel);
    QPushButton* police = NewButton("PoliceButton", Text(UiText::SummaryFontButton), panel);
    QPushButton* ok = NewOkButton("BitBtn1", panel);
    buttons->addWidget(print);
    buttons->addWidget(police);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(memo_, 1);
    layout->addWidget(panel);

    connect(print, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(police, &QPushButton::clicked, this, [this] { FontButtonClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { OkButtonClick(); });
}

// The sheet keeps the pointer without owning it; ShowSummary and PrintSummary both do nothing
// while it is null.
void SummarySheet::SetDial(Sundial* dial, DialViewHooks hooks) {
    dial_ = dial;
    hooks_ = std::move(hooks);
}

void SummarySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred only when the program shows the dialog, not on window-system events such as
    // restoring it. The summary is then rebuilt at every show.
    if (!event->spontaneous()) {
        if (const QScreen* shown = screen()) {
            move(shown->availableGeometry().center() - rect().center());
        }
    }
    FormActivate();
}

void SummarySheet::FormActivate() {
    ShowSummary();
}

void SummarySheet::ShowSummary() {
    // With no dial, the memo stays empty.
    memo_->clear();
    if (dial_ == nullptr) {
        return;
    }
    setWindowTitle(QString::fromStdString(dial_->FileName.Utf8()));
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    SummaryContext context;
    // The local date in short form and the time in long form, for the summary's heading.
    context.printedAt = (locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(now.time(), QLocale::LongFormat))
                            .toStdString();
    context.decimalSeparator = locale.decimalPoint().toStdString();
    context.ellipseSemiMajor = EllipseSemiMajor;
    context.ellipseSemiMinor = EllipseSemiMinor;
    QStringList lines;
    for (const std::string& line : SummaryLines(*dial_, context)) {
        lines.push_back(QString::fromStdString(line));
    }
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void SummarySheet::FontButtonClick() {
    QFont font = memo_->font();
    QColor colour = textColour_;
    // When the choice is cancelled, both the font and the colour stay as they were.
    if (!Ui().ChooseFont(this, font, colour)) {
        return;
    }
    memo_->setFont(font);
    textColour_ = colour;
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Text, colour);
    memo_->setPalette(palette);
}

void SummarySheet::PrintButtonClick() {
    // Only a Yes answer goes on to print.
    if (Ui().Ask(this, Text(UiText::PrintQuestion), Text(UiText::SummaryPrintCaption),
                 MessageIcon::Question, AskButtons::YesNo) != Answer::Yes) {
        return;
    }
    PrintSummary();
}

void SummarySheet::PrintSummary() {
    if (dial_ == nullptr || printer_ == nullptr) {
        return;
    }
    QPrinter& printer = printer_->printer();
    // When this returns false, nothing is printed.
    if (!ChoosePrintFile(this, printer)) {
        return;
    }
    printer.setDocName(QString::fromStdString(dial_->FileName.Utf8()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui().Ask(this, Text(UiText::PrintImpossible), windowTitle(), MessageIcon::Exclamation,
                 AskButtons::Ok);
        return;
    }
    const int width = painter.device()->width();
    const int height = painter.device()->height();
    painter.setClipRect(QRect(0, 0, width, height));

    // Laid out on the printer, so line heights are in printer pixels. The memo's current text is
    // used, so edits made in it are printed too.
    const WrappedText text(memo_->toPlainText(), memo_->font(), &printer, width);
    const std::vector<SummaryPrintPage> pages =
        LayOutSummaryPages(height, text.heights(), kTextDialGap);
    bool first = true;
    for (const SummaryPrintPage& page : pages) {
        // A new page goes before every page except the first.
        if (!first) {
            printer.newPage();
        }
        first = false;
        // The pen is set again on each page, because the dial drawing on an earlier page happens
        // between save and restore.
        painter.setPen(textColour_);
        int top = 0;
        for (int line = page.firstLine; line < page.endLine; ++line) {
            text.Draw(painter, line, top);
            top += text.heights()[static_cast<std::size_t>(line)];
        }
        if (page.hasDial) {
            // save and restore keep the surface's brush and pen from carrying into the next page's
            // text. The braces end the surface's lifetime before restore.
            painter.save();
            {
                // Pixels per millimetre, which is dpi / 25.4; 600 dpi gives about 23.6.
                QPainterSurface surface(painter, painter.device()->logicalDpiX() / kMmPerInch,
                                        painter.device()->logicalDpiY() / kMmPerInch);
                surface.SetBackgroundTransparent(true);
                surface.SetBrush({BrushStyle::Solid, dial_->DialColor});
                // The dial's rectangle starts at page.dialTop, under the text printed on this
                // page.
                DrawDialView(*dial_, surface, {0, page.dialTop, width, height},
                             WindowTraceSettings(*dial_), hooks_);
            }
            painter.restore();
        }
    }
    painter.end();
}

void SummarySheet::OkButtonClick() {
    // Closes the modal dialog with the Accepted result.
    accept();
}

} // namespace umbrak
