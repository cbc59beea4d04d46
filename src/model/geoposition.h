// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace umbrak {

// Where the dial stands, as the position dialog edits it: a point picked on a plate carrée
// world map, and an angle typed as degrees, minutes and seconds.

// The largest latitude and longitude, north or south, west or east. They are also the edges of
// the world map: longitude 180° west at the left edge, 0 at the centre, 180° east at the right
// edge; latitude 90° north at the top edge, 0 in the middle, 90° south at the bottom edge.
inline constexpr int kLatitudeLimitDeg = 90;
inline constexpr int kLongitudeLimitDeg = 180;

// What a pick on the map gives the dialog.
struct MapPick {
    // Whole degrees, north positive and west positive, not limited: a point dragged beyond the
    // map's edges gives more than 90 or 180.
    int latitude = 0;
    int longitude = 0;
    // The whole-hour offset of the meridian's time zone from Greenwich time, east positive.
    int timeZoneHours = 0;

    bool North() const { return latitude >= 0; }
    bool West() const { return longitude >= 0; }
    // The magnitudes the degree boxes show: at most 90 and 180.
    int LatitudeDegrees() const;
    int LongitudeDegrees() const;
};

// The point (x, y), in pixels from the top left corner of a map drawn over width × height
// pixels (both positive). Degrees are rounded to the nearest whole number, halves to even,
// computed exactly from the pixel numbers so that a half is recognised as one.
MapPick PickOnMap(int x, int y, int width, int height);

// An angle typed as degrees (any real), minutes and seconds, in decimal degrees: the sum is
// brought within 0..limit, then negated for the negative hemisphere (south, east).
double AngleFromDms(double degrees, int minutes, int seconds, double limit, bool negative);

} // namespace umbrak
