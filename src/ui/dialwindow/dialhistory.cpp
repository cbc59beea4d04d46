// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/dialhistory.h"

#include <algorithm>
#include <cstring>

namespace umbrak {
namespace {

// The record with the fields SameDialContent leaves out set to zero.
Sundial Content(const Sundial& dial) {
    Sundial content = dial;
    content.Modified = false;
    // Every byte of the name is zeroed, text after its end too, so the byte comparison cannot tell
    // two names apart.
    std::memset(&content.FileName, 0, sizeof content.FileName);
    content.PoleX = 0;
    content.PoleY = 0;
    content.AltitudeStyleLength = 0;
    return content;
}

} // namespace

bool SameDialContent(const Sundial& a, const Sundial& b) {
    // Byte for byte, as the file would hold them: text after a string's end is written too.
    const Sundial left = Content(a);
    const Sundial right = Content(b);
    return std::memcmp(&left, &right, sizeof(Sundial)) == 0;
}

DialHistory::DialHistory(const Sundial& start, std::size_t depth)
    : states_{start}, depth_(std::max<std::size_t>(depth, 1)), saved_(start) {}

bool DialHistory::Record(Sundial& dial) {
    const bool changed = !SameDialContent(dial, states_[current_]);
    if (changed) {
        // The redo steps, those after the current state, are dropped before the new state goes on.
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
        states_.push_back(dial);
        ++current_;
        // At most depth_ + 1 states are kept: with depth 200, a push to 202 states drops the
        // oldest and current_ goes back from 201 to 200.
        if (states_.size() > depth_ + 1) {
            states_.pop_front();
            --current_;
        }
    }
    dial.Modified = DiffersFromSaved(dial);
    return changed;
}

void DialHistory::MoveTo(std::size_t index, Sundial& dial) {
    current_ = index;
    const ShortString fileName = dial.FileName;
    // The stored copy carries the name it had when recorded, so the live name is put back over it.
    dial = states_[current_];
    dial.FileName = fileName;
    dial.Modified = DiffersFromSaved(dial);
}

bool DialHistory::Undo(Sundial& dial) {
    if (!CanUndo()) {
        return false;
    }
    MoveTo(current_ - 1, dial);
    return true;
}

bool DialHistory::Redo(Sundial& dial) {
    if (!CanRedo()) {
        return false;
    }
    MoveTo(current_ + 1, dial);
    return true;
}

void DialHistory::MarkSaved(Sundial& dial) {
    dial.Modified = false;
    // Modified is cleared first, so the stored current state matches saved_.
    states_[current_] = dial;
    saved_ = dial;
}

} // namespace umbrak
