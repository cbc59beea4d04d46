// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallmeasure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace umbrak {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int kMinutesPerDay = 24 * 60;
// The sun is sampled this often, then each change between lit and unlit is narrowed to the
// minute: a wall lit for less than this between two samples is missed, which no wall and sun
// give but at a grazing angle.
constexpr int kSampleMinutes = 10;

ObserverPlace PlaceOf(const WallSite& site) {
    return {site.latitudeDeg, -site.westLongitudeDeg, 0.0};
}

// The lit state at a minute of the legal day: the sun above the horizon and in front of the
// face (the face's normal as the fit has it).
bool Lit(const WallSite& site, double declinationDeg, double inclinationDeg, int year, int month,
         int day, int minute) {
    // The minute of the day splits into hours and minutes (754 gives 12:34), and the offset is the
    // site's legal one in minutes, so every minute is read on the site's legal clock.
    const CivilInstant when{
        year, month, day, minute / 60, minute % 60, 0.0, site.legalOffsetHours * 60.0};
    const auto sun = PreciseSun(when, PlaceOf(site), true);
    if (!sun || sun->up <= 0) {
        return false;
    }
    const double d = declinationDeg * kDegree;
    const double i = inclinationDeg * kDegree;
    // The sun's dot product with the face's outward normal (sinD·sin i, −cosD·sin i, cos i): for a
    // vertical south wall, D 0 and i 90, it is −north, positive when the sun is to the south.
    const double facing = sun->east * std::sin(d) * std::sin(i) -
                          sun->north * std::cos(d) * std::sin(i) + sun->up * std::cos(i);
    return facing > 0;
}

std::string ClockText(int minute) {
    // Two two-digit fields and a colon fit the buffer: minute 1439 gives "23:59".
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d", minute / 60, minute % 60);
    return text.data();
}

} // namespace

CivilInstant ReadingInstant(const WallReading& reading, const WallSite& site) {
    const double offsetMinutes =
        reading.utcOffsetMinutes ? *reading.utcOffsetMinutes : site.legalOffsetHours * 60.0;
    return {reading.year,   reading.month,  reading.day,  reading.hour,
            reading.minute, reading.second, offsetMinutes};
}

WallMeasurement MeasureWall(const std::vector<WallReading>& readings, const WallSite& site,
                            const WallMeasureOptions& options) {
    WallMeasurement measurement;
    std::vector<WallObservation> observations;
    for (const WallReading& reading : readings) {
        const auto sun =
            PreciseSun(ReadingInstant(reading, site), PlaceOf(site), options.refraction);
        // Each reading's sun is kept at the reading's index, empty or not, which
        // FormatWallMeasurement relies on to tell a reading without a sun from one the fit
        // refused.
        measurement.suns.push_back(sun);
        WallObservation observation;
        // A reading without a sun is given one below the horizon, which the fit refuses.
        observation.sun = sun ? SunVector{sun->east, sun->north, sun->up} : SunVector{0, 0, -1};
        observation.x = reading.x;
        observation.y = reading.y;
        observation.length = reading.length;
        observations.push_back(observation);
    }
    WallFitOptions fitOptions;
    int aboveHorizon = 0;
    // A reading with no sun has up −1, so it is not counted here, as the fit will not count it
    // either.
    for (const WallObservation& o : observations) {
        aboveHorizon += o.sun.up > 0 ? 1 : 0;
    }
    // The vertical option wins. Otherwise a lone usable reading, which cannot tell the
    // inclination, takes the site's current inclination rather than the fit's own vertical
    // default.
    if (options.vertical) {
        fitOptions.fixedInclinationDeg = 90.0;
    } else if (aboveHorizon == 1) {
        fitOptions.fixedInclinationDeg = site.currentInclinationDeg;
    }
    measurement.fit = FitWall(observations, fitOptions);
    return measurement;
}

std::string ReadingStatusText(ReadingStatus status) {
    switch (status) {
    case ReadingStatus::Used:
        return {};
    case ReadingStatus::Outlier:
        return "outlier";
    case ReadingStatus::SunBelowHorizon:
        return "the sun is below the horizon";
    case ReadingStatus::SunBehindWall:
        return "the sun is behind the wall";
    }
    return {};
}

std::string FixedDecimals(double value, int decimals) {
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed, decimals);
    // On a conversion failure the result is empty.
    std::string result(text.data(), error == std::errc{} ? end : text.data());
    // Only a string of nothing but minus signs, zeros and points is a rounded zero: −0.00003 at 4
    // decimals gives "-0.0000", written "0.0000".
    if (result.starts_with('-') && result.find_first_not_of("-0.") == std::string::npos) {
        result.erase(0, 1);
    }
    return result;
}

