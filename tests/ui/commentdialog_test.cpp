// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <string>

#include "model/sundial.h"
#include "support/scriptedui.h"
#include "ui/dialogs/commentdialog.h"

namespace umbrak {
namespace {

// Fixture that builds one comment dialog per test on a freshly initialised dial; `ui` answers the
// dialog's modal runs with the scripts a test queues, in the order they were queued.
class CommentDialogTest : public ::testing::Test {
protected:
    // InitSundial gives the dial its default comment, which the memo shows as "Nouveau cadran".
    // Modified is cleared so that each test can see whether a run set it.
    CommentDialogTest() {
        InitSundial(dial);
        dial.Modified = false;
        // The memo is found by its object name and stays null if no child has that name; the Form
        // test asserts it is present before the other tests rely on it.
        memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    }

    // A missing button fails the running test with the button's name. The ASSERT only leaves
    // Press, so the rest of the calling script still runs.
    static void Press(QDialog& d, const char* name) {
        auto* button = d.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Puts the caret at the end of the memo, as a click there would.
    void CaretToEnd() {
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
    }

    // Declared first, so `ui` is constructed before the dialog and destroyed after it.
    test::ScriptedUi ui;
    CommentDialog dialog;
    QPlainTextEdit* memo = nullptr;
    Sundial dial{};
};

TEST_F(CommentDialogTest, Form) {
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CommentDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Commentaire"));
    EXPECT_EQ(dialog.size(), QSize(515, 334));
    // Different minimum and maximum sizes mean the window can be resized, which the layout checks
    // below depend on.
    EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(memo->toolTip(),
              QStringLiteral("Commentaire sur le cadran (2000 caractères au plus)"));
    EXPECT_EQ(memo->font().family(), QStringLiteral("Arial"));

    // The memo fills the window above the buttons, also when the window grows.
    dialog.show();
    dialog.resize(700, 500);
    // Lets the layout respond to the resize before the geometry is measured.
    QApplication::processEvents();
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isDefault());
    // The memo's rectangle in dialog coordinates; its bottom must lie above the top edge of each
    // button.
    const QRect memoPlace(memo->mapTo(&dialog, QPoint(0, 0)), memo->size());
    EXPECT_GT(memoPlace.width(), 650);
    EXPECT_GT(memoPlace.height(), 400);
    EXPECT_LT(memoPlace.bottom(), ok->mapTo(&dialog, QPoint(0, 0)).y());
    EXPECT_LT(memoPlace.bottom(), cancel->mapTo(&dialog, QPoint(0, 0)).y());
}

TEST_F(CommentDialogTest, OkWithoutEditingChangesNothing) {
    const std::string before = dial.Comment.Bytes();
    ui.dialogScripts.push_back([&](QDialog& d) {
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Nouveau cadran"));
        Press(d, "BitBtn1");
    });
    // An OK press that leaves the text as loaded makes the run report no change and leaves the
    // record and its Modified flag as they were.
    EXPECT_FALSE(RunCommentDialog(dialog, dial));
    EXPECT_EQ(dial.Comment.Bytes(), before);
    EXPECT_FALSE(dial.Modified);
    EXPECT_EQ(ui.dialogRuns, std::vector<QString>{QStringLiteral("CommentDlg")});
}

// The memo accepts 2000 characters, but the record keeps one fewer: 2005 typed, 2000 shown, 1999
// stored.
TEST_F(CommentDialogTest, TwoThousandCharactersTypedAreStoredAsNineteenNinetyNine) {
    ui.dialogScripts.push_back([&](QDialog& d) {
        memo->selectAll();
        // Five more than the memo takes.
        QTest::keyClicks(memo, QString(2005, QLatin1Char('a')));
        EXPECT_EQ(memo->toPlainText(), QString(2000, QLatin1Char('a')));
        Press(d, "BitBtn1");
    });
    EXPECT_TRUE(RunCommentDialog(dialog, dial));
    EXPECT_EQ(dial.Comment.Bytes(), std::string(1999, 'a'));
    EXPECT_TRUE(dial.Modified);
}

TEST_F(CommentDialogTest, LineBreaksComeAndGoAsCrLf) {
    // The record holds CR LF pairs, and the memo shows each pair as a single newline, so three
    // breaks make four text blocks.
    dial.Comment.SetBytes("Plein sud\r\nMur de la grange\r\n\r\nFin");
    ui.dialogScripts.push_back([&](QDialog& d) {
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Plein sud\nMur de la grange\n\nFin"));
        EXPECT_EQ(memo->document()->blockCount(), 4);
        CaretToEnd();
        QTest::keyClicks(memo, QStringLiteral(" ici"));
        QTest::keyClick(memo, Qt::Key_Return);
        // An accented letter, typed as a keyboard with that key sends it.
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_Eacute, QStringLiteral("é"),
                            Qt::NoModifier);
        QTest::keyClicks(memo, QStringLiteral("t"));
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_Eacute, QStringLiteral("é"),
                            Qt::NoModifier);
        Press(d, "BitBtn1");
    });
    // The typed text goes back to the record with each newline written as CR LF again.
    EXPECT_TRUE(RunCommentDialog(dialog, dial));
    EXPECT_EQ(dial.Comment.Bytes(),
              "Plein sud\r\nMur de la grange\r\n\r\nFin ici\r\n\xE9t\xE9"); // Windows-1252 é
    EXPECT_TRUE(dial.Modified);
}

