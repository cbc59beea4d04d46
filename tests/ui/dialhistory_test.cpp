// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of a dial window, on records alone.
#include <gtest/gtest.h>

#include "model/sundial.h"
#include "ui/dialwindow/dialhistory.h"

namespace umbrak {
namespace {

Sundial NewDial() {
    Sundial dial;
    InitSundial(dial);
    return dial;
}

// A dial whose width tells the states apart.
Sundial WithWidth(Sundial dial, int width) {
    dial.Width = static_cast<std::int16_t>(width);
    return dial;
}

TEST(DialHistoryTest, ContentLeavesOutWhatIsNoEdit) {
    const Sundial dial = NewDial();
    Sundial other = dial;
    other.Modified = true;
    static_cast<void>(other.FileName.SetUtf8("/elsewhere/b.sol"));
    other.PoleX = 123;
    other.PoleY = -45;
    other.AltitudeStyleLength = 7;
    EXPECT_TRUE(SameDialContent(dial, other));

    // The file keeps every other byte, even those after a string's end.
    Sundial hidden = dial;
    hidden.Motto.chars[200] ^= 1;
    EXPECT_FALSE(SameDialContent(dial, hidden));
    EXPECT_FALSE(SameDialContent(dial, WithWidth(dial, dial.Width + 1)));
}

TEST(DialHistoryTest, StepsGoBackAndForthAndModifiedFollowsTheFile) {
    Sundial dial = NewDial();
    DialHistory history(dial);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    dial.Modified = true; // an OK that changed nothing is no step and no change
    EXPECT_FALSE(history.Record(dial));
    EXPECT_FALSE(dial.Modified);

    for (const int width : {1000, 2000, 3000}) {
        dial = WithWidth(dial, width);
        EXPECT_TRUE(history.Record(dial));
        EXPECT_TRUE(dial.Modified);
    }
    history.MarkSaved(dial); // at 3000
    EXPECT_FALSE(dial.Modified);
    static_cast<void>(dial.FileName.SetUtf8("/saved/as.sol"));

    ASSERT_TRUE(history.Undo(dial));
    EXPECT_EQ(dial.Width, 2000);
    EXPECT_TRUE(dial.Modified);
    EXPECT_EQ(dial.FileName.Utf8(), "/saved/as.sol"); // undo never moves the dial's file
    ASSERT_TRUE(history.Redo(dial));
    EXPECT_EQ(dial.Width, 3000);
    EXPECT_FALSE(dial.Modified);

    EXPECT_TRUE(history.Undo(dial));
    EXPECT_TRUE(history.Undo(dial));
    EXPECT_TRUE(history.Undo(dial));
    EXPECT_EQ(dial.Width, NewDial().Width);
    EXPECT_FALSE(history.Undo(dial));
    EXPECT_EQ(history.RedoSteps(), 3u);

    // A new change drops the redo steps; the file's state is still known without its step.
    ASSERT_TRUE(history.Redo(dial)); // 1000
    dial = WithWidth(dial, 1500);
    EXPECT_TRUE(history.Record(dial));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoSteps(), 2u);
    dial = WithWidth(dial, 3000);
    history.Record(dial);
    EXPECT_FALSE(dial.Modified); // the content of the file again
}

TEST(DialHistoryTest, TheOldestStepsGoFirst) {
    Sundial dial = NewDial();
    DialHistory history(dial, 3);
    for (int width = 1; width <= 5; ++width) {
        dial = WithWidth(dial, width * 100);
        history.Record(dial);
    }
    EXPECT_EQ(history.UndoSteps(), 3u);
    while (history.Undo(dial)) {
    }
    EXPECT_EQ(dial.Width, 200);
    EXPECT_TRUE(dial.Modified); // the new dial it started as is out of reach, not forgotten
}

TEST(DialHistoryTest, ASaveThatRenamesPicturesIsNoStep) {
    Sundial dial = NewDial();
    DialHistory history(dial);
    ASSERT_TRUE(dial.PhotoFile.SetUtf8("/pictures/photo.jpg"));
    history.Record(dial);
    ASSERT_TRUE(dial.PhotoFile.SetUtf8("photo.jpg")); // as the save leaves it
    history.MarkSaved(dial);
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_FALSE(history.Record(dial));
    history.Undo(dial);
    history.Redo(dial);
    EXPECT_EQ(dial.PhotoFile.Utf8(), "photo.jpg");
    EXPECT_FALSE(dial.Modified);
}

} // namespace
} // namespace umbrak
