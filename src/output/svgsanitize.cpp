// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/svgsanitize.h"

#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace umbrak {
namespace {

// Rewrites the SVG made from a metafile into a new document that keeps only known drawing elements
// and attributes, and refuses input with entity declarations, outside references or too much
// content. SanitizeMetafileSvg streams the input through a QXmlStreamReader and copies what passes
// to a QXmlStreamWriter, using the name and value tests here to decide. It also estimates drawing
// time. OutlineLength measures each kept element's outline in its own units, a stack of
// TransformScale products carries the enlargement of its transforms, ReferenceScale turns units
// into reference pixels, and OutlineWork weighs the sum against limits.drawingWork. Any failure
// leaves the output empty.
const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// What libemf2svg and libwmf write for a drawing (desc and title are left out with their text).
bool IsDrawingElement(QStringView name) {
    // Built once, on the first call. Names are compared without prefix; desc, title and any other
    // element fail here, so the caller drops them with all their content.
    static const QSet<QString> kElements = {
        QStringLiteral("svg"),      QStringLiteral("g"),       QStringLiteral("defs"),
        QStringLiteral("clipPath"), QStringLiteral("pattern"), QStringLiteral("path"),
        QStringLiteral("rect"),     QStringLiteral("ellipse"), QStringLiteral("line"),
        QStringLiteral("polyline"), QStringLiteral("polygon"), QStringLiteral("text"),
        QStringLiteral("image"),    QStringLiteral("use")};
    return kElements.contains(name.toString());
}

bool IsDrawingAttribute(QStringView name) {
    // Only attributes without a namespace are looked up here: the caller handles href and
    // xml:space itself and drops every other namespaced attribute.
    static const QSet<QString> kAttributes = {QStringLiteral("version"),
                                              QStringLiteral("width"),
                                              QStringLiteral("height"),
                                              QStringLiteral("viewBox"),
                                              QStringLiteral("preserveAspectRatio"),
                                              QStringLiteral("x"),
                                              QStringLiteral("y"),
                                              QStringLiteral("x1"),
                                              QStringLiteral("y1"),
                                              QStringLiteral("x2"),
                                              QStringLiteral("y2"),
                                              QStringLiteral("cx"),
                                              QStringLiteral("cy"),
                                              QStringLiteral("rx"),
                                              QStringLiteral("ry"),
                                              QStringLiteral("d"),
                                              QStringLiteral("points"),
                                              QStringLiteral("transform"),
                                              QStringLiteral("id"),
                                              QStringLiteral("patternUnits"),
                                              QStringLiteral("clip-path"),
                                              QStringLiteral("clip-rule"),
                                              QStringLiteral("fill"),
                                              QStringLiteral("fill-opacity"),
                                              QStringLiteral("fill-rule"),
                                              QStringLiteral("stroke"),
                                              QStringLiteral("stroke-width"),
                                              QStringLiteral("stroke-opacity"),
                                              QStringLiteral("stroke-dasharray"),
                                              QStringLiteral("stroke-dashoffset"),
                                              QStringLiteral("stroke-linecap"),
                                              QStringLiteral("stroke-linejoin"),
                                              QStringLiteral("stroke-miterlimit"),
                                              QStringLiteral("opacity"),
                                              QStringLiteral("style"),
                                              QStringLiteral("font-family"),
                                              QStringLiteral("font-size"),
                                              QStringLiteral("font-weight"),
                                              QStringLiteral("font-style"),
                                              QStringLiteral("text-anchor"),
                                              QStringLiteral("text-decoration"),
                                              QStringLiteral("writing-mode")};
    return kAttributes.contains(name.toString());
}

// A reference the renderer may follow: within the drawing, or to a picture inside it. Another
// would have Qt read a file, which may be anything, a device that never ends included.
bool IsInsideReference(QStringView target) {
    // Surrounding whitespace is ignored, so " #a" passes, and the data scheme matches in any case,
    // so "DATA:IMAGE/png;…" passes too.
    target = target.trimmed();
    return target.startsWith(QLatin1Char('#')) ||
           target.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive);
}

