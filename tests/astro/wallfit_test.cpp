// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace umbrak {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// 0.01′: what exact readings must give back.
constexpr double kExactDeg = 1.7e-4;

double AngleDiffDeg(double a, double b) {
    return std::remainder(a - b, 360.0);
}

// The sun of a day at a latitude, from its hour angle (negative in the morning) and
// declination, in east, north, up axes.
SunVector Sun(double latitudeDeg, double declinationDeg, double hourAngleDeg) {
    const double phi = latitudeDeg * kRad;
    const double delta = declinationDeg * kRad;
    const double h = hourAngleDeg * kRad;
    return {-std::cos(delta) * std::sin(h),
            std::cos(phi) * std::sin(delta) - std::sin(phi) * std::cos(delta) * std::cos(h),
            std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h)};
}

// The shadow of a style's tip as the dial drawing projects it (src/trace/geometry.cpp,
// ProjectSun, plane dials), written again in its south, east, zenith axes: the drawing's point
// is the foot minus a in x and plus b in y.
std::optional<std::pair<double, double>> DrawingShadow(double dDeg, double iDeg,
                                                       const SunVector& sun, double length) {
    const double sS = -sun.north;
    const double sE = sun.east;
    const double sZ = sun.up;
    const double cosD = std::cos(dDeg * kRad);
    const double sinD = std::sin(dDeg * kRad);
    const double cosI = std::cos(iDeg * kRad);
    const double sinI = std::sin(iDeg * kRad);
    if (sZ <= 0) {
        return std::nullopt;
    }
    const double towardsNormal = sS * cosD + sE * sinD;
    const double n = towardsNormal * sinI + sZ * cosI;
    if (!(n > 0)) {
        return std::nullopt;
    }
    const double a = length * (sE * cosD - sS * sinD) / n;
    const double b = length * (towardsNormal * cosI - sZ * sinI) / n;
    return std::pair{-a, b};
}

struct Wall {
    double declinationDeg = 0;
    double inclinationDeg = 0;
};

// A mark of the drawing's shadow when the sun lights the face well enough for a shadow no longer
// than `farthest` nail lengths.
std::optional<WallObservation> Mark(const Wall& w, const SunVector& sun, double length,
                                    double farthest = 10) {
    const auto shadow = DrawingShadow(w.declinationDeg, w.inclinationDeg, sun, length);
    if (!shadow || std::hypot(shadow->first, shadow->second) > farthest * length) {
        return std::nullopt;
    }
    return WallObservation{sun, shadow->first, shadow->second, length};
}

// The hour angles (every `stepDeg`) of a day at which the wall shows a usable shadow.
std::vector<double> LitHourAngles(const Wall& w, double latitudeDeg, double declinationDeg,
                                  double stepDeg, double farthest = 10) {
    std::vector<double> hours;
    for (double h = -180; h < 180; h += stepDeg) {
        if (Mark(w, Sun(latitudeDeg, declinationDeg, h), 150, farthest)) {
            hours.push_back(h);
        }
    }
    return hours;
}

// Up to twelve exact marks spread over the day (solstices or equinox) the wall is lit longest.
std::vector<WallObservation> ExactDay(const Wall& w, double latitudeDeg, double farthest = 10) {
    std::vector<double> best;
    double bestDeclination = 0;
    for (const double declination : {23.44, 0.0, -23.44}) {
        const std::vector<double> hours = LitHourAngles(w, latitudeDeg, declination, 2.5, farthest);
        if (hours.size() > best.size()) {
            best = hours;
            bestDeclination = declination;
        }
    }
    std::vector<WallObservation> marks;
    const std::size_t count = std::min<std::size_t>(12, best.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double h = best[k * (best.size() - 1) / std::max<std::size_t>(count - 1, 1)];
        marks.push_back(*Mark(w, Sun(latitudeDeg, bestDeclination, h), 150, farthest));
    }
    return marks;
}

