// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallfit.h"

#include "astro/trigo.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace umbrak {
namespace {

using Eigen::Vector3d;

// While fitting, a trial wall may turn its back on the sun of a reading; its shadow is then
// computed as if the sun grazed the face at this sine, so that the solver sees a large but finite
// residual and turns back instead of stepping into infinities.
constexpr double kGrazingSine = 1e-3;
// Readings whose sun directions are this close to parallel (ratio of the second singular value
// to the first) leave the closed-form start undetermined: a grid search replaces it.
constexpr double kParallelRatio = 1e-6;
constexpr double kGridStepDeg = 5.0;
// The inclination a lone reading is fitted with: one mark cannot tell how the wall leans.
constexpr double kVerticalDeg = 90.0;
// The median absolute residual times this is the normal law's σ.
constexpr double kMedianToSigma = 1.4826;
// Exact or nearly exact readings would otherwise flag each other over rounding.
constexpr double kRobustSigmaFloorDeg = 0.05;
constexpr double kOutlierSigmas = 3.0;
constexpr double kLeftOutSigmas = 5.0;
constexpr double kPoorInclinationSigmaDeg = 1.0;

struct Frame {
    Vector3d x;
    Vector3d y;
    Vector3d n;
};

Frame WallFrame(double declinationRad, double inclinationRad) {
    const double sd = std::sin(declinationRad);
    const double cd = std::cos(declinationRad);
    const double si = std::sin(inclinationRad);
    const double ci = std::cos(inclinationRad);
    Frame f;
    f.n = Vector3d(sd * si, -cd * si, ci);
    f.x = Vector3d(cd, sd, 0.0);
    f.y = f.n.cross(f.x);
    return f;
}

// Into (−180, 180].
double WrapDeg(double angle) {
    const double wrapped = std::remainder(angle, 360.0);
    return wrapped <= -180.0 ? wrapped + 360.0 : wrapped;
}

Vector3d ToVector(const SunVector& sun) {
    return {sun.east, sun.north, sun.up};
}

// An observation ready for the fit: the sun as a unit vector and the direction from the mark to
// the nail's tip in board axes (x, y, out of the face), the direction the mark says the sun had.
struct Reading {
    Vector3d sun;
    Vector3d implied;
    double x = 0;
    double y = 0;
    double length = 0;
};

Reading Prepare(const WallObservation& o) {
    Reading r;
    r.sun = ToVector(o.sun);
    const double norm = r.sun.norm();
    if (norm > 0) {
        r.sun /= norm;
    }
    r.implied = Vector3d(-o.x, -o.y, o.length);
    const double impliedNorm = r.implied.norm();
    if (impliedNorm > 0) {
        r.implied /= impliedNorm;
    }
    r.x = o.x;
    r.y = o.y;
    r.length = o.length;
    return r;
}

// The unknowns: the declination, and the inclination unless it is fixed; radians.
struct Model {
    std::optional<double> fixedInclinationRad;
    int Unknowns() const { return fixedInclinationRad ? 1 : 2; }
    Frame FrameOf(const Eigen::VectorXd& p) const {
        return WallFrame(p(0), fixedInclinationRad ? *fixedInclinationRad : p(1));
    }
};

// The solver's functor: measured − predicted x and y of every reading in the fit.
struct BoardResiduals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const std::vector<Reading>* readings = nullptr;
    Model model;

    int inputs() const { return model.Unknowns(); }
    int values() const { return 2 * static_cast<int>(readings->size()); }

    int operator()(const Eigen::VectorXd& p, Eigen::VectorXd& residuals) const {
        const Frame f = model.FrameOf(p);
        Eigen::Index k = 0;
        for (const Reading& r : *readings) {
            const double facing = std::max(r.sun.dot(f.n), kGrazingSine);
            const double scale = -r.length / facing;
            residuals(k++) = r.x - scale * r.sun.dot(f.x);
            residuals(k++) = r.y - scale * r.sun.dot(f.y);
        }
        return 0;
    }
};