TEST_F(CommentDialogTest, CancelAfterTypingChangesNothing) {
    const std::string before = dial.Comment.Bytes();
    ui.dialogScripts.push_back([&](QDialog& d) {
        QTest::keyClicks(memo, QStringLiteral("brouillon"));
        Press(d, "BitBtn2");
    });
    // Closed by its close box: the same.
    ui.dialogScripts.push_back([&](QDialog&) {
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Nouveau cadran"));
        QTest::keyClicks(memo, QStringLiteral("brouillon"));
    });
    // Each run uses the next queued script: the first presses Cancel after typing, and the second
    // presses no button at all.
    EXPECT_FALSE(RunCommentDialog(dialog, dial));
    EXPECT_FALSE(RunCommentDialog(dialog, dial));
    EXPECT_EQ(dial.Comment.Bytes(), before);
    EXPECT_FALSE(dial.Modified);
}

TEST_F(CommentDialogTest, PastedTextKeepsWhatTheRecordHoldsUpToTheLimit) {
    dial.Comment.SetBytes("Devise : ");
    // Loads and shows the dialog directly, without a modal run, so the memo can be edited and
    // queried between pastes.
    dialog.LoadComment(dial.Comment);
    dialog.show();
    CaretToEnd();
    // Windows-1252 has the é and the euro sign, not the arrow nor the sun (two UTF-16 units).
    QApplication::clipboard()->setText(QStringLiteral("l'été \u2192 15 \u20AC \U0001F31E"));
    memo->paste();
    // Each character outside Windows-1252 becomes one '?'. The sun, although it is two UTF-16
    // units, also gives a single '?'.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Devise : l'été ? 15 \u20AC ?"));
    EXPECT_TRUE(dialog.CommentChanged());

    // 3000 characters are more than the room left, so the paste is cut at the limit rather than
    // refused; the memo then ends in 'z'.
    QApplication::clipboard()->setText(QString(3000, QLatin1Char('z')));
    memo->paste();
    EXPECT_EQ(dialog.RecordLength(), CommentDialog::kMaxLength);
    EXPECT_TRUE(memo->toPlainText().endsWith(QLatin1Char('z')));
    // Undone in one step, cut and all.
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Devise : l'été ? 15 \u20AC ?"));
}

TEST_F(CommentDialogTest, ALineBreakCountsTwoAgainstTheLimit) {
    dial.Comment.SetBytes(std::string(1997, 'x'));
    dialog.LoadComment(dial.Comment);
    dialog.show();
    CaretToEnd();
    QTest::keyClick(memo, Qt::Key_Return);        // 1999
    QTest::keyClick(memo, Qt::Key_Return);        // would be 2001
    QTest::keyClicks(memo, QStringLiteral("yz")); // y makes 2000
    EXPECT_EQ(dialog.RecordLength(), 2000);
    // The memo keeps one newline and the 'y'; the second Return and the 'z' were refused because
    // each would have passed 2000.
    EXPECT_EQ(memo->toPlainText(), QString(1997, QLatin1Char('x')) + QStringLiteral("\ny"));

    // The record keeps 1999 characters, and no half of a line break.
    dial.Comment.SetBytes(std::string(1998, 'x'));
    dialog.LoadComment(dial.Comment);
    CaretToEnd();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(dialog.RecordLength(), 2000);
    dialog.StoreComment(dial.Comment);
    EXPECT_EQ(dial.Comment.Bytes(), std::string(1998, 'x'));
}

} // namespace
} // namespace umbrak