TEST(WallFitTest, PredictsTheShadowTheDialDrawingProjects) {
    const Wall walls[] = {{0, 90}, {-45, 90}, {120, 87}, {-170, 60}, {30, 20}, {75, 130}};
    for (const Wall& w : walls) {
        for (const double latitude : {48.0, -34.0}) {
            for (double h = -150; h <= 150; h += 25) {
                for (const double declination : {-20.0, 5.0, 23.0}) {
                    const SunVector sun = Sun(latitude, declination, h);
                    const auto want = DrawingShadow(w.declinationDeg, w.inclinationDeg, sun, 120);
                    const auto got = PredictShadow(w.declinationDeg, w.inclinationDeg, sun, 120);
                    ASSERT_EQ(got.has_value(), want.has_value())
                        << w.declinationDeg << " " << w.inclinationDeg << " h " << h;
                    if (want) {
                        const double scale =
                            1e-9 * std::max(1.0, std::abs(want->first) + std::abs(want->second));
                        EXPECT_NEAR(got->first, want->first, scale);
                        EXPECT_NEAR(got->second, want->second, scale);
                    }
                }
            }
        }
    }
}

// Walls of every declination, in both hemispheres, fitted from exact marks, free and with its
// inclination given.
TEST(WallFitTest, RecoversEveryWallFromExactReadings) {
    std::vector<std::pair<Wall, double>> cases;
    for (const double latitude : {48.0, -34.0}) {
        for (const double d : {-170.0, -120.0, -45.0, -5.0, 0.0, 30.0, 90.0, 135.0, 180.0}) {
            for (const double i : {90.0, 87.0, 93.0, 60.0, 20.0}) {
                cases.push_back({{d, i}, latitude});
            }
        }
    }
    // Where the start could fall in the wrong basin: faces looking north, almost horizontal,
    // facing up or overhanging far.
    cases.push_back({{179.9, 2}, 48});
    cases.push_back({{-179.9, 0}, -34});
    cases.push_back({{-178, 150}, 48});
    cases.push_back({{5, 160}, -34});
    for (const auto& [w, latitude] : cases) {
        // Shadows up to 40 nail lengths: every face of the table is lit on some day.
        const std::vector<WallObservation> marks = ExactDay(w, latitude, 40);
        ASSERT_GE(marks.size(), 3U)
            << w.declinationDeg << " " << w.inclinationDeg << " " << latitude;
        SCOPED_TRACE(testing::Message() << "D " << w.declinationDeg << " i " << w.inclinationDeg
                                        << " latitude " << latitude);
        const WallFit fit = FitWall(marks);
        ASSERT_EQ(fit.failure, WallFitFailure::None);
        EXPECT_NEAR(AngleDiffDeg(fit.declinationDeg, w.declinationDeg), 0, kExactDeg);
        EXPECT_NEAR(fit.inclinationDeg, w.inclinationDeg, kExactDeg);
        EXPECT_GT(fit.declinationDeg, -180);
        EXPECT_LE(fit.declinationDeg, 180);
        EXPECT_EQ(fit.used, static_cast<int>(marks.size()));
        EXPECT_LT(fit.rmsResidualMm, 1e-4);
        for (const ReadingFit& r : fit.readings) {
            EXPECT_EQ(r.status, ReadingStatus::Used);
        }
        const WallFit fixed = FitWall(marks, {w.inclinationDeg});
        ASSERT_EQ(fixed.failure, WallFitFailure::None);
        EXPECT_TRUE(fixed.inclinationFixed);
        EXPECT_EQ(fixed.inclinationSigmaDeg, 0);
        EXPECT_NEAR(AngleDiffDeg(fixed.declinationDeg, w.declinationDeg), 0, kExactDeg);
    }
}

// Marks read to 0.3 mm: the reported σ must describe the errors the fit really makes.
TEST(WallFitTest, UncertaintiesCoverTheTruthOfNoisyReadings) {
    std::mt19937 random(20260503);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::normal_distribution<double> noise(0.0, 0.3);
    constexpr int kTrials = 200;
    int covered = 0;
    double sumSquaredNormalised = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const double latitude = trial % 2 == 0 ? 48.0 : -34.0;
        Wall w;
        double declination = 0;
        std::vector<double> hours;
        // A random wall and day that give at least four hours of shadow.
        while (hours.size() < 2 || hours.back() - hours.front() < 60) {
            w = {uniform(random) * 360 - 180, 20 + uniform(random) * 90};
            declination = uniform(random) * 46 - 23;
            hours = LitHourAngles(w, latitude, declination, 1);
        }
        const double length = 100 + uniform(random) * 100;
        const int count = 8 + static_cast<int>(uniform(random) * 5);
        std::vector<WallObservation> marks;
        for (int k = 0; k < count; ++k) {
            const double h = hours.front() + (hours.back() - hours.front()) * k / (count - 1);
            WallObservation o = *Mark(w, Sun(latitude, declination, h), length);
            o.x += noise(random);
            o.y += noise(random);
            marks.push_back(o);
        }
        const WallFit fit = FitWall(marks);
        ASSERT_EQ(fit.failure, WallFitFailure::None) << trial;
        EXPECT_FALSE(fit.poorlyConditioned) << trial;
        const double dError = AngleDiffDeg(fit.declinationDeg, w.declinationDeg);
        const double iError = fit.inclinationDeg - w.inclinationDeg;
        if (std::abs(dError) <= 3 * fit.declinationSigmaDeg &&
            std::abs(iError) <= 3 * fit.inclinationSigmaDeg) {
            ++covered;
        }
        sumSquaredNormalised += std::pow(dError / fit.declinationSigmaDeg, 2) +
                                std::pow(iError / fit.inclinationSigmaDeg, 2);
    }
    EXPECT_GE(covered, kTrials * 95 / 100);
    // Nor overstated: errors over σ have a mean square near 1 (a little more with few readings).
    const double meanSquare = sumSquaredNormalised / (2 * kTrials);
    EXPECT_GT(meanSquare, 0.7);
    EXPECT_LT(meanSquare, 1.4);
}

