// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/eotseries.h"

#include "astro/ephemeris.h"
#include "astro/trigo.h"

namespace umbrak {
namespace {

constexpr long double kSecondsPerMinute = 60.0L;

// The year whose dates carry the curve's points.
constexpr int kChartYear = 2000;

} // namespace

std::vector<EquationOfTimePoint> EquationOfTimeSeries() {
    const DateTimeValue firstDate = EncodeDateTime(CivilDateTime{kChartYear, 1, 1, 0, 0, 0, 0});
    std::vector<EquationOfTimePoint> points;
    points.reserve(kDaysInYear);
    for (int i = 1; i <= kDaysInYear; ++i) {
        const long double d = i;
        // EquationOfTime returns seconds of time, so dividing by 60 gives minutes.
        const long double eotMinutes = EquationOfTime(d) / kSecondsPerMinute;
        EquationOfTimePoint point;
        point.day = i;
        point.date = firstDate + static_cast<DateTimeValue>(i - 1);
        // Decoded from the date so that the day and month are those of the leap year 2000, not of
        // DayOfYear's common year.
        const CivilDateTime civil = DecodeDateTime(point.date);
        point.dateDay = civil.day;
        point.dateMonth = civil.month;
        // The two charts take opposite signs: an equation of time of 600 seconds gives
        // curveMinutes -10 and analemmaMinutes 10.
        point.curveMinutes = static_cast<double>(-eotMinutes);
        point.analemmaMinutes = static_cast<double>(eotMinutes);
        point.declinationDegrees = static_cast<double>(RadToDeg(SunDeclination(d)));
        points.push_back(point);
    }
    return points;
}

} // namespace umbrak
