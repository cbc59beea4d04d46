// SPDX-License-Identifier: GPL-3.0-or-later
// Small metafile pictures made with libUEMF's record builders, for the tests that read
// metafiles: a 100 × 50 picture whose left half is red and right half blue, as an enhanced
// metafile and as a Windows metafile with a placeable header.
#pragma once

#include <uemf.h>
#include <uwmf.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

namespace metafile_detail {

// An EMF being written record by record, with its header for a picture of width × height
// device pixels (10 per millimetre); each call fails once one has failed.
class EmfBuilder {
public:
    EmfBuilder(const std::string& path, int width, int height) {
        ok_ = emf_start(path.c_str(), 1 << 20, 1 << 20, &et_) == 0 &&
              emf_htable_create(16, 16, &eht_) == 0;
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width - 1, height - 1));
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(width * 10, height * 10));
        Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1000, 1000),
                            sizel_set(100, 100), 0));
    }
    ~EmfBuilder() {
        emf_free(&et_);
        emf_htable_free(&eht_);
    }
    EmfBuilder(const EmfBuilder&) = delete;
    EmfBuilder& operator=(const EmfBuilder&) = delete;

    void Add(char* record) {
        ok_ = ok_ && record != nullptr &&
              emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et_, 1) == 0;
    }
    EMFHANDLES* Handles() { return eht_; }
    bool Finish() {
        Add(U_EMREOF_set(0, nullptr, et_));
        return ok_ && emf_finish(et_, eht_) == 0;
    }

private:
    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
    bool ok_ = false;
};

inline std::vector<std::uint16_t> Utf16(const std::u16string& text) {
    return {text.begin(), text.end()};
}

} // namespace metafile_detail

// Writes at `path` an EMF of `count` separate line segments (a move then a line each, as a
// drawing of hatching would make them) over a picture of 2000 × 1500 pixels.
inline bool WriteSegmentsEmf(const std::string& path, int count) {
    metafile_detail::EmfBuilder emf(path, 2000, 1500);
    for (int i = 0; i < count; ++i) {
        const int x = (i * 7) % 2000;
        const int y = (i * 13) % 1500;
        emf.Add(U_EMRMOVETOEX_set(pointl_set(x, y)));
        emf.Add(U_EMRLINETO_set(pointl_set((x + 150) % 2000, (y + 90) % 1500)));
    }
    return emf.Finish();
}

// Writes at `path` an EMF that shows `text` at (10, 40) in the font named `face`, over a
// picture of kMetafileWidth × kMetafileHeight pixels.
inline bool WriteTextEmf(const std::string& path, const std::u16string& text,
                         const std::u16string& face) {
    metafile_detail::EmfBuilder emf(path, kMetafileWidth, kMetafileHeight);
    std::vector<std::uint16_t> faceName = metafile_detail::Utf16(face);
    faceName.resize(U_LF_FACESIZE, 0);
    faceName.back() = 0;
    U_LOGFONT logFont =
        logfont_set(-20, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                    U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, faceName.data());
    uint32_t font = 0;
    emf.Add(extcreatefontindirectw_set(&font, emf.Handles(),
                                       reinterpret_cast<const char*>(&logFont), nullptr));
    emf.Add(selectobject_set(font, emf.Handles()));
    std::vector<std::uint16_t> units = metafile_detail::Utf16(text);
    std::vector<std::uint32_t> dx(units.size(), 8);
    const U_RECTL none = rectl_set(pointl_set(0, 0), pointl_set(-1, -1));
    char* emrText = emrtext_set(pointl_set(10, 40), static_cast<U_NUM_STR>(units.size()), 2,
                                units.data(), U_ETO_NONE, none, dx.data());
    if (emrText != nullptr) {
        emf.Add(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1, 1,
                                     reinterpret_cast<PU_EMRTEXT>(emrText)));
        std::free(emrText);
    } else {
        emf.Add(nullptr);
    }
    return emf.Finish();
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
