// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>

#include <string>
#include <vector>

#include "output/printer.h"
#include "support/dialogwindow.h"
#include "support/testsupport.h"
#include "trace/basicsurface.h"
#include "trace/summary.h"
#include "trace/tracedial.h"
#include "ui/texts/uitext.h"
#include "ui/tools/summarysheet.h"

namespace umbrak {
namespace {

// The fourth value on the page that holds the dial is the text's height plus the 50 passed below:
// 10 × 20 + 50 = 250. The dial joins the text when at least a third of the page remains: 900 −
// (550 + 50) = 300 = 900/3 shares the page, while 900 − 601 = 299 moves the dial to a page of its
// own, where the value is 0.
TEST(SummaryPagesTest, TextAndDialShareOnePageOnlyWhenAThirdIsLeft) {
    struct Case {
        const char* what;
        int pageHeight;
        std::vector<int> lines;
        std::vector<SummaryPrintPage> pages;
    };
    // 150 lines of 20 on a 1000 page: 1000 / 20 = 50 lines fit on each page, giving three text
    // pages and then the dial alone.
    const std::vector<int> long150(150, 20);
    const Case cases[] = {
        {"short text", 1000, std::vector<int>(10, 20), {{0, 10, true, 250}}},
        {"exactly a third left", 900, {300, 250}, {{0, 2, true, 600}}},
        {"a pixel short of a third", 900, {300, 251}, {{0, 2, false, 0}, {2, 2, true, 0}}},
        {"150 lines over three pages",
         1000,
         long150,
         {{0, 50, false, 0}, {50, 100, false, 0}, {100, 150, false, 0}, {150, 150, true, 0}}},
        {"no line is cut",
         100,
         {60, 60, 60},
         {{0, 1, false, 0}, {1, 2, false, 0}, {2, 3, false, 0}, {3, 3, true, 0}}},
        {"a line taller than the page",
         100,
         {150, 30},
         {{0, 1, false, 0}, {1, 2, false, 0}, {2, 2, true, 0}}},
        {"no text", 300, {}, {{0, 0, true, 50}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayOutSummaryPages(c.pageHeight, c.lines, 50), c.pages) << c.what;
    }
}

// The pages of a PDF, rendered small.
std::vector<QImage> PdfPages(const std::string& pdf, const test::ScratchDir& dir) {
    // pdftoppm writes one PNG per page at 20 dpi, as prefix-N.png. Its exit code is ignored: if
    // the tool is missing, the list stays empty and the callers' page-count assertions fail.
    const QString prefix = QString::fromStdString(dir / "page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                       QString::fromStdString(pdf), prefix});
    std::vector<QImage> pages;
    const QStringList files =
        QDir(QString::fromStdString(dir.path().string()))
            .entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        pages.emplace_back(QString::fromStdString(dir / file.toStdString()));
    }
    return pages;
}

// Pixels that are not white in the rows [fromRow, toRow) of `image`.
int InkedPixels(const QImage& image, int fromRow, int toRow) {
    int inked = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qRgb gives an opaque white, matching what pixel() returns for an opaque PNG, so only
            // real ink is counted.
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++inked;
            }
        }
    }
    return inked;
}

class SummarySheetTest : public test::DialogWindowTest {
protected:
    SummarySheet& sheet() { return dialogs.Summary(); }
    QPlainTextEdit* Memo(QDialog& dialog) { return test::Control<QPlainTextEdit>(dialog, "Memo1"); }
    // The sheet's text without its date line, which is the time of the showing.
    static QStringList Undated(QString text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() > 3) {
            EXPECT_TRUE(lines[3].startsWith(QStringLiteral("   Date d'édition :")))
                << lines[3].toStdString();
            lines.removeAt(3);
        }
        return lines;
    }
};

