// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that remembers what was drawn on it, for the tests of the trace.
#pragma once

#include <string>
#include <vector>

#include "trace/basicsurface.h"

namespace umbrak::test {

// One line as drawn, with the pen and pen mode that were current when DrawLine ran, read through
// the BasicSurface getters.
struct DrawnLine {
    Point from;
    Point to;
    Pen pen;
    PenMode mode;
};

// One TextOut call, with the alignment, colour and font height in effect at that moment, so tests
// can check how the trace styled each label.
struct DrawnText {
    Point at;
    std::string text;
    unsigned align;
    Colour colour;
    int fontHeight;
};

struct DrawnEllipse {
    Rect box;
    Brush brush;
    PenMode mode;
};

// Each drawing call is appended to a public vector in call order, and nothing is actually painted;
// tests run a trace on it and then inspect the vectors.
class RecordingSurface final : public BasicSurface {
public:
    void Rectangle(int l, int t, int r, int b) override {
        rectangles.push_back({l, t, r, b});
        // rectanglePens runs in step with rectangles: entry i of one belongs to entry i of the
        // other.
        rectanglePens.push_back(GetPen());
    }
    void Ellipse(int l, int t, int r, int b) override {
        ellipses.push_back({{l, t, r, b}, GetBrush(), GetPenMode()});
    }
    void TextOut(int x, int y, const std::string& text) override {
        texts.push_back({{x, y}, text, GetTextAlign(), GetTextColor(), GetFont().lfHeight});
    }
    // Fixed metrics: 60 units per byte and 100 high, so "abc" measures 180 by 100; a two-byte
    // UTF-8 character counts as 120.
    Size TextExtent(const std::string& text) const override {
        return {static_cast<int>(text.size()) * 60, 100};
    }
    // Wrapped text and pictures are not recorded; they report 0 and success.
    int DrawTextWrapped(const Rect&, const std::string&, bool) override { return 0; }
    Status DrawPicture(const Rect&, const std::string&) override { return Status::Ok(); }

    // The texts written, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> all;
        for (const auto& t : texts) {
            all.push_back(t.text);
        }
        return all;
    }

    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    std::vector<DrawnEllipse> ellipses;
    std::vector<Rect> rectangles;
    std::vector<Pen> rectanglePens; // the pen of each rectangle

protected:
    // Protected, so tests cannot call it directly; only lines the base surface routes here end up
    // in lines.
    void DrawLine(Point from, Point to) override {
        lines.push_back({from, to, GetPen(), GetPenMode()});
    }
};

} // namespace umbrak::test
