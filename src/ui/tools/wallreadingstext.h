// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the wall measurement's readings grid: the readings as its cells show them, a
// problem of a readings file in the interface's language, and rows pasted from a spreadsheet
// made into a readings file.
#include <QString>
#include <QStringList>

#include "astro/wallreadings.h"

namespace umbrak {

// The reason of a readings problem in the interface's language; with its line for a file.
QString ReadingsProblemUiText(const ReadingsProblem& problem, bool withLine);

// A number as the grid shows it: as short as it reads, in the interface's decimal separator.
QString ReadingGridNumber(double value);

// "10:15", "10:15:05.25", "10:15+02:00", "10:15Z": the clock reading as written in a file.
QString ReadingTimeText(const WallReading& reading);

// The five input cells of a reading: date, time, x, y, length.
QStringList ReadingRowTexts(const WallReading& reading);

// The clipboard's rows as a readings file: a header line is added when the first line holds
// figures; the separator is the first of tab, semicolon and comma found in the first line of
// data. With tabs or semicolons a comma can only be a decimal comma, as spreadsheets in French
// copy it.
QString PastedReadingsAsFile(QString text);

} // namespace umbrak