// Among ten readings, and among four, where the bad one drags the fit of all so far that its
// own residual hardly stands out.
TEST(WallFitTest, FlagsAReadingTenMinutesOffAndRecoversTheWall) {
    const Wall w{-150, 87};
    const double latitude = 48;
    const double declination = 10;
    const std::vector<double> hours = LitHourAngles(w, latitude, declination, 1);
    ASSERT_GT(hours.back() - hours.front(), 40);
    for (const int count : {10, 4}) {
        SCOPED_TRACE(count);
        const int late = count / 2 - 1;
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 0.3);
        std::vector<WallObservation> marks;
        for (int k = 0; k < count; ++k) {
            const double h = hours.front() + (hours.back() - hours.front() - 5) * k / (count - 1);
            // Ten minutes of clock error: the mark was made with the sun 2.5° further on.
            const double shadowHour = k == late ? h + 2.5 : h;
            WallObservation o = *Mark(w, Sun(latitude, declination, shadowHour), 150);
            o.sun = Sun(latitude, declination, h);
            o.x += noise(random);
            o.y += noise(random);
            marks.push_back(o);
        }
        const WallFit fit = FitWall(marks);
        ASSERT_EQ(fit.failure, WallFitFailure::None);
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(fit.readings[k].status,
                      k == late ? ReadingStatus::Outlier : ReadingStatus::Used)
                << k;
        }
        EXPECT_EQ(fit.used, count - 1);
        EXPECT_NEAR(AngleDiffDeg(fit.declinationDeg, w.declinationDeg), 0, 0.1);
        EXPECT_NEAR(fit.inclinationDeg, w.inclinationDeg, 0.1);
        // The outlier is reported against the final fit: about the sun's 2.5° of motion.
        EXPECT_GT(fit.readings[late].residualDeg, 1.5);
        EXPECT_LT(fit.rmsResidualDeg, 0.3);
    }
}

// One mark on a vertical wall: the shadow's x alone gives the sun's azimuth from the face,
// x = L tan(A + D), A the sun's azimuth from the north, clockwise, and A + D within 90° of 180°
// when the sun lights the face.
TEST(WallFitTest, OneReadingOnAVerticalWallGivesTheDeclinationDirectly) {
    const struct {
        double declinationDeg;
        double hourAngleDeg;
    } cases[] = {{-120, 75}, {0, -20}, {45, -50}, {170, -100}, {-60, 10}};
    for (const auto& c : cases) {
        const SunVector sun = Sun(48, 20, c.hourAngleDeg);
        const auto mark = Mark({c.declinationDeg, 90}, sun, 150);
        ASSERT_TRUE(mark) << c.declinationDeg;
        const double azimuth = std::atan2(sun.east, sun.north) / kRad;
        const double direct = std::atan2(-mark->x, -mark->length) / kRad - azimuth;
        ASSERT_NEAR(AngleDiffDeg(direct, c.declinationDeg), 0, 1e-9); // the formula itself
        for (const WallFitOptions& options : {WallFitOptions{}, WallFitOptions{90.0}}) {
            const WallFit fit = FitWall({*mark}, options);
            ASSERT_EQ(fit.failure, WallFitFailure::None);
            EXPECT_TRUE(fit.inclinationFixed);
            EXPECT_EQ(fit.inclinationDeg, 90);
            EXPECT_NEAR(AngleDiffDeg(fit.declinationDeg, direct), 0, kExactDeg) << c.declinationDeg;
        }
    }
}