// A value that refers only within the drawing, if at all ("url(#clip-1)"), and, in a style,
// holds no CSS rule or escape that could hide one.
bool IsInsideValue(QStringView value, bool style) {
    // In a style, one '@' or backslash anywhere rejects the whole value.
    if (style && (value.contains(QLatin1Char('@')) || value.contains(QLatin1Char('\\')))) {
        return false;
    }
    qsizetype at = 0;
    // Each "url(" is found in any case, and the text after it, trimmed, must open with '#', "'#"
    // or "\"#": "url( '#g')" passes, "url(file.png)" fails. A value with no url( passes.
    while ((at = value.indexOf(QLatin1String("url("), at, Qt::CaseInsensitive)) >= 0) {
        // Skips the four characters of "url(" so the next search starts after this occurrence.
        at += 4;
        const QStringView target = value.mid(at).trimmed();
        if (!target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("'#")) &&
            !target.startsWith(QLatin1String("\"#"))) {
            return false;
        }
    }
    return true;
}

std::int64_t TextCharacters(QStringView text) {
    std::int64_t count = 0;
    for (const QChar c : text) {
        // Whitespace is not counted, and a surrogate pair counts once because only its high half
        // adds 1.
        count += c.isSpace() || c.isLowSurrogate() ? 0 : 1;
    }
    return count;
}

// The numbers of an attribute's value, in order, as SVG writes them ("1-2" is two, "1e-5" one).
std::vector<double> Numbers(QStringView text) {
    std::vector<double> numbers;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Any character other than a digit, '.', '-' or '+' is a separator and is skipped; a number
    // starts at a sign, a digit or a dot.
    while (i < n) {
        const QChar c = text[i];
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('+')) {
            ++i;
            continue;
        }
        // The first character is taken even when it is a sign, and a later sign ends the number:
        // "1-2" gives 1 and -2.
        qsizetype end = i + 1;
        // A second dot starts a new number: "1.5.5" gives 1.5 and .5.
        bool dot = c == QLatin1Char('.');
        while (end < n) {
            const QChar d = text[end];
            if (d.isDigit()) {
                ++end;
            } else if (d == QLatin1Char('.') && !dot) {
                dot = true;
                ++end;
            } else if ((d == QLatin1Char('e') || d == QLatin1Char('E')) && end + 1 < n &&
                       (text[end + 1].isDigit() || text[end + 1] == QLatin1Char('-') ||
                        text[end + 1] == QLatin1Char('+'))) {
                end += 2;
                while (end < n && text[end].isDigit()) {
                    ++end;
                }
                break;
            } else {
                break;
            }
        }
        bool ok = false;
        const double value = text.mid(i, end - i).toDouble(&ok);
        // A piece that does not parse (a lone "-" or ".") or is not finite becomes 0, so the count
        // and order of numbers are kept.
        numbers.push_back(ok && std::isfinite(value) ? value : 0);
        i = end;
    }
    return numbers;
}

