// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <string>

#include "output/picture.h"
#include "output/svgsanitize.h"
#include "support/metafiles.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

// A drawing as the helper hands it over, around `body`.
QByteArray Svg(const std::string& body, const std::string& prolog = {}) {
    // Builds the test document: XML declaration, then `prolog` (such as a DOCTYPE, which must come
    // before the root), then an `svg` root 100 by 50 with the SVG and xlink namespaces, then
    // `body`. For example, Svg("<g/>") ends in "height=\"50\"><g/></svg>".
    return QByteArray::fromStdString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>" + prolog +
        "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"50\">" +
        body + "</svg>");
}

// The elements of a well-formed drawing, in order, and its texts; empty when it is not one.
struct Parsed {
    // Stays false until the reader has gone through the whole input without an error, so check it
    // before trusting the other fields.
    bool wellFormed = false;
    // Local names of the start elements, in document order. An injected element shows up here as
    // an extra entry.
    QStringList elements;
    QString text;
    QStringList fontFamilies;
};
Parsed Parse(const QByteArray& svg) {
    Parsed parsed;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            parsed.elements << reader.name().toString();
            // Only `font-family` attributes are collected, so a font name that broke out of its
            // attribute shows in this list.
            if (reader.attributes().hasAttribute(QStringLiteral("font-family"))) {
                parsed.fontFamilies
                    << reader.attributes().value(QStringLiteral("font-family")).toString();
            }
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            // CDATA sections also arrive as Characters, so markup-like text held in CDATA is added
            // here as plain text.
            parsed.text += reader.text();
        }
    }
    // On a parse error `atEnd()` becomes true and the loop stops early. The error is recorded here
    // only after the loop ends.
    parsed.wellFormed = !reader.hasError();
    return parsed;
}

