// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialrules.h"

#include <cmath>

namespace umbrak {
namespace {

// Heights are in tenths of a millimetre and the fields in millimetres: a tenth of the height
// is height div 100, a fifth height div 50.
constexpr int kTenthOfHeightDivisor = 100;
constexpr int kFifthOfHeightDivisor = 50;

} // namespace

bool HoursFromSunriseExist(long double latitudeDeg) {
    return std::fabs(latitudeDeg) < kPolarCircleLatitudeDeg;
}

AutomaticStyleMm AutomaticStyle(int heightTenths) {
    return {heightTenths / kTenthOfHeightDivisor, 0, heightTenths / kFifthOfHeightDivisor};
}

AutomaticWiresMm AutomaticWires(int heightTenths) {
    const int horizontal = heightTenths / kTenthOfHeightDivisor;
    return {horizontal, horizontal * 6 / 5, 0, heightTenths / kFifthOfHeightDivisor};
}

} // namespace umbrak