TEST(WallFitTest, RefusesReadingsTheSunCannotHaveMade) {
    const Wall w{-45, 90};
    std::vector<WallObservation> marks = ExactDay(w, 48);
    ASSERT_GE(marks.size(), 6U);
    const WallObservation copy = marks[2];
    // A mark noted at night, and one with a sun behind the wall (a wrong date or hour).
    marks.insert(marks.begin() + 1, {Sun(48, 20, 170), copy.x, copy.y, copy.length});
    marks.push_back({Sun(48, 20, -60), copy.x, copy.y, copy.length});
    ASSERT_FALSE(PredictShadow(w.declinationDeg, w.inclinationDeg, marks.back().sun, 150));
    const WallFit fit = FitWall(marks);
    ASSERT_EQ(fit.failure, WallFitFailure::None);
    EXPECT_EQ(fit.readings[1].status, ReadingStatus::SunBelowHorizon);
    EXPECT_EQ(fit.readings.back().status, ReadingStatus::SunBehindWall);
    EXPECT_EQ(fit.used, static_cast<int>(marks.size()) - 2);
    EXPECT_NEAR(AngleDiffDeg(fit.declinationDeg, w.declinationDeg), 0, kExactDeg);
    EXPECT_NEAR(fit.inclinationDeg, w.inclinationDeg, kExactDeg);

    const WallFit night = FitWall({{Sun(48, 20, 170), 1, 2, 150}, {Sun(48, -20, 180), 1, 2, 150}});
    EXPECT_EQ(night.failure, WallFitFailure::AllRefused);
    ASSERT_EQ(night.readings.size(), 2U);
    EXPECT_EQ(night.readings[0].status, ReadingStatus::SunBelowHorizon);
    EXPECT_EQ(night.readings[1].status, ReadingStatus::SunBelowHorizon);

    EXPECT_EQ(FitWall({}).failure, WallFitFailure::NoReadings);
}

// A crude board (a 40 mm nail, marks scattered by 3 mm) read four times in half an hour: the
// inclination is not known to a degree, and the fit says so; with the inclination given there is
// nothing left to doubt.
TEST(WallFitTest, SaysWhenTheReadingsBarelyTellTheInclination) {
    const Wall w{20, 90};
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<WallObservation> marks;
    for (double h = -60; h <= -52.5; h += 2.5) {
        WallObservation o = *Mark(w, Sun(48, 0, h), 40);
        o.x += noise(random);
        o.y += noise(random);
        marks.push_back(o);
    }
    const WallFit fit = FitWall(marks);
    ASSERT_EQ(fit.failure, WallFitFailure::None);
    EXPECT_GT(fit.inclinationSigmaDeg, 1);
    EXPECT_TRUE(fit.poorlyConditioned);
    const WallFit vertical = FitWall(marks, {90.0});
    ASSERT_EQ(vertical.failure, WallFitFailure::None);
    EXPECT_FALSE(vertical.poorlyConditioned);
}

TEST(WallFitTest, DeclinationFromTwoPointsOfAMap) {
    const struct {
        double lat1, lon1, lat2, lon2, declinationDeg;
    } cases[] = {
        {0, 0, 0, 0.001, 0},              // west to east: the face looks south
        {0, 0.001, 0, 0, 180},            // east to west: north, and +180 rather than -180
        {0.001, 0, 0, 0, -90},            // north to south: west
        {0, 0, 0.001, 0, 90},             // south to north: east
        {0, 179.9995, 0, -179.9995, 0},   // across the date line
        {-34, 18.4, -34.0005, 18.4, -90}, // a wall of the southern hemisphere facing west
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(WallDeclinationFromMap(c.lat1, c.lon1, c.lat2, c.lon2), c.declinationDeg, 1e-9)
            << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2;
    }
    // An oblique wall some 60 m long at 34 S: over that length the map is flat, the bearing
    // that of the east and north offsets (the meridians converge by less than 0.001 deg).
    const double east = 0.0006 * std::cos(-34 * kRad);
    const double north = -0.0005;
    EXPECT_NEAR(WallDeclinationFromMap(-34, 18.4, -34.0005, 18.4006),
                90 - std::atan2(east, north) / kRad, 1e-3);
}

} // namespace
} // namespace umbrak
