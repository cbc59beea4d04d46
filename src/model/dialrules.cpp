// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialrules.h"

#include <cmath>

namespace umbrak {

bool HoursFromSunriseExist(long double latitudeDeg) {
    return std::fabs(latitudeDeg) < kPolarCircleLatitudeDeg;
}

} // namespace umbrak
