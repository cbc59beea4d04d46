// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/svgsanitize.h"

#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <string>

namespace umbrak {
namespace {

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// What libemf2svg and libwmf write for a drawing (desc and title are left out with their text).
bool IsDrawingElement(QStringView name) {
    static const QSet<QString> kElements = {
        QStringLiteral("svg"),      QStringLiteral("g"),       QStringLiteral("defs"),
        QStringLiteral("clipPath"), QStringLiteral("pattern"), QStringLiteral("path"),
        QStringLiteral("rect"),     QStringLiteral("ellipse"), QStringLiteral("line"),
        QStringLiteral("polyline"), QStringLiteral("polygon"), QStringLiteral("text"),
        QStringLiteral("image"),    QStringLiteral("use")};
    return kElements.contains(name.toString());
}

bool IsDrawingAttribute(QStringView name) {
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
    target = target.trimmed();
    return target.startsWith(QLatin1Char('#')) ||
           target.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive);
}

// A value that refers only within the drawing, if at all ("url(#clip-1)"), and, in a style,
// holds no CSS rule or escape that could hide one.
bool IsInsideValue(QStringView value, bool style) {
    if (style && (value.contains(QLatin1Char('@')) || value.contains(QLatin1Char('\\')))) {
        return false;
    }
    qsizetype at = 0;
    while ((at = value.indexOf(QLatin1String("url("), at, Qt::CaseInsensitive)) >= 0) {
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
        count += c.isSpace() || c.isLowSurrogate() ? 0 : 1;
    }
    return count;
}

Status Invalid() {
    return Status::Fail("the metafile cannot be read (its drawing is not valid)");
}

Status TooMuch(std::int64_t limit, const char* what) {
    return Status::Fail("the metafile makes too large a drawing (more than " +
                        std::to_string(limit) + " " + what + ")");
}

} // namespace

Status SanitizeMetafileSvg(const QByteArray& svg, QByteArray& clean, const SvgLimits& limits) {
    clean.clear();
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
    const auto fail = [&clean](Status status) {
        clean.clear();
        return status;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() ||
                !reader.notationDeclarations().isEmpty()) {
                return fail(Invalid());
            }
            break;
        case QXmlStreamReader::EntityReference:
            return fail(Invalid());
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (skippedFrom != 0) {
                break;
            }
            // libwmf declares no namespace: its elements are SVG's all the same.
            const bool svgElement =
                reader.namespaceUri() == kSvgNamespace || reader.namespaceUri().isEmpty();
            if (root && (!svgElement || reader.name() != QLatin1String("svg"))) {
                return fail(Invalid());
            }
            if (!svgElement || !IsDrawingElement(reader.name())) {
                skippedFrom = depth;
                break;
            }
            if (++elements > limits.elements) {
                return fail(TooMuch(limits.elements, "elements"));
            }
            writer.writeStartElement(kSvgNamespace, reader.name().toString());
            if (root) {
                writer.writeDefaultNamespace(kSvgNamespace);
                writer.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
                root = false;
            }
            if (reader.name() == QLatin1String("text")) {
                textDepth = depth;
            }
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                const QStringView name = attribute.name();
                const QStringView value = attribute.value();
                const QStringView ns = attribute.namespaceUri();
                if (name == QLatin1String("href") && (ns.isEmpty() || ns == kXlinkNamespace)) {
                    if (!IsInsideReference(value)) {
                        return fail(Invalid());
                    }
                    writer.writeAttribute(kXlinkNamespace, QStringLiteral("href"),
                                          value.toString());
                    continue;
                }
                if (ns == kXmlNamespace && name == QLatin1String("space")) {
                    writer.writeAttribute(kXmlNamespace, name.toString(), value.toString());
                    continue;
                }
                if (!ns.isEmpty() || !IsDrawingAttribute(name) ||
                    !IsInsideValue(value, name == QLatin1String("style"))) {
                    continue;
                }
                if (name == QLatin1String("d") || name == QLatin1String("points")) {
                    const QByteArray numbers = value.toLatin1();
                    const std::int64_t n = SvgPointsOf(std::string_view(
                        numbers.constData(), static_cast<std::size_t>(numbers.size())));
                    if (n > limits.pathPoints) {
                        return fail(TooMuch(limits.pathPoints, "points in one path"));
                    }
                    if ((points += n) > limits.points) {
                        return fail(TooMuch(limits.points, "points"));
                    }
                }
                writer.writeAttribute(name.toString(), value.toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skippedFrom == 0) {
                writer.writeEndElement();
            } else if (skippedFrom == depth) {
                skippedFrom = 0;
            }
            if (textDepth == depth) {
                textDepth = 0;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Only the texts shown are kept, as text whatever they hold; the writer escapes it.
            if (skippedFrom == 0 && textDepth != 0) {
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
    if (reader.hasError() || root) {
        return fail(Invalid());
    }
    writer.writeEndDocument();
    clean = std::move(out);
    return Status::Ok();
}

} // namespace umbrak