TEST_F(SummarySheetTest, MemoIsTheDialsSummary) {
    ASSERT_TRUE(window.dial().FileName.SetUtf8("Cadran7"));
    // The dialog's title is the dial's file name. The expected text is built from SummaryLines
    // with a context set up the way the sheet's own is, so both texts must match once the date
    // line is removed from each.
    Command("Fichetechnique1", [this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cadran7"));
        SummaryContext context;
        context.decimalSeparator = ","; // the tests' French locale
        context.ellipseSemiMajor = EllipseSemiMajor;
        context.ellipseSemiMinor = EllipseSemiMinor;
        QStringList expected;
        for (const std::string& line : SummaryLines(window.dial(), context)) {
            expected.push_back(QString::fromStdString(line));
        }
        const QString text = Memo(dialog)->toPlainText();
        EXPECT_EQ(Undated(text), Undated(expected.join(QLatin1Char('\n'))));
        // The date line carries the time of the showing after its label.
        EXPECT_GT(text.split(QLatin1Char('\n'))[3].size(), 20);
        // These sample lines must come from SummaryLines itself for the default dial, not only
        // from the memo.
        for (const char* line : {"  Largeur :   750mm", "  Latitude  :  43.000° Nord",
                                 "  Déclinaison :      0.000° "}) {
            EXPECT_TRUE(expected.contains(QString::fromUtf8(line))) << line;
        }
    });
    // The command runs exactly one dialog, ResumeDlg. Its window offers maximising but not
    // minimising.
    EXPECT_EQ(ui.dialogRuns, std::vector<QString>{QStringLiteral("ResumeDlg")});
    const Qt::WindowFlags flags = sheet().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(SummarySheetTest, AnalemmaticDialShowsItsOwnEllipseWithoutAPaint) {
    Sundial& dial = window.dial();
    dial.DialType = 5;
    // With the shared ellipse values zeroed, the sheet can only show the right axes by computing
    // them itself, since no paint has filled them in.
    EllipseSemiMajor = 0;
    EllipseSemiMinor = 0;
    // The dial is traced on a copy, with a NullSurface, so the window's dial and the shared values
    // are left untouched.
    Sundial copy = dial;
    NullSurface surface;
    const TraceResult traced = TraceDial(copy, surface, 0, 0, WindowTraceSettings(copy));
    ASSERT_GT(traced.ellipseSemiMajor, 0);
    Command("Fichetechnique1", [&](QDialog& dialog) {
        const QString text = Memo(dialog)->toPlainText();
        // The traced values divided by 10, right-aligned in 5 characters, as the memo is expected
        // to write them.
        const QString major =
            QStringLiteral("  Demi grand axe : %1mm").arg(traced.ellipseSemiMajor / 10, 5);
        const QString minor =
            QStringLiteral("  Demi petit axe : %1mm").arg(traced.ellipseSemiMinor / 10, 5);
        EXPECT_TRUE(text.contains(major)) << text.toStdString();
        EXPECT_TRUE(text.contains(minor)) << text.toStdString();
    });
}

// The second showing rebuilds the memo from the dial, so the appended note is gone and the rest of
// the text is unchanged.
TEST_F(SummarySheetTest, EditsAreLostAtTheNextShowing) {
    QString first;
    Command("Fichetechnique1", [&](QDialog& dialog) {
        first = Memo(dialog)->toPlainText();
        Memo(dialog)->appendPlainText(QStringLiteral("Note à la main"));
    });
    Command("Fichetechnique1", [&](QDialog& dialog) {
        const QString again = Memo(dialog)->toPlainText();
        EXPECT_FALSE(again.contains(QStringLiteral("Note à la main")));
        EXPECT_EQ(Undated(again), Undated(first));
    });
}

TEST_F(SummarySheetTest, FontCommandSetsTheMemosFontAndColour) {
    Command("Fichetechnique1", [this](QDialog& dialog) {
        QPlainTextEdit* memo = Memo(dialog);
        const QFont before = memo->font();
        // The first font dialog is cancelled, and the second accepts chosenFont together with
        // chosenColour.
        ui.fontAnswers = {false, true};
        ui.chosenFont = QFont(QStringLiteral("DejaVu Serif"), 17);
        ui.chosenFont.setItalic(true);
        ui.chosenColour = QColor(0x80, 0, 0);
        test::Click(dialog, "PoliceButton"); // cancelled
        EXPECT_EQ(memo->font(), before);
        test::Click(dialog, "PoliceButton");
        EXPECT_EQ(memo->font().family(), ui.chosenFont.family());
        EXPECT_EQ(memo->font().pointSize(), 17);
        EXPECT_TRUE(memo->font().italic());
        // The chosen colour is applied as the memo palette's Text colour.
        EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    });
}

class SummaryPrintTest : public SummarySheetTest {
protected:
    // The printer writes a PDF into the scratch folder, and host.printer hands it to the program.
    // The constructor body runs after all members, including pdf, which needs dir to exist first.
    SummaryPrintTest() {
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(QString::fromStdString(pdf));
        host.printer = &printer;
        // Printing to a file asks which one: the one of the last print, as proposed.
        ui.saveFiles = {QString::fromStdString(pdf)};
    }
    test::ScratchDir dir;
    const std::string pdf = dir / "fiche.pdf";
    ProgramPrinter printer;
};

TEST_F(SummaryPrintTest, PrintsOnlyAfterYes) {
    Command("Fichetechnique1", [this](QDialog& dialog) {
        // Answering No leaves exactly one question, the print prompt, and no file is written.
        ui.answers = {Answer::No};
        test::Click(dialog, "BitBtn2");
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, QStringLiteral("Impression?"));
        EXPECT_EQ(ui.questions[0].caption, QStringLiteral("Fiche UMBRAK"));
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
        EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
        EXPECT_FALSE(std::filesystem::exists(pdf));

        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
        // The second Yes adds only the print question, so no failure message was raised.
        EXPECT_EQ(ui.questions.size(), 2u); // no failure told
    });
    EXPECT_EQ(printer.printer().docName(), QString::fromStdString(window.dial().FileName.Utf8()));
    const std::vector<QImage> pages = PdfPages(pdf, dir);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    // The text at the top, the dial in the lower half.
    EXPECT_GT(InkedPixels(page, 0, page.height() / 8), 0);
    EXPECT_GT(InkedPixels(page, page.height() / 2, page.height()), page.width() * 2);
}