// The length of a path's outline in its own units: lines as they are, curves and arcs by the
// polygon of their control points (never shorter than the curve), arcs' chords a half longer.
double PathLength(QStringView d) {
    double length = 0;
    double x = 0;
    double y = 0;
    double startX = 0;
    double startY = 0;
    // A path starts at (0, 0), and numbers before the first letter are read as those of an M.
    QChar command = QLatin1Char('M');
    std::vector<double> args;
    // Adds the straight distance from the current point, times `factor`, and moves there.
    const auto to = [&](double nx, double ny, double factor = 1) {
        length += factor * std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
    };
    // Each command with the numbers after it, up to the next letter.
    qsizetype i = 0;
    // Each round takes the text up to the next letter other than e or E as the current command's
    // numbers; that letter becomes the next command. "M0 0L3 4": the M sets (0, 0), the L adds 5.
    while (i < d.size()) {
        qsizetype next = i;
        while (next < d.size() && !(d[next].isLetter() && d[next] != QLatin1Char('e') &&
                                    d[next] != QLatin1Char('E'))) {
            ++next;
        }
        args = Numbers(d.mid(i, next - i));
        const bool relative = command.isLower();
        switch (command.toUpper().unicode()) {
        case 'M':
            // The first pair of an M moves without length and sets where Z returns to; later pairs
            // draw lines, as in SVG.
            for (std::size_t k = 0; k + 1 < args.size(); k += 2) {
                if (k == 0) {
                    x = startX = (relative ? x : 0) + args[0];
                    y = startY = (relative ? y : 0) + args[1];
                } else {
                    to((relative ? x : 0) + args[k], (relative ? y : 0) + args[k + 1]);
                }
            }
            break;
        case 'L':
        // A T is counted by its end point alone.
        case 'T':
            for (std::size_t k = 0; k + 1 < args.size(); k += 2) {
                to((relative ? x : 0) + args[k], (relative ? y : 0) + args[k + 1]);
            }
            break;
        case 'H':
            for (const double a : args) {
                to((relative ? x : 0) + a, y);
            }
            break;
        case 'V':
            for (const double a : args) {
                to(x, (relative ? y : 0) + a);
            }
            break;
        case 'C':
        case 'S':
        case 'Q': {
            // Through the control points of each curve, relative ones to the curve's start.
            const std::size_t each = command.toUpper() == QLatin1Char('C') ? 6 : 4;
            for (std::size_t k = 0; k + each <= args.size(); k += each) {
                const double bx = relative ? x : 0;
                const double by = relative ? y : 0;
                for (std::size_t j = 0; j < each; j += 2) {
                    to(bx + args[k + j], by + args[k + j + 1]);
                }
            }
            break;
        }
        case 'A':
            // An arc takes seven numbers, of which only the end point (the sixth and seventh) is
            // used, its chord counted 1.6 times: a chord of 10 adds 16.
            for (std::size_t k = 0; k + 7 <= args.size(); k += 7) {
                to((relative ? x : 0) + args[k + 5], (relative ? y : 0) + args[k + 6], 1.6);
            }
            break;
        case 'Z':
            // Z draws back to the start the last M set.
            to(startX, startY);
            break;
        // Unknown letters add nothing, and their numbers are passed over.
        default:
            break;
        }
        if (next < d.size()) {
            command = d[next];
        }
        i = next + 1;
    }
    return length;
}

// How much a transform may enlarge a length: the largest of its singular values, and for a list
// of them the product of theirs (never less than the list's own).
double TransformScale(QStringView transform) {
    double scale = 1;
    qsizetype at = 0;
    while (at < transform.size()) {
        // Each item is "name(numbers)"; an item without a closing parenthesis ends the reading and
        // what follows is ignored.
        const qsizetype open = transform.indexOf(QLatin1Char('('), at);
        const qsizetype close = open < 0 ? -1 : transform.indexOf(QLatin1Char(')'), open);
        if (close < 0) {
            break;
        }
        // Commas between items stay in front of the next name and are removed; endsWith then
        // matches the name. translate, rotate and unknown names keep the identity, a factor of 1.
        const QString name =
            transform.mid(at, open - at).trimmed().toString().remove(QLatin1Char(','));
        const std::vector<double> v = Numbers(transform.mid(open + 1, close - open - 1));
        double a = 1, b = 0, c = 0, d = 1;
        if (name.endsWith(QLatin1String("matrix")) && v.size() >= 4) {
            a = v[0], b = v[1], c = v[2], d = v[3];
        } else if (name.endsWith(QLatin1String("scale")) && !v.empty()) {
            a = v[0];
            d = v.size() > 1 ? v[1] : v[0];
        } else if (name.endsWith(QLatin1String("skewX")) && !v.empty()) {
            c = std::tan(v[0] * M_PI / 180);
        } else if (name.endsWith(QLatin1String("skewY")) && !v.empty()) {
            b = std::tan(v[0] * M_PI / 180);
        }
        // The largest singular value of the 2×2 part: scale(3, 2) gives sum 13 and det 6, so √((13
        // + √(169 − 144)) / 2) = 3.
        const double sum = a * a + b * b + c * c + d * d;
        const double det = a * d - b * c;
        const double largest =
            std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
        // A factor that is not finite counts as 1e9; factors of several items multiply.
        scale *= std::isfinite(largest) ? largest : 1e9;
        at = close + 1;
    }
    return scale;
}

