// SPDX-License-Identifier: GPL-3.0-or-later
// Small metafile pictures made with libUEMF's record builders, for the tests that read
// metafiles: a 100 × 50 picture whose left half is red and right half blue, as an enhanced
// metafile and as a Windows metafile with a placeable header.
#pragma once

#include <uemf.h>
#include <uwmf.h>

#include <string>

namespace umbrak::test {

inline constexpr int kMetafileWidth = 100; // logical units (pixels of the reference device)
inline constexpr int kMetafileHeight = 50;

// The two halves' colours, as the tests look for them.
inline constexpr unsigned kMetafileLeftRgb = 0xff0000;
inline constexpr unsigned kMetafileRightRgb = 0x0000ff;

// Writes the EMF picture at `path`; false when libUEMF or the file fails.
inline bool WriteTestEmf(const std::string& path) {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    if (emf_start(path.c_str(), 4096, 4096, &et) != 0 || emf_htable_create(16, 16, &eht) != 0) {
        return false;
    }
    // A reference device of 10 pixels per millimetre: the picture is 10 × 5 mm.
    const U_RECTL bounds =
        rectl_set(pointl_set(0, 0), pointl_set(kMetafileWidth - 1, kMetafileHeight - 1));
    const U_RECTL frame =
        rectl_set(pointl_set(0, 0), pointl_set(kMetafileWidth * 10, kMetafileHeight * 10));
    bool ok = emf_append(reinterpret_cast<U_ENHMETARECORD*>(
                             U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                                             sizel_set(1000, 1000), sizel_set(100, 100), 0)),
                         et, 1) == 0;
    ok = ok && emf_append(reinterpret_cast<U_ENHMETARECORD*>(U_EMRSELECTOBJECT_set(U_NULL_PEN)), et,
                          1) == 0;
    const unsigned colours[2] = {kMetafileLeftRgb, kMetafileRightRgb};
    for (int half = 0; half < 2 && ok; ++half) {
        const unsigned rgb = colours[half];
        uint32_t brush = 0;
        const U_LOGBRUSH lb = logbrush_set(
            U_BS_SOLID, colorref3_set((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff), 0);
        ok =
            emf_append(reinterpret_cast<U_ENHMETARECORD*>(createbrushindirect_set(&brush, eht, lb)),
                       et, 1) == 0;
        ok = ok && emf_append(reinterpret_cast<U_ENHMETARECORD*>(selectobject_set(brush, eht)), et,
                              1) == 0;
        const int left = half * kMetafileWidth / 2;
        // A rectangle without outline covers its box less its right and bottom edges.
        ok = ok && emf_append(reinterpret_cast<U_ENHMETARECORD*>(U_EMRRECTANGLE_set(rectl_set(
                                  pointl_set(left, 0),
                                  pointl_set(left + kMetafileWidth / 2 + 1, kMetafileHeight + 1)))),
                              et, 1) == 0;
    }
    ok = ok &&
         emf_append(reinterpret_cast<U_ENHMETARECORD*>(U_EMREOF_set(0, nullptr, et)), et, 1) == 0;
    ok = ok && emf_finish(et, eht) == 0;
    emf_free(&et);
    emf_htable_free(&eht);
    return ok;
}

// Writes the WMF picture at `path`: its own size is 100 × 50 pixels of a usual screen (96 per
// inch), drawn in logical units ten times finer, since its reader adds a unit of margin around
// what it finds drawn.
inline bool WriteTestWmf(const std::string& path) {
    constexpr int kScale = 10;
    constexpr int16_t kWidth = kMetafileWidth * kScale;
    constexpr int16_t kHeight = kMetafileHeight * kScale;
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    if (wmf_start(path.c_str(), 4096, 4096, &wt) != 0 || wmf_htable_create(16, 16, &wht) != 0) {
        return false;
    }
    U_PAIRF size{kMetafileWidth / 96.0f, kMetafileHeight / 96.0f}; // inches
    bool ok = wmf_header_append(
                  reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(&size, 96 * kScale)), wt, 1) == 0;
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)),
                          wt, 1) == 0;
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(U_WMRSETWINDOWORG_set(point16_set(0, 0))),
                          wt, 1) == 0;
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(
                              U_WMRSETWINDOWEXT_set(point16_set(kWidth, kHeight))),
                          wt, 1) == 0;
    uint32_t pen = 0;
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(wcreatepenindirect_set(
                              &pen, wht, U_PEN_set(U_PS_NULL, 0, colorref3_set(0, 0, 0)))),
                          wt, 1) == 0;
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(wselectobject_set(pen, wht)), wt, 1) == 0;
    const unsigned colours[2] = {kMetafileLeftRgb, kMetafileRightRgb};
    for (int half = 0; half < 2 && ok; ++half) {
        const unsigned rgb = colours[half];
        uint32_t brush = 0;
        const U_WLOGBRUSH lb = U_WLOGBRUSH_set(
            U_BS_SOLID, colorref3_set((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff), 0);
        ok = wmf_append(reinterpret_cast<U_METARECORD*>(wcreatebrushindirect_set(&brush, wht, lb)),
                        wt, 1) == 0;
        ok = ok &&
             wmf_append(reinterpret_cast<U_METARECORD*>(wselectobject_set(brush, wht)), wt, 1) == 0;
        const int16_t left = static_cast<int16_t>(half * kWidth / 2);
        ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(U_WMRRECTANGLE_set(U_RECT16_set(
                                  point16_set(left, 0),
                                  point16_set(static_cast<int16_t>(left + kWidth / 2), kHeight)))),
                              wt, 1) == 0;
    }
    ok = ok && wmf_append(reinterpret_cast<U_METARECORD*>(U_WMREOF_set()), wt, 1) == 0;
    ok = ok && wmf_finish(wt) == 0;
    wmf_free(&wt);
    wmf_htable_free(&wht);
    return ok;
}

} // namespace umbrak::test