std::string FormatWallMeasurement(const WallMeasurement& measurement) {
    constexpr int kDecimals = 4;
    const WallFit& fit = measurement.fit;
    std::string text = "Readings=" + std::to_string(fit.readings.size()) + '\n';
    text += "Used=" + std::to_string(fit.used) + '\n';
    text += "Declination=" + FixedDecimals(fit.declinationDeg, kDecimals) + '\n';
    text += "Inclination=" + FixedDecimals(fit.inclinationDeg, kDecimals) + '\n';
    text += "DeclinationSigma=" + FixedDecimals(fit.declinationSigmaDeg, kDecimals) + '\n';
    text += "InclinationSigma=" + FixedDecimals(fit.inclinationSigmaDeg, kDecimals) + '\n';
    text += "RmsResidual=" + FixedDecimals(fit.rmsResidualDeg, kDecimals) + '\n';
    for (std::size_t n = 0; n < fit.readings.size(); ++n) {
        const ReadingFit& reading = fit.readings[n];
        text += "Reading" + std::to_string(n + 1) + '=';
        // A reading with no sun is named first, since the fit sees it as below the horizon and
        // would report that instead; the size check stops the lookup at the end of the suns.
        if (n < measurement.suns.size() && !measurement.suns[n]) {
            text += "refused: no sun for this date";
        } else if (reading.status == ReadingStatus::SunBelowHorizon ||
                   reading.status == ReadingStatus::SunBehindWall) {
            text += "refused: " + ReadingStatusText(reading.status);
        } else {
            text += FixedDecimals(reading.residualDeg, kDecimals);
            if (reading.status == ReadingStatus::Outlier) {
                text += " outlier";
            }
        }
        text += '\n';
    }
    return text;
}

std::vector<SunlitSpan> SunlitSpans(const WallSite& site, double declinationDeg,
                                    double inclinationDeg, int year, int month, int day) {
    const auto lit = [&](int minute) {
        return Lit(site, declinationDeg, inclinationDeg, year, month, day, minute);
    };
    // The minute at which the state changes between two samples, by halving.
    const auto change = [&](int before, int after, bool stateBefore) {
        // Keeps lit(before) equal to stateBefore and lit(after) unequal, halving the gap until
        // they are neighbours, so the result is the first minute in the new state: from 600 unlit
        // and 610 lit it tries 605, then 602 or 607, and so on.
        while (after - before > 1) {
            const int middle = (before + after) / 2;
            (lit(middle) == stateBefore ? before : after) = middle;
        }
        return after;
    };
    std::vector<SunlitSpan> spans;
    // A wall lit at midnight opens a span that runs to the end of the day until a change closes
    // it.
    bool previous = lit(0);
    if (previous) {
        spans.push_back({0, kMinutesPerDay - 1});
    }
    int sampled = 0;
    // Samples fall at 0, 10, …, 1430 and then 1439, the last clamped to the day's final minute.
    while (sampled < kMinutesPerDay - 1) {
        const int minute = std::min(sampled + kSampleMinutes, kMinutesPerDay - 1);
        const bool now = lit(minute);
        if (now != previous) {
            const int at = change(sampled, minute, previous);
            // A rising opens a span ending, for now, at the day's last minute. A setting can only
            // follow a rising or the span opened at midnight, so back() exists, and it is closed
            // on the minute before the first unlit one.
            if (now) {
                spans.push_back({at, kMinutesPerDay - 1});
            } else {
                spans.back().lastMinute = at - 1;
            }
            previous = now;
        }
        sampled = minute;
    }
    return spans;
}

std::string FormatSunlight(const WallSite& site, double declinationDeg, double inclinationDeg,
                           int year) {
    std::string text;
    for (int month = 1; month <= 12; ++month) {
        text += "Month" + std::to_string(month) + '=';
        // Each month is sampled on its 21st alone.
        const auto spans = SunlitSpans(site, declinationDeg, inclinationDeg, year, month, 21);
        if (spans.empty()) {
            text += "none";
        }
        for (std::size_t n = 0; n < spans.size(); ++n) {
            text += (n ? " " : "") + ClockText(spans[n].firstMinute) + '-' +
                    ClockText(spans[n].lastMinute);
        }
        text += '\n';
    }
    return text;
}

} // namespace umbrak