TEST_F(SummaryPrintTest, LongTextRunsOnAndTheDialFollowsOnAPageOfItsOwn) {
    std::string comment;
    for (int line = 1; line <= 150; ++line) {
        // 150 lines ending in "\r\n", enough text to run over several pages.
        comment += "Ligne " + std::to_string(line) + "\r\n";
    }
    ASSERT_TRUE(window.dial().Comment.SetUtf8(comment));
    Command("Fichetechnique1", [this](QDialog& dialog) {
        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
    });
    const std::vector<QImage> pages = PdfPages(pdf, dir);
    ASSERT_GE(pages.size(), 3u); // about 190 lines of text, then the dial
    const QImage& last = pages.back();
    // The dial alone: ink in the middle of the page, nothing at its top.
    EXPECT_EQ(InkedPixels(last, 0, last.height() / 20), 0);
    EXPECT_GT(InkedPixels(last, last.height() / 3, 2 * last.height() / 3), last.width() * 2);
    // Text pages before it, the first one filled to its foot.
    EXPECT_GT(InkedPixels(pages[0], 9 * pages[0].height() / 10, pages[0].height()), 0);
}

TEST_F(SummaryPrintTest, ChosenFontIsPrinted) {
    Command("Fichetechnique1", [this](QDialog& dialog) {
        ui.fontAnswers = {true};
        ui.chosenFont = QFont(QStringLiteral("DejaVu Serif"), 14);
        ui.chosenFont.setBold(true);
        test::Click(dialog, "PoliceButton");
        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
    });
    QProcess fonts;
    // pdffonts lists the fonts the PDF embeds; a bold DejaVu Serif appears as DejaVuSerif-Bold.
    fonts.start(QStringLiteral("pdffonts"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(fonts.waitForFinished());
    const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QStringLiteral("DejaVuSerif-Bold"))) << listed.toStdString();
}

TEST_F(SummaryPrintTest, PrinterThatCannotStartIsTold) {
    // A file inside a folder that does not exist, so the printer cannot start.
    ui.saveFiles = {QString::fromStdString(dir / "missing/fiche.pdf")};
    Command("Fichetechnique1", [this](QDialog& dialog) {
        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
        // The first question is the print prompt; the second is the failure message, with the
        // dialog's title as its caption.
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].text, QStringLiteral("Impression impossible."));
        EXPECT_EQ(ui.questions[1].caption, dialog.windowTitle());
        EXPECT_EQ(ui.questions[1].icon, MessageIcon::Exclamation);
    });
}

// The PDF of an earlier print (the dial's pages, say) is the proposed file: it is replaced only
// when the user says so.
TEST_F(SummaryPrintTest, AnEarlierPrintsFileIsReplacedOnlyWhenTheUserSaysSo) {
    test::WriteBytes(pdf, "the dial's pages");
    Command("Fichetechnique1", [this](QDialog& dialog) {
        // The first click's file dialog is cancelled. It must still have proposed the earlier
        // print's name, with the pdf suffix, and nothing is written.
        ui.saveFiles.clear(); // the file dialog cancelled
        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
        ASSERT_EQ(ui.fileDialogs.size(), 1u);
        EXPECT_EQ(ui.fileDialogs[0].proposedName, QStringLiteral("fiche.pdf"));
        EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, QStringLiteral("pdf"));

        ui.saveFiles = {QString::fromStdString(pdf)};
        ui.answers = {Answer::Yes, Answer::No}; // print: yes; replace: no
        test::Click(dialog, "BitBtn2");
        // There are three questions so far: the first click's print prompt, then this click's
        // print prompt and the overwrite question. Answering No to the overwrite leaves the old
        // bytes in place.
        ASSERT_EQ(ui.questions.size(), 3u);
        EXPECT_EQ(ui.questions[2].text, Text(UiText::OverwriteQuestion));
        EXPECT_EQ(ui.questions[2].caption, QString::fromStdString(pdf));
        EXPECT_EQ(test::ReadBytes(pdf), "the dial's pages");

        // Printing to another file writes a new PDF there and leaves the earlier file untouched.
        const std::string other = dir / "fiche-2.pdf";
        ui.saveFiles = {QString::fromStdString(other)};
        ui.answers = {Answer::Yes};
        test::Click(dialog, "BitBtn2");
        EXPECT_EQ(test::ReadBytes(pdf), "the dial's pages");
        EXPECT_EQ(test::ReadBytes(other).substr(0, 5), "%PDF-");

        ui.saveFiles = {QString::fromStdString(pdf)};
        ui.answers = {Answer::Yes, Answer::Yes}; // print: yes; replace: yes
        test::Click(dialog, "BitBtn2");
    });
    // Only the second Yes, to replacing the file, lets the earlier file become a PDF.
    EXPECT_EQ(test::ReadBytes(pdf).substr(0, 5), "%PDF-");
}

} // namespace
} // namespace umbrak