// The length of the outline of an element, in its own units; 0 for those that have none.
double OutlineLength(QStringView element, const QXmlStreamAttributes& attributes) {
    // The first number's absolute value, 0 when there is none.
    const auto number = [&attributes](const char* name) {
        const std::vector<double> v = Numbers(attributes.value(QLatin1String(name)));
        return v.empty() ? 0.0 : std::abs(v.front());
    };
    if (element == QLatin1String("path")) {
        return PathLength(attributes.value(QLatin1String("d")));
    }
    if (element == QLatin1String("polyline") || element == QLatin1String("polygon")) {
        const std::vector<double> v = Numbers(attributes.value(QLatin1String("points")));
        double length = 0;
        // Sums the segments between successive pairs; a last odd coordinate is ignored.
        for (std::size_t k = 2; k + 1 < v.size(); k += 2) {
            length += std::hypot(v[k] - v[k - 2], v[k + 1] - v[k - 1]);
        }
        // A polygon adds the closing segment from its last point back to its first.
        if (element == QLatin1String("polygon") && v.size() >= 4) {
            length += std::hypot(v[v.size() - 2] - v[0], v[v.size() - 1] - v[1]);
        }
        return length;
    }
    if (element == QLatin1String("line")) {
        // Signed coordinates here, because only their differences count.
        const auto at = [&attributes](const char* name) {
            const std::vector<double> v = Numbers(attributes.value(QLatin1String(name)));
            return v.empty() ? 0.0 : v.front();
        };
        return std::hypot(at("x2") - at("x1"), at("y2") - at("y1"));
    }
    if (element == QLatin1String("rect")) {
        // The perimeter from width and height alone.
        return 2 * (number("width") + number("height"));
    }
    if (element == QLatin1String("ellipse")) {
        // A circle of the larger radius encloses the ellipse, so its circumference is at least the
        // ellipse's.
        return 2 * M_PI * std::max(number("rx"), number("ry"));
    }
    // Every other kept element, text, image and use among them, adds no outline work.
    return 0;
}

// How many pixels of the reference image a unit of the drawing becomes: its view box, else its
// size, stretched over 2000 × 1500 pixels.
double ReferenceScale(const QXmlStreamAttributes& attributes) {
    constexpr double kReferenceWidth = 2000;
    constexpr double kReferenceHeight = 1500;
    std::vector<double> box = Numbers(attributes.value(QLatin1String("viewBox")));
    // A viewBox counts only with exactly four numbers, and its width and height are the third and
    // fourth.
    double width = box.size() == 4 ? box[2] : 0;
    double height = box.size() == 4 ? box[3] : 0;
    if (box.size() != 4) {
        // The first number of width and height, units ignored: "10cm" counts as 10.
        const std::vector<double> w = Numbers(attributes.value(QLatin1String("width")));
        const std::vector<double> h = Numbers(attributes.value(QLatin1String("height")));
        width = w.empty() ? 0 : w.front();
        height = h.empty() ? 0 : h.front();
    }
    // Zero or negative sizes give a scale of 1.
    if (!(width > 0) || !(height > 0)) {
        return 1; // a drawing without a size is refused when it is read
    }
    // The larger ratio, so the drawing covers the reference image: a viewBox of 100 × 50 gives
    // max(20, 30) = 30.
    return std::max(kReferenceWidth / width, kReferenceHeight / height);
}

