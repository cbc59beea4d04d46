// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>

#include "model/sundial.h"

namespace umbrak {

// Whether two records hold the same dial, as a file would keep it. Left out: Modified (it says
// how the record stands against its file, not what it holds), FileName (where the dial is kept:
// undoing an edit never moves the dial back to a file it was saved away from), and the pole
// point and the altitude style length, which the drawing writes from the other fields.
bool SameDialContent(const Sundial& a, const Sundial& b);

// The undo history of one dial window: whole copies of the record, one per change. The record
// is a few kilobytes, so whole copies are cheaper to trust than a log of edits and their
// inverses: undoing cannot come back to anything but what the user saw.
//
// The history also knows the state of the dial's file (the record last read or saved, or the
// new dial it started as): after every step, undo and redo, the record's Modified flag says
// whether its content differs from that state.
class DialHistory {
public:
    // Undo steps kept; older ones are forgotten first.
    static constexpr std::size_t kDefaultDepth = 200;

    // `start` is the current state, and the state of its file; nothing to undo or redo.
    explicit DialHistory(const Sundial& start, std::size_t depth = kDefaultDepth);

    // `dial` after a change: one undo step when its content differs from the current state,
    // which it becomes; the redo steps are dropped then. Its Modified flag is set either way.
    // True when a step was made.
    bool Record(Sundial& dial);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    std::size_t UndoSteps() const { return current_; }
    std::size_t RedoSteps() const { return states_.size() - current_ - 1; }

    // `dial` becomes the state before (after) the current one, keeping its FileName, with its
    // Modified flag set. False, `dial` unchanged, when there is none.
    bool Undo(Sundial& dial);
    bool Redo(Sundial& dial);

    // `dial` has just been written to its file or read from it: it becomes the current state
    // (a save may rename its pictures, which is no edit to undo) and the state of its file.
    // Its Modified flag is cleared.
    void MarkSaved(Sundial& dial);

    // Whether `dial`'s content differs from the state of its file.
    bool DiffersFromSaved(const Sundial& dial) const { return !SameDialContent(dial, saved_); }

private:
    void MoveTo(std::size_t index, Sundial& dial);

    std::deque<Sundial> states_;
    std::size_t current_ = 0;
    std::size_t depth_;
    Sundial saved_;
};

} // namespace umbrak
