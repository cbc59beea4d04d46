// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/basicsurface.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace umbrak {

void Mapping::SetMode(MapMode mode) {
    mode_ = mode;
    if (mode == MapMode::Isotropic) {
        // A fresh isotropic mapping starts from one logical unit per pixel, y downwards.
        windowExt_ = {1, 1};
        viewportExt_ = {1, 1};
    }
}

void Mapping::SetWindowExt(int cx, int cy) {
    if (mode_ != MapMode::Isotropic || cx == 0 || cy == 0) {
        return; // the fixed modes keep their own extents
    }
    windowExt_ = {cx, cy};
    FixIsotropic();
}

void Mapping::SetViewportExt(int cx, int cy) {
    if (mode_ != MapMode::Isotropic || cx == 0 || cy == 0) {
        return;
    }
    viewportExt_ = {cx, cy};
    FixIsotropic();
}

// Shrinks the viewport extent of the axis with the larger scale until both scales are equal,
// keeping its sign and never letting it reach 0; pixels are taken as square.
void Mapping::FixIsotropic() {
    const double scaleX = std::fabs(static_cast<double>(viewportExt_.cx) / windowExt_.cx);
    const double scaleY = std::fabs(static_cast<double>(viewportExt_.cy) / windowExt_.cy);
    if (scaleX > scaleY) {
        const int sign = viewportExt_.cx >= 0 ? 1 : -1;
        const int cx = static_cast<int>(std::floor(viewportExt_.cx * scaleY / scaleX + 0.5));
        viewportExt_.cx = cx != 0 ? cx : sign;
    } else if (scaleY > scaleX) {
        const int sign = viewportExt_.cy >= 0 ? 1 : -1;
        const int cy = static_cast<int>(std::floor(viewportExt_.cy * scaleX / scaleY + 0.5));
        viewportExt_.cy = cy != 0 ? cy : sign;
    }
}

double Mapping::ScaleX() const {
    switch (mode_) {
    case MapMode::Text:
        return 1.0;
    case MapMode::LoMetric:
        return pixelsPerMmX_ / 10.0;
    case MapMode::Isotropic:
        break;
    }
    return static_cast<double>(viewportExt_.cx) / windowExt_.cx;
}

double Mapping::ScaleY() const {
    switch (mode_) {
    case MapMode::Text:
        return 1.0;
    case MapMode::LoMetric:
        return -pixelsPerMmY_ / 10.0;
    case MapMode::Isotropic:
        break;
    }
    return static_cast<double>(viewportExt_.cy) / windowExt_.cy;
}

Point Mapping::ToDevice(Point logical) const {
    return {static_cast<int>(std::lround(DeviceX(logical.x))),
            static_cast<int>(std::lround(DeviceY(logical.y)))};
}

Point Mapping::ToLogical(Point device) const {
    const double x = (device.x - viewportOrg_.x) / ScaleX() + windowOrg_.x;
    const double y = (device.y - viewportOrg_.y) / ScaleY() + windowOrg_.y;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

Size NullSurface::TextExtent(const std::string& text) const {
    // INT_MIN has no positive counterpart in an int; such a font is as tall as the largest.
    const int lfHeight = GetFont().lfHeight;
    const int height = lfHeight == INT_MIN ? INT_MAX : std::abs(lfHeight);
    std::size_t characters = 0;
    for (unsigned char c : text) {
        characters += (c & 0xC0) != 0x80; // count UTF-8 lead bytes only
    }
    return {static_cast<int>(characters * height * 6 / 10), height};
}

} // namespace umbrak