// The time Qt takes to draw an outline grows with its length, and more than in proportion in
// one long path, whose strokes are filled together (up to 20 times as much per pixel, for
// strokes that cross the whole picture). The length in pixels, so weighed: about a microsecond
// of drawing each.
double OutlineWork(double pixels) {
    constexpr double kPathPixels = 7000;
    constexpr double kMostWeight = 20;
    // 7000 pixels weigh 7000 × 2 = 14000, 14000 weigh 42000; from 133000 pixels the weight stays
    // at 20.
    return pixels * std::min(kMostWeight, 1 + pixels / kPathPixels);
}

Status Invalid() {
    return Status::Fail("the metafile cannot be read (its drawing is not valid)");
}

Status TooMuch(std::int64_t limit, const char* what) {
    // TooMuch(100, "elements") reads "... (more than 100 elements)".
    return Status::Fail("the metafile makes too large a drawing (more than " +
                        std::to_string(limit) + " " + what + ")");
}

} // namespace

// `clean` is emptied at once and on every failure, and holds the rewritten SVG only when Ok is
// returned.
Status SanitizeMetafileSvg(const QByteArray& svg, QByteArray& clean, const SvgLimits& limits) {
    clean.clear();
    // The size is checked before any parsing. The message gives whole MiB by a shift of 20, so a
    // limit under 1 MiB reads as 0.
    if (svg.size() > limits.bytes) {
        return Status::Fail("the metafile makes too large a drawing (more than " +
                            std::to_string(limits.bytes >> 20) + " MiB of SVG)");
    }
    QXmlStreamReader reader(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    std::int64_t elements = 0;
    std::int64_t points = 0;
    std::int64_t text = 0;
    int depth = 0;       // of the elements read
    int skippedFrom = 0; // the depth of an element left out with its content, or 0
    int textDepth = 0;   // the depth of the text element read in, or 0
    bool root = true;
    // Stays 1 until the first kept element, the root svg, sets it.
    double reference = 1;
    double work = 0;
    std::vector<double> scales{1.0}; // how much each element kept enlarges, its ancestors' included
    // Every early return goes through this, so a failure never leaves output behind.
    const auto fail = [&clean](Status status) {
        clean.clear();
        return status;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A DTD passes only without entity or notation declarations, so no declared entity can
            // expand.
            if (!reader.entityDeclarations().isEmpty() ||
                !reader.notationDeclarations().isEmpty()) {
                return fail(Invalid());
            }
            break;
        case QXmlStreamReader::EntityReference:
            // Any entity reference the reader reports as one rejects the whole document.
            return fail(Invalid());
        case QXmlStreamReader::StartElement: {
            // Depth counts every element, skipped ones included, so end tags are matched to their
            // starts.
            ++depth;
            // Inside a skipped element nothing is written, counted or checked.
            if (skippedFrom != 0) {
                break;
            }
            // libwmf declares no namespace: its elements are SVG's all the same.
            const bool svgElement =
                reader.namespaceUri() == kSvgNamespace || reader.namespaceUri().isEmpty();
            // The first element must be svg, in the SVG namespace or in none, or the document is
            // refused.
            if (root && (!svgElement || reader.name() != QLatin1String("svg"))) {
                return fail(Invalid());
            }
            // An element of another namespace or not on the list is left out with all it holds;
            // skippedFrom keeps its depth until its end tag.
            if (!svgElement || !IsDrawingElement(reader.name())) {
                skippedFrom = depth;
                break;
            }
            // Only kept elements count toward the limit.
            if (++elements > limits.elements) {
                return fail(TooMuch(limits.elements, "elements"));
            }
            if (root) {
                // Declared before the element, they apply to it: no prefix of the writer's own.
                writer.writeDefaultNamespace(kSvgNamespace);
                writer.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
                root = false;
            }
            // Every kept element is written in the SVG namespace, so libwmf's unqualified ones
            // come out as SVG.
            writer.writeStartElement(kSvgNamespace, reader.name().toString());
            // Characters are kept only while a text element is open; no element that could hold
            // them inside text is kept.
            if (reader.name() == QLatin1String("text")) {
                textDepth = depth;
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            // The first kept element is the root svg, since anything else at the root was refused.
            if (elements == 1) {
                reference = ReferenceScale(attributes);
            }
            // Pushed for each kept element and popped at its end, so the top holds the product of
            // its transform and its ancestors'; the initial 1.0 is below the root.
            scales.push_back(scales.back() *
                             TransformScale(attributes.value(QLatin1String("transform"))));
            // Length × enlargement × reference gives pixels, then weighed. A 100 × 50 rect under
            // scale(2) with a reference of 10: 300 × 2 × 10 = 6000 pixels, about 11143 of work.
            if ((work += OutlineWork(OutlineLength(reader.name(), attributes) * scales.back() *
                                     reference)) > limits.drawingWork) {
                return fail(Status::Fail("the metafile makes too large a drawing (its outlines "
                                         "are too long to be drawn in a short time)"));
            }
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QStringView name = attribute.name();
                const QStringView value = attribute.value();
                const QStringView ns = attribute.namespaceUri();
                // An href without namespace or in xlink is written as xlink:href; one that points
                // outside the drawing refuses the whole document, not just the attribute.
                if (name == QLatin1String("href") && (ns.isEmpty() || ns == kXlinkNamespace)) {
                    if (!IsInsideReference(value)) {
                        return fail(Invalid());
                    }
                    writer.writeAttribute(kXlinkNamespace, QStringLiteral("href"),
                                          value.toString());
                    continue;
                }
                // xml:space is kept as it is.
                if (ns == kXmlNamespace && name == QLatin1String("space")) {
                    writer.writeAttribute(kXmlNamespace, name.toString(), value.toString());
                    continue;
                }
                // Other namespaced attributes, names not on the list and values that refer outside
                // are dropped quietly; the element stays.
                if (!ns.isEmpty() || !IsDrawingAttribute(name) ||
                    !IsInsideValue(value, name == QLatin1String("style"))) {
                    continue;
                }
                if (name == QLatin1String("d") || name == QLatin1String("points")) {
                    const QByteArray numbers = value.toLatin1();
                    const std::int64_t n = SvgPointsOf(std::string_view(
                        numbers.constData(), static_cast<std::size_t>(numbers.size())));
                    // The per-path limit is checked before the running total grows.
                    if (n > limits.pathPoints) {
                        return fail(TooMuch(limits.pathPoints, "points in one path"));
                    }
                    if ((points += n) > limits.points) {
                        return fail(TooMuch(limits.points, "points"));
                    }
                }
                // Kept attributes are written without namespace, their values as read; the writer
                // escapes them.
                writer.writeAttribute(name.toString(), value.toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The end of a kept element closes it and pops its scale. The skipped element's own
            // end tag resumes copying, and the end tags inside it do nothing.
            if (skippedFrom == 0) {
                writer.writeEndElement();
                scales.pop_back();
            } else if (skippedFrom == depth) {
                skippedFrom = 0;
            }
            // Leaving the text element stops the copying of characters.
            if (textDepth == depth) {
                textDepth = 0;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Only the texts shown are kept, as text whatever they hold; the writer escapes it.
            if (skippedFrom == 0 && textDepth != 0) {
                // Whitespace is written but does not count toward the limit.
                if ((text += TextCharacters(reader.text())) > limits.textCharacters) {
                    return fail(TooMuch(limits.textCharacters, "characters of text"));
                }
                writer.writeCharacters(reader.text().toString());
            }
            break;
        default: // comments, processing instructions, the XML declaration
            break;
        }
    }
    // A reader error (malformed or cut-off XML), or a document with no element at all, is invalid.
    if (reader.hasError() || root) {
        return fail(Invalid());
    }
    // The output is moved into `clean` only here, after the whole input has passed.
    writer.writeEndDocument();
    clean = std::move(out);
    return Status::Ok();
}

} // namespace umbrak
