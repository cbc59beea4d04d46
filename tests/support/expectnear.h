// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

namespace umbrak::test {

// Checks |got - want| <= tol and shows both values to full extended precision.
// A tolerance of 0 asks for the exact value.
inline void ExpectNear(long double got, long double want, long double tol,
                       const std::string& what) {
    std::ostringstream msg;
    msg << std::setprecision(std::numeric_limits<long double>::max_digits10) << what << ": want "
        << want << ", got " << got << ", tol " << tol;
    EXPECT_LE(std::fabs(got - want), tol) << msg.str();
}

} // namespace umbrak::test