TEST(SvgSanitize, KeepsTheDrawingAndLeavesOutOrRefusesTheRest) {
    // The limits are small enough that each "too many" case below goes past one of them with only
    // a few elements, points or characters.
    SvgLimits small;
    small.elements = 4;
    small.points = 6;
    small.pathPoints = 4;
    small.textCharacters = 5;
    const std::string path = "<path d=\"M 0,0 L 10,10\" stroke=\"#000000\" fill=\"none\"/>";
    // Strokes to and fro across the whole drawing, and the same made small but enlarged by a
    // transform: the time Qt takes grows with the length drawn, wherever it comes from.
    std::string across = "M 0,0";
    // `across` has 400 segments, each a full diagonal of the 100 by 50 drawing (about 111.8
    // units), so about 44,700 units in all. `small40` has only the first 40 steps, each about 1.41
    // units, so about 56.6 in all.
    std::string small40 = "M 0,0";
    for (int i = 0; i < 400; ++i) {
        across += i % 2 == 0 ? " L 100,50" : " L 0,0";
        // From i = 40 on, nothing is added, so `small40` stops at 41 points while `across` goes on
        // to 401.
        small40 += i % 2 == 0 && i < 40 ? " L 1,1" : (i < 40 ? " L 0,0" : "");
    }
    const std::string crossing = "<path d=\"" + across + "\" stroke=\"#000000\" fill=\"none\"/>";
    // Under scale(1000), the roughly 56.6 units become about 56,600, longer than `across`. This is
    // why the enlarged case is refused and the plain one is kept.
    const std::string little = "<path d=\"" + small40 + "\" stroke=\"#000000\" fill=\"none\"/>";
    struct Case {
        std::string name;
        QByteArray svg;
        SvgLimits limits;
        // When set, a substring the refusal message must contain.
        std::string refusal;      // empty: kept
        // Checked only when non-empty. Searching for an empty string would always find it at
        // position 0.
        std::string absent = {};  // not in the drawing kept
        std::string present = {}; // in it
    };
    const Case cases[] = {
        {"a drawing",
         Svg("<g transform=\"translate(1, 2)\">" + path + "</g>"),
         {},
         "",
         "",
         "<path d=\"M 0,0 L 10,10\""},
        {"a drawing as libwmf writes it: no namespace, a DTD, another vocabulary",
         "<?xml version=\"1.0\" standalone=\"no\"?>"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20001102//EN\" "
         "\"http://www.w3.org/TR/2000/CR-SVG-20001102/DTD/svg-20001102.dtd\">"
         "<svg width=\"100\" height=\"50\" "
         "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\">"
         "<desc>d</desc><rect x=\"1\" width=\"9\" style=\"fill:red\" sodipodi:absref=\"/a\"/>"
         "</svg>",
         {},
         "",
         "absref",
         "<rect x=\"1\" width=\"9\" style=\"fill:red\"/>"},
        {"a script", Svg(path + "<script>alert(1)</script>"), {}, "", "script", "<path"},
        {"a foreign element",
         Svg("<foreignObject><div>x</div></foreignObject>" + path),
         {},
         "",
         "foreignObject",
         "<path"},
        {"an event attribute",
         Svg("<g onload=\"alert(1)\">" + path + "</g>"),
         {},
         "",
         "onload",
         "<g>"},
        {"a reference outside",
         Svg("<image xlink:href=\"file:///etc/hostname\"/>"),
         {},
         "not valid"},
        {"a reference outside in a style",
         Svg("<path d=\"M 0,0\" style=\"fill:url(/x.svg#a)\"/>"),
         {},
         "",
         "style",
         "<path"},
        {"a picture inside",
         Svg("<image xlink:href=\"data:image/png;base64,AAAA\"/>"),
         {},
         "",
         "",
         "data:image/png"},
        {"an entity declaration",
         Svg("<text>&lol;</text>", "<!DOCTYPE svg [<!ENTITY lol \"lol\">]>"),
         {},
         "not valid"},
        {"an undeclared entity", Svg("<text>&lol;</text>"), {}, "not valid"},
        {"a processing instruction and a comment",
         Svg("<?evil data?><!-- hidden -->" + path),
         {},
         "",
         "evil",
         "<path"},
        {"a text that looks like markup",
         Svg("<text><![CDATA[a]]><![CDATA[<rect width=\"9\"/>]]></text>"),
         {},
         "",
         "<rect",
         "&lt;rect"},
        {"no drawing", "this is not a drawing", {}, "not valid"},
        {"too many elements", Svg("<g><g><g><g/></g></g></g>"), small, "more than 4 elements"},
        {"too many points in a path", Svg("<path d=\"M 0,0 L 1,1 2,2 3,3 4,4\"/>"), small,
         "more than 4 points in one path"},
        {"too many points",
         Svg("<polyline points=\"0,0 1,1 2,2\"/><polygon points=\"0,0 1,1 2,2 3 3\"/>"), small,
         "more than 6 points"},
        {"strokes across the whole drawing", Svg(crossing), {}, "outlines are too long"},
        {"short strokes", Svg(little), {}, "", "", "<path"},
        {"short strokes enlarged",
         Svg("<g transform=\"scale(1000)\">" + little + "</g>"),
         {},
         "outlines are too long"},
        {"too much text", Svg("<text>abc</text><text>d e f</text>"), small,
         "more than 5 characters of text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled before the call so the test can see that a refusal empties the output and does
        // not leave it as it was.
        QByteArray clean = "not emptied";
        const Status sane = SanitizeMetafileSvg(c.svg, clean, c.limits);
        if (!c.refusal.empty()) {
            ASSERT_FALSE(sane);
            EXPECT_NE(sane.message().find(c.refusal), std::string::npos) << sane.message();
            EXPECT_TRUE(clean.isEmpty());
            // A refused case has no drawing, so the checks on the kept output are skipped.
            continue;
        }
        ASSERT_TRUE(sane) << sane.message();
        // The sanitized output must itself parse as well-formed XML, not just contain the expected
        // substrings.
        EXPECT_TRUE(Parse(clean).wellFormed) << clean.toStdString();
        if (!c.absent.empty()) {
            EXPECT_EQ(clean.indexOf(c.absent), -1) << clean.toStdString();
        }
        EXPECT_NE(clean.indexOf(c.present), -1) << clean.toStdString();
    }
}

// What the helper writes for `path`.
QByteArray HelperSvg(const std::string& path) {
    // Runs the default picture helper with `path` as its only argument and returns what it wrote
    // to standard output. If it does not finish within 30 seconds, only the output it has written
    // so far is returned.
    QProcess helper;
    helper.start(QString::fromStdString(DefaultPictureHelper()), {QString::fromStdString(path)});
    helper.waitForFinished(30000);
    return helper.readAllStandardOutput();
}

// A picture's text holding "]]>" once ended its CDATA section, and a font name holding a quote
// its attribute: what followed was drawn. Both stay text, in the helper's drawing already.
TEST(SvgSanitize, APictureCannotInjectMarkupThroughItsTexts) {
    test::ScratchDir dir;
    const std::u16string rect = u"<rect width=\"99\" height=\"49\" fill=\"#ff0000\"/>";
    // The text closes a CDATA section, adds a red rectangle and opens a new section, so text
    // wrapped in CDATA without escaping would turn the rectangle into a real element.
    ASSERT_TRUE(test::WriteTextEmf(dir / "text.emf", u"Hi]]>" + rect + u"<![CDATA[", u"Arial"));
    // This font name closes its attribute and its element, then opens a `rect` and an unclosed `t`
    // tag.
    ASSERT_TRUE(test::WriteTextEmf(dir / "face.emf", u"Hi", u"A\"/><rect width=\"99\"/><t a=\""));
    for (const std::string name : {"text.emf", "face.emf"}) {
        SCOPED_TRACE(name);
        const Parsed parsed = Parse(HelperSvg(dir / name));
        ASSERT_TRUE(parsed.wellFormed);
        // Exactly these three elements. Any escaped `rect` or `t` would make the list longer.
        EXPECT_EQ(parsed.elements, QStringList({QStringLiteral("svg"), QStringLiteral("g"),
                                                QStringLiteral("text")}));
        ASSERT_EQ(parsed.fontFamilies.size(), 1);
        EXPECT_FALSE(parsed.fontFamilies[0].contains(QLatin1Char('"')));
    }
    // For text.emf, the payload must survive as character data, not be dropped.
    EXPECT_TRUE(Parse(HelperSvg(dir / "text.emf")).text.contains(QStringLiteral("<rect")));

    // Drawn: the red rectangle over the whole picture is nowhere.
    Picture picture;
    const Status read = ReadPicture(dir / "text.emf", picture);
    ASSERT_TRUE(read) << read.message();
    const QImage image = picture.Image();
    // Any strongly red pixel (red above 200, green and blue below 60) would mean the injected
    // rectangle was drawn.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_FALSE(c.red() > 200 && c.green() < 60 && c.blue() < 60) << x << ", " << y;
        }
    }
}

