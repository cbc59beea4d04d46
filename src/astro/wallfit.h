// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace umbrak {

// The wall's frame, in east, north, up axes, for a declination D (from the south, positive
// toward the east: 90 faces east, ±180 faces north) and an inclination i (90 vertical, 0 a
// horizontal plane facing up, above 90 a face that overhangs):
//   face's outward normal  N = ( sinD·sin i, −cosD·sin i, cos i )
//   board's x (right as one faces the wall, level)  X = ( cosD, sinD, 0 )
//   board's y (up the face along its steepest slope)  Y = N × X
// the same axes as the dial drawing's projection of the sun.

// A unit vector toward the sun, east, north, up.
struct SunVector {
    double east = 0;
    double north = 0;
    double up = 0;
};

// A mark of the nail's shadow tip: the sun when it was made, its offsets on the board from the
// nail's foot (x right, y up the board) and the nail's length from the board to its tip, in mm
// (finite, the length above 0, as the readings reader guarantees).
struct WallObservation {
    SunVector sun;
    double x = 0;
    double y = 0;
    double length = 0;
};

enum class ReadingStatus {
    Used,
    Outlier,         // too far from the fit of the others, left out of it
    SunBelowHorizon, // refused before fitting
    SunBehindWall,   // the sun lights the fitted wall from behind: the mark cannot be right
};

struct ReadingFit {
    ReadingStatus status = ReadingStatus::Used;
    // Measured − predicted on the board, mm; 0 when the fitted wall predicts no shadow.
    double dx = 0;
    double dy = 0;
    double residualMm = 0; // hypot(dx, dy)
    // Angle between the sun and the direction from the mark to the nail's tip on the fitted
    // wall, degrees: what a clock error or a misread mark costs, whatever the nail's length.
    double residualDeg = 0;
};

struct WallFitOptions {
    // Fits the declination alone, the wall taken at this inclination (90 for a vertical wall).
    std::optional<double> fixedInclinationDeg;
};

enum class WallFitFailure {
    None,
    NoReadings,   // no observation at all
    AllRefused,   // every reading was refused (sun below the horizon or behind the wall)
    NotConverged, // the least-squares solver gave up
};

struct WallFit {
    WallFitFailure failure = WallFitFailure::None;
    double declinationDeg = 0; // in (−180, 180]
    double inclinationDeg = 0; // in [0, 180]
    // 1σ, the solver's covariance scaled by the residuals: 0 when there are no more residuals
    // than unknowns, infinite when the readings cannot tell the unknown at all.
    double declinationSigmaDeg = 0;
    double inclinationSigmaDeg = 0; // 0 when the inclination is fixed
    bool inclinationFixed = false;
    int used = 0;
    double rmsResidualDeg = 0; // over the readings used
    double rmsResidualMm = 0;
    // The inclination's σ is above 1°: too few readings, or too scattered for the nail's length,
    // to tell how the wall leans.
    bool poorlyConditioned = false;
    std::vector<ReadingFit> readings; // one per observation, in their order
};

// Fits the wall's declination and inclination to the marks by least squares on the board
// (Levenberg–Marquardt), the start found in closed form from the directions the marks imply.
// Readings with the sun at or below the horizon are refused first; with a single reading left and
// no fixed inclination, the wall is taken as vertical. Readings with the sun behind the fitted
// wall, then readings too far from the others (3 robust σ of the angular residuals, at most half
// of them, one at a time), are left out and the wall refitted.
WallFit FitWall(const std::vector<WallObservation>& observations,
                const WallFitOptions& options = {});

// Where the shadow of the nail's tip falls on the board (x, y from the nail's foot, mm) for a
// nail of `length` mm on a wall of the given declination and inclination (degrees); none when the
// sun is at or below the horizon or does not light the face.
std::optional<std::pair<double, double>> PredictShadow(double declinationDeg, double inclinationDeg,
                                                       const SunVector& sun, double length);

// The declination of a wall from two points along its foot read on a map (degrees, longitudes
// positive east), point 1 on the left and point 2 on the right of someone facing the wall: the
// face looks 90° clockwise from the initial great-circle bearing from 1 to 2. The sphere is
// enough: over a wall's length it and the ellipsoid differ by far less than a map is read.
// In (−180, 180].
double WallDeclinationFromMap(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

} // namespace umbrak
