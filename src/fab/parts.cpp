// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/trigo.h"
#include "fab/geometry3.h"
#include "fab/partbuilders.h"
#include "model/dialkind.h"
#include "trace/geometry.h"

namespace umbrak {
namespace {

constexpr double kTenths = 10.0;
// Below this the earth's axis counts as parallel to the face, as the trace takes it.
constexpr double kAxisParallel = 0.0001;
// A sun higher than this is taken as this high: no rod casts a shadow from a zenith sun.
constexpr double kHighestSunDeg = 85.0;

} // namespace

DialFrame DialFrameOf(const Sundial& dial, double sunAzimuth) {
    const DialKind& kind = DialKindOf(dial.DialType);
    double d = Radians(dial.Declination.Value());
    double i = Radians(dial.Inclination.Value());
    if (kind.drawing == DialDrawing::Analemmatic) {
        // Level, the minor axis along the meridian towards the elevated pole.
        d = dial.Latitude.Value() < 0 ? Radians(180) : 0;
        i = 0;
    } else if (kind.wires) {
        i = Radians(90);
    } else if (kind.cylinder) {
        d = sunAzimuth;
        i = Radians(90);
    }
    const double sd = std::sin(d);
    const double cd = std::cos(d);
    const double si = std::sin(i);
    const double ci = std::cos(i);
    return {{-sd, cd, 0}, {-cd * ci, -sd * ci, si}, {cd * si, sd * si, ci}};
}

Vec3 SunInHorizon(const Sundial& dial, double ha, double delta) {
    const double phi = Radians(dial.Latitude.Value());
    return {std::cos(delta) * std::cos(ha) * std::sin(phi) - std::sin(delta) * std::cos(phi),
            std::cos(delta) * std::sin(ha),
            std::cos(delta) * std::cos(ha) * std::cos(phi) + std::sin(delta) * std::sin(phi)};
}

PolarStyle PolarStyleOf(const Sundial& dial) {
    PolarStyle style;
    style.foot = {dial.StyleFootX / kTenths, dial.StyleFootY / kTenths};
    style.length = dial.StyleLength / kTenths;
    style.tip = {style.foot.x, style.foot.y, style.length};
    const DialFrame frame = DialFrameOf(dial);
    const double phi = Radians(dial.Latitude.Value());
    const Vec3 earthAxis{-std::cos(phi), 0, std::sin(phi)}; // to the north celestial pole
    Vec3 axis{Dot(earthAxis, frame.x), Dot(earthAxis, frame.y), Dot(earthAxis, frame.z)};
    style.hasPole = std::fabs(axis.z) >= kAxisParallel;
    if (style.hasPole && axis.z > 0) {
        axis = -1.0 * axis; // from the tip down to the face
    }
    style.axis = axis;
    const Vec2 across{axis.x, axis.y};
    const double reach = Length(across);
    if (reach > std::numeric_limits<double>::epsilon()) {
        style.substyle = (1 / reach) * across;
    }
    style.heightDeg = std::asin(std::min(1.0, std::fabs(axis.z))) * kDegPerRad;
    if (style.hasPole) {
        const double u = -style.length / axis.z;
        style.pole = {style.foot.x + u * axis.x, style.foot.y + u * axis.y};
    }
    return style;
}

double AnalemmaticRodHeight(const Sundial& dial) {
    // Seen from the elevated pole's hemisphere, for suns every half degree of declination
    // (solstices included) and every degree of hour angle: the rod on the minor axis, the hour
    // point on the ellipse, and the height whose shadow spans the distance between them.
    const HourEllipse e = AnalemmaticEllipse(dial);
    const double phi = std::fabs(Radians(dial.Latitude.Value()));
    const double obliquity = ObliquityRadians();
    const double highest = std::tan(Radians(kHighestSunDeg));
    double height = 0;
    constexpr int kSteps = 94; // half a degree, both solstices included
    for (int step = 0; step <= kSteps; ++step) {
        const double delta = obliquity * (2.0 * step / kSteps - 1);
        const double rod = GnomonPosition(delta, e, std::cos(phi)) / kTenths;
        for (int degree = -180; degree <= 180; ++degree) {
            const double ha = Radians(degree);
            const double sinAltitude =
                std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(ha);
            if (sinAltitude <= 0) {
                continue;
            }
            const double tanAltitude =
                std::min(highest, sinAltitude / std::sqrt(1 - sinAltitude * sinAltitude));
            const Vec2 spot{e.a / kTenths * std::sin(ha), e.b / kTenths * std::cos(ha)};
            height = std::max(height, Length(spot - Vec2{0, rod}) * tanAltitude);
        }
    }
    return std::ceil(height);
}

Vec3 GnomonShiftOn(const Sundial& dial, int day, const SunTableArray& sunTable) {
    const DialKind& kind = DialKindOf(dial.DialType);
    day = std::clamp(day, 1, kDaysInYear);
    if (kind.drawing == DialDrawing::Analemmatic) {
        const double phi = std::fabs(Radians(dial.Latitude.Value()));
        int y = GnomonPosition(sunTable[day].declination, AnalemmaticEllipse(dial), std::cos(phi));
        if (dial.Latitude.Value() < 0) {
            y = -y;
        }
        return {0, y / kTenths, 0};
    }
    if (kind.cylinder) {
        return {AltitudeDayX(dial, day) - AltitudeDayX(dial, 1), 0, 0};
    }
    return {};
}

GnomonParts MakeGnomonParts(const Sundial& dial, const FabOptions& options) {
    const DialKind& kind = DialKindOf(dial.DialType);
    if (kind.hasPole) {
        return StylePlateParts(dial, options);
    }
    if (kind.wires) {
        return BifilarParts(dial, options);
    }
    if (kind.drawing == DialDrawing::Analemmatic) {
        return AnalemmaticParts(dial, options);
    }
    if (kind.cylinder) {
        return AltitudeParts(dial, options);
    }
    GnomonParts none;
    none.notes.push_back(options.english ? "This kind of dial has no gnomon to make."
                                         : "Ce type de cadran n'a pas de gnomon à fabriquer.");
    return none;
}

} // namespace umbrak