// 30 000 separate line segments decode at once but took minutes to draw: the helper refuses
// them with a reason, and a picture within the bounds is drawn.
TEST(SvgSanitize, APictureTooLongToDrawIsRefusedWithAReason) {
    test::ScratchDir dir;
    // 30,000 segments must go past the drawing bound, while 1,000 must stay within it.
    ASSERT_TRUE(test::WriteSegmentsEmf(dir / "dense.emf", 30000));
    ASSERT_TRUE(test::WriteSegmentsEmf(dir / "light.emf", 1000));
    Picture picture;
    const Status dense = ReadPicture(dir / "dense.emf", picture);
    ASSERT_FALSE(dense);
    // `rfind` at position 0 returns 0 only when the message begins with the file path followed by
    // ": ".
    EXPECT_EQ(dense.message().rfind(dir / "dense.emf: ", 0), 0u) << dense.message();
    EXPECT_NE(dense.message().find("too much to draw"), std::string::npos) << dense.message();
    // A refused read must leave the picture null.
    EXPECT_TRUE(picture.IsNull());
    // The same `Picture` is reused after the failed read, so a refusal must not block a later
    // read.
    const Status light = ReadPicture(dir / "light.emf", picture);
    EXPECT_TRUE(light) << light.message();
}

} // namespace
} // namespace umbrak