using Differentiated = Eigen::NumericalDiff<BoardResiduals, Eigen::Central>;

// Twice the sum over the readings of 1 − cos(angle between the sun and its implied direction
// turned into the world by the wall's frame): what the closed-form start minimises.
double Misalignment(const std::vector<Reading>& readings, const Frame& f) {
    double sum = 0;
    for (const Reading& r : readings) {
        const Vector3d world = r.implied.x() * f.x + r.implied.y() * f.y + r.implied.z() * f.n;
        sum += 2.0 - 2.0 * world.dot(r.sun);
    }
    return sum;
}

// The rotation taking the implied directions (board axes) onto the suns (world axes) best, in
// closed form (Kabsch): its first column is the board's x, its third the face's normal. The level
// board is not imposed here; the solver does that. None when the suns are all but parallel.
std::optional<Eigen::Vector2d> ClosedFormStart(const std::vector<Reading>& readings) {
    if (readings.size() < 2) {
        return std::nullopt;
    }
    Eigen::Matrix3d h = Eigen::Matrix3d::Zero();
    for (const Reading& r : readings) {
        h += r.implied * r.sun.transpose();
    }
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(h, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Vector3d& singular = svd.singularValues();
    if (!(singular(1) > kParallelRatio * singular(0))) {
        return std::nullopt;
    }
    const Eigen::Matrix3d& u = svd.matrixU();
    const Eigen::Matrix3d& v = svd.matrixV();
    // A reflection would fit mirrored readings; the last axis turns it into a rotation.
    const double handedness = (v * u.transpose()).determinant() < 0 ? -1.0 : 1.0;
    const Eigen::Matrix3d rotation =
        v * Vector3d(1.0, 1.0, handedness).asDiagonal() * u.transpose();
    const Vector3d x = rotation.col(0);
    const Vector3d n = rotation.col(2);
    const double declination = std::atan2(x.y(), x.x());
    const Vector3d facing(std::sin(declination), -std::cos(declination), 0.0);
    return Eigen::Vector2d(declination, std::atan2(n.dot(facing), n.z()));
}

// The best wall of a 5° grid (the inclination fixed or not), when the closed form cannot say.
Eigen::Vector2d GridStart(const std::vector<Reading>& readings, const Model& model) {
    Eigen::Vector2d best(0.0, 0.0);
    double bestCost = std::numeric_limits<double>::infinity();
    const int inclinationSteps =
        model.fixedInclinationRad ? 1 : static_cast<int>(180 / kGridStepDeg) + 1;
    for (int d = 0; d * kGridStepDeg < 360.0; ++d) {
        for (int i = 0; i < inclinationSteps; ++i) {
            const double declination = (d * kGridStepDeg - 180.0) * kRadPerDeg;
            const double inclination = model.fixedInclinationRad ? *model.fixedInclinationRad
                                                                 : i * kGridStepDeg * kRadPerDeg;
            const double cost = Misalignment(readings, WallFrame(declination, inclination));
            if (cost < bestCost) {
                bestCost = cost;
                best = Eigen::Vector2d(declination, inclination);
            }
        }
    }
    return best;
}

struct Solution {
    double declinationRad = 0;
    double inclinationRad = 0;
    double declinationSigmaRad = 0;
    double inclinationSigmaRad = 0;
};

bool Converged(Eigen::LevenbergMarquardtSpace::Status status) {
    using namespace Eigen::LevenbergMarquardtSpace;
    return status != ImproperInputParameters && status != TooManyFunctionEvaluation &&
           status != UserAsked;
}

// σ of the unknowns: the covariance s² (JᵀJ)⁻¹, s² the residuals' sum of squares per degree of
// freedom; none to spare gives 0, a singular JᵀJ an infinite σ.
Eigen::VectorXd Sigmas(const Differentiated& f, const Eigen::VectorXd& p) {
    Eigen::VectorXd residuals(f.values());
    f(p, residuals);
    Eigen::MatrixXd jacobian(f.values(), f.inputs());
    f.df(p, jacobian);
    const int freedom = f.values() - f.inputs();
    if (freedom <= 0) {
        return Eigen::VectorXd::Zero(f.inputs());
    }
    const double variance = residuals.squaredNorm() / freedom;
    const Eigen::FullPivLU<Eigen::MatrixXd> normal(jacobian.transpose() * jacobian);
    if (!normal.isInvertible()) {
        return Eigen::VectorXd::Constant(f.inputs(), std::numeric_limits<double>::infinity());
    }
    return (variance * normal.inverse().diagonal()).cwiseSqrt();
}

std::optional<Solution> Solve(const std::vector<Reading>& readings, const Model& model) {
    Eigen::Vector2d start;
    if (const auto closed = ClosedFormStart(readings)) {
        start = *closed;
    } else {
        start = GridStart(readings, model);
    }
    Eigen::VectorXd p = start.head(model.Unknowns());
    Differentiated f(BoardResiduals{&readings, model});
    Eigen::LevenbergMarquardt<Differentiated> solver(f);
    if (!Converged(solver.minimize(p)) || !p.allFinite()) {
        return std::nullopt;
    }
    Solution s;
    s.declinationRad = p(0);
    if (model.fixedInclinationRad) {
        s.inclinationRad = *model.fixedInclinationRad;
    } else {
        // A face leaning past the horizontal is another board orientation, not this one: the
        // nearest wall this board can be on is the horizontal plane.
        s.inclinationRad =
            std::clamp(std::remainder(p(1), 2 * std::numbers::pi), 0.0, std::numbers::pi);
        p(1) = s.inclinationRad;
    }
    const Eigen::VectorXd sigmas = Sigmas(f, p);
    s.declinationSigmaRad = sigmas(0);
    s.inclinationSigmaRad = model.fixedInclinationRad ? 0.0 : sigmas(1);
    return s;
}

// The angle between the sun and the direction from the mark to the nail's tip on the wall, in
// degrees.
double AngularResidualDeg(const Reading& r, const Frame& f) {
    const Vector3d toTip = -r.x * f.x - r.y * f.y + r.length * f.n;
    return std::atan2(toTip.cross(r.sun).norm(), toTip.dot(r.sun)) * kDegPerRad;
}

class Fitter {
public:
    Fitter(const std::vector<WallObservation>& observations, WallFit& fit) : fit_(fit) {
        readings_.reserve(observations.size());
        for (const WallObservation& o : observations) {
            readings_.push_back(Prepare(o));
        }
    }

    // Refuses the readings of a sun at or below the horizon; false when none is left.
    bool RefuseSunsBelowHorizon() {
        for (std::size_t k = 0; k < readings_.size(); ++k) {
            if (!(readings_[k].sun.z() > 0)) {
                fit_.readings[k].status = ReadingStatus::SunBelowHorizon;
            } else {
                ++fitted_;
            }
        }
        return fitted_ > 0;
    }

    void SetModel(const WallFitOptions& options) {
        std::optional<double> fixedDeg = options.fixedInclinationDeg;
        if (!fixedDeg && fitted_ == 1) {
            fixedDeg = kVerticalDeg;
        }
        if (fixedDeg) {
            model_.fixedInclinationRad = *fixedDeg * kRadPerDeg;
        }
    }

    // Fits the readings in use, then refits without those whose sun is behind the fitted wall
    // until there are none.
    WallFitFailure SolveInFront() {
        for (;;) {
            const std::vector<Reading> used = Used();
            if (used.empty()) {
                return WallFitFailure::AllRefused;
            }
            const std::optional<Solution> solved = Solve(used, model_);
            if (!solved) {
                return WallFitFailure::NotConverged;
            }
            solution_ = *solved;
            const Frame f = WallFrame(solution_.declinationRad, solution_.inclinationRad);
            bool refused = false;
            for (std::size_t k = 0; k < readings_.size(); ++k) {
                if (fit_.readings[k].status == ReadingStatus::Used &&
                    !(readings_[k].sun.dot(f.n) > 0)) {
                    fit_.readings[k].status = ReadingStatus::SunBehindWall;
                    refused = true;
                }
            }
            if (!refused) {
                return WallFitFailure::None;
            }
        }
    }

    // Leaves out the reading farthest from the fit while it lies beyond 3 robust σ of the
    // others, one at a time: a large outlier drags the fit and makes good readings look bad too.
    WallFitFailure RejectOutliers() {
        const int minimumUsed = std::max(2, model_.Unknowns());
        int flagged = 0;
        for (;;) {
            const std::vector<std::size_t> used = UsedIndices();
            if (static_cast<int>(used.size()) - 1 < minimumUsed || 2 * (flagged + 1) > fitted_) {
                return WallFitFailure::None;
            }
            const Frame f = WallFrame(solution_.declinationRad, solution_.inclinationRad);
            std::vector<double> residuals;
            residuals.reserve(used.size());
            for (const std::size_t k : used) {
                residuals.push_back(AngularResidualDeg(readings_[k], f));
            }
            std::size_t worst = 0;
            for (std::size_t k = 1; k < residuals.size(); ++k) {
                if (residuals[k] > residuals[worst]) {
                    worst = k;
                }
            }
            if (!(residuals[worst] > kOutlierSigmas * RobustSigmaDeg(residuals)) &&
                !FarFromTheOthers(used, worst)) {
                return WallFitFailure::None;
            }
            fit_.readings[used[worst]].status = ReadingStatus::Outlier;
            ++flagged;
            if (const WallFitFailure failure = SolveInFront(); failure != WallFitFailure::None) {
                return failure;
            }
        }
    }

    void Report(const WallFitOptions& options) {
        fit_.declinationDeg = WrapDeg(solution_.declinationRad * kDegPerRad);
        fit_.inclinationDeg = model_.fixedInclinationRad
                                  ? options.fixedInclinationDeg.value_or(kVerticalDeg)
                                  : solution_.inclinationRad * kDegPerRad;
        fit_.declinationSigmaDeg = solution_.declinationSigmaRad * kDegPerRad;
        fit_.inclinationSigmaDeg = solution_.inclinationSigmaRad * kDegPerRad;
        fit_.inclinationFixed = model_.fixedInclinationRad.has_value();
        fit_.poorlyConditioned =
            !fit_.inclinationFixed && !(fit_.inclinationSigmaDeg <= kPoorInclinationSigmaDeg);
        const Frame f = WallFrame(solution_.declinationRad, solution_.inclinationRad);
        double sumDeg = 0;
        double sumMm = 0;
        for (std::size_t k = 0; k < readings_.size(); ++k) {
            ReadingFit& out = fit_.readings[k];
            if (out.status == ReadingStatus::SunBelowHorizon) {
                continue;
            }
            ReportReading(readings_[k], f, out);
            if (out.status == ReadingStatus::Used) {
                ++fit_.used;
                sumDeg += out.residualDeg * out.residualDeg;
                sumMm += out.residualMm * out.residualMm;
            }
        }
        fit_.rmsResidualDeg = std::sqrt(sumDeg / fit_.used);
        fit_.rmsResidualMm = std::sqrt(sumMm / fit_.used);
    }

private:
    // Whether the reading used[worst] lies beyond 3 robust σ of the others once the wall is
    // fitted to them alone: with few readings, a bad one drags the fit of all so far that it
    // looks no worse than the rest.
    bool FarFromTheOthers(const std::vector<std::size_t>& used, std::size_t worst) const {
        std::vector<std::size_t> others;
        std::vector<Reading> otherReadings;
        for (std::size_t k = 0; k < used.size(); ++k) {
            if (k != worst) {
                others.push_back(used[k]);
                otherReadings.push_back(readings_[used[k]]);
            }
        }
        const std::optional<Solution> without = Solve(otherReadings, model_);
        if (!without) {
            return false;
        }
        const Frame f = WallFrame(without->declinationRad, without->inclinationRad);
        std::vector<double> residuals;
        residuals.reserve(others.size());
        for (const std::size_t k : others) {
            residuals.push_back(AngularResidualDeg(readings_[k], f));
        }
        return AngularResidualDeg(readings_[used[worst]], f) >
               kLeftOutSigmas * RobustSigmaDeg(residuals);
    }

    static double RobustSigmaDeg(std::vector<double> residuals) {
        const auto middle = residuals.begin() + static_cast<std::ptrdiff_t>(residuals.size() / 2);
        std::nth_element(residuals.begin(), middle, residuals.end());
        double median = *middle;
        if (residuals.size() % 2 == 0) {
            median = (median + *std::max_element(residuals.begin(), middle)) / 2;
        }
        return std::max(kRobustSigmaFloorDeg, kMedianToSigma * median);
    }

    static void ReportReading(const Reading& r, const Frame& f, ReadingFit& out) {
        out.residualDeg = AngularResidualDeg(r, f);
        const double facing = r.sun.dot(f.n);
        if (!(facing > 0)) {
            return;
        }
        out.dx = r.x + r.length * r.sun.dot(f.x) / facing;
        out.dy = r.y + r.length * r.sun.dot(f.y) / facing;
        out.residualMm = std::hypot(out.dx, out.dy);
    }

    std::vector<std::size_t> UsedIndices() const {
        std::vector<std::size_t> used;
        for (std::size_t k = 0; k < readings_.size(); ++k) {
            if (fit_.readings[k].status == ReadingStatus::Used) {
                used.push_back(k);
            }
        }
        return used;
    }

    std::vector<Reading> Used() const {
        std::vector<Reading> used;
        for (const std::size_t k : UsedIndices()) {
            used.push_back(readings_[k]);
        }
        return used;
    }

    WallFit& fit_;
    std::vector<Reading> readings_;
    int fitted_ = 0; // readings not refused before fitting
    Model model_;
    Solution solution_;
};

} // namespace

