// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/wallreadingstext.h"

#include <QLocale>
#include <QStringList>

#include <cstdlib>

#include "ui/texts/uitext.h"

namespace umbrak {

// The reason of a readings problem in the interface's language; with its line for a file.
QString ReadingsProblemUiText(const ReadingsProblem& problem, bool withLine) {
    const QString column = QString::fromStdString(problem.column);
    const QString text = QString::fromStdString(problem.text);
    QString reason;
    switch (problem.error) {
    case ReadingsError::NoHeader:
        reason = Text(UiText::WallNoHeader);
        break;
    case ReadingsError::MissingColumn:
        reason = Text(UiText::WallMissingColumn).arg(column);
        break;
    case ReadingsError::RepeatedColumn:
        reason = Text(UiText::WallRepeatedColumn).arg(column);
        break;
    case ReadingsError::WrongFieldCount:
        reason = Text(UiText::WallWrongFieldCount);
        break;
    case ReadingsError::BadDate:
        reason = Text(UiText::WallBadDate).arg(text);
        break;
    case ReadingsError::BadTime:
        reason = Text(UiText::WallBadTime).arg(text);
        break;
    case ReadingsError::BadNumber:
        reason = Text(UiText::WallBadNumber).arg(column, text);
        break;
    case ReadingsError::BadLength:
        reason = Text(UiText::WallBadLength);
        break;
    }
    return withLine ? Text(UiText::WallProblemLine).arg(problem.line).arg(reason) : reason;
}

// A number as the grid shows it: as short as it reads, in the interface's decimal separator.
QString ReadingGridNumber(double value) {
    return QString::number(value, 'g', 10).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString ReadingTimeText(const WallReading& r) {
    QString text = QStringLiteral("%1:%2")
                       .arg(r.hour, 2, 10, QLatin1Char('0'))
                       .arg(r.minute, 2, 10, QLatin1Char('0'));
    if (r.second != 0.0) {
        // "05" or "05.25": two figures before the point, no trailing zeros after it.
        QString seconds = QString::number(r.second, 'f', 3);
        while (seconds.endsWith(u'0')) {
            seconds.chop(1);
        }
        if (seconds.endsWith(u'.')) {
            seconds.chop(1);
        }
        text += QLatin1Char(':') + (r.second < 10.0 ? QStringLiteral("0") : QString()) + seconds;
    }
    if (r.utcOffsetMinutes) {
        const int m = *r.utcOffsetMinutes;
        text += m == 0 ? QStringLiteral("Z")
                       : QStringLiteral("%1%2:%3")
                             .arg(m < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(m) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(m) % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QStringList ReadingRowTexts(const WallReading& r) {
    return {QStringLiteral("%1-%2-%3")
                .arg(r.year, 4, 10, QLatin1Char('0'))
                .arg(r.month, 2, 10, QLatin1Char('0'))
                .arg(r.day, 2, 10, QLatin1Char('0')),
            ReadingTimeText(r), ReadingGridNumber(r.x), ReadingGridNumber(r.y),
            ReadingGridNumber(r.length)};
}

// The clipboard's rows as a readings file: a header line is added when the first line holds
// figures; the separator is the first of tab, semicolon and comma found. With tabs or
// semicolons a comma can only be a decimal comma, as spreadsheets in French copy it.
QString PastedReadingsAsFile(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Judged on the first line of data or header: a comment may hold any punctuation.
    const auto firstLine = [&text] {
        for (const QString& line : text.split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith(u'#')) {
                return trimmed;
            }
        }
        return QString();
    };
    QString first = firstLine();
    const QChar separator = first.contains(u'\t')  ? QChar(u'\t')
                            : first.contains(u';') ? QChar(u';')
                                                   : QChar(u',');
    if (separator != u',') {
        text.replace(u',', u'.');
        first = firstLine();
    }
    if (!first.isEmpty() && first.front().isDigit()) {
        const QStringList names = {QStringLiteral("date"), QStringLiteral("time"),
                                   QStringLiteral("x"), QStringLiteral("y"),
                                   QStringLiteral("length")};
        // Before the first line of figures, after any comment: the header must come first.
        text.insert(text.indexOf(first), names.join(separator) + u'\n');
    }
    return text;
}

} // namespace umbrak