WallFit FitWall(const std::vector<WallObservation>& observations, const WallFitOptions& options) {
    WallFit fit;
    fit.readings.resize(observations.size());
    if (observations.empty()) {
        fit.failure = WallFitFailure::NoReadings;
        return fit;
    }
    Fitter fitter(observations, fit);
    if (!fitter.RefuseSunsBelowHorizon()) {
        fit.failure = WallFitFailure::AllRefused;
        return fit;
    }
    fitter.SetModel(options);
    fit.failure = fitter.SolveInFront();
    if (fit.failure == WallFitFailure::None) {
        fit.failure = fitter.RejectOutliers();
    }
    if (fit.failure == WallFitFailure::None) {
        fitter.Report(options);
    }
    return fit;
}

std::optional<std::pair<double, double>> PredictShadow(double declinationDeg, double inclinationDeg,
                                                       const SunVector& sun, double length) {
    const Frame f = WallFrame(declinationDeg * kRadPerDeg, inclinationDeg * kRadPerDeg);
    const Vector3d s = ToVector(sun);
    const double facing = s.dot(f.n);
    if (!(s.z() > 0) || !(facing > 0)) {
        return std::nullopt;
    }
    return std::pair{-length * s.dot(f.x) / facing, -length * s.dot(f.y) / facing};
}

double WallDeclinationFromMap(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
    const double phi1 = lat1Deg * kRadPerDeg;
    const double phi2 = lat2Deg * kRadPerDeg;
    const double dLambda = (lon2Deg - lon1Deg) * kRadPerDeg;
    // Initial bearing from 1 to 2, from the north, clockwise.
    const double bearingDeg = std::atan2(std::sin(dLambda) * std::cos(phi2),
                                         std::cos(phi1) * std::sin(phi2) -
                                             std::sin(phi1) * std::cos(phi2) * std::cos(dLambda)) *
                              kDegPerRad;
    // Facing the wall with 2 on the right, one looks along bearing − 90°, so the face looks
    // along A = bearing + 90°; the normal's azimuth is 180° − D in this program's convention.
    return WrapDeg(90.0 - bearingDeg);
}

} // namespace umbrak
