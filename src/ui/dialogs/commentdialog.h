// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace umbrak {

struct Sundial;
struct Text2001;

// "Commentaire": the free comment about a dial, in a memo that fills the window above a panel
// with BitBtn1 (OK) and BitBtn2 (Cancel). Memo1 holds at most kMaxLength characters as the
// record counts them: a line break is two (the record keeps it as CR LF). Typing, pasting or
// dropping more is cut at the limit, and a character that the record cannot hold
// (Windows-1252) comes in as "?". The dialog is always in French.
// Form "CommentDlg".
class CommentDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 2000;

    explicit CommentDialog(QWidget* parent = nullptr);

    // Fills the memo with a record's comment (its CR LF pairs become line breaks); the memo
    // then counts as unchanged.
    void LoadComment(const Text2001& comment);
    // True when the user changed the memo's text since it was loaded.
    bool CommentChanged() const;
    // Copies the memo into a record's comment through a buffer of kMaxLength bytes: line
    // breaks become CR LF, and at most kMaxLength - 1 characters are kept.
    void StoreComment(Text2001& comment) const;

    // The memo's length as the record counts it.
    int RecordLength() const;

private:
    // Every change of the memo: what came in is made storable and cut at the limit.
    void MemoContentsChange(int position, int removed, int added);

    QPlainTextEdit* memo_ = nullptr;
    bool limiting_ = false;
};

// Edits the dial's comment: loads the memo, runs the dialog, and on OK with a text changed by
// the user stores it and sets Modified (the caller then shows the new comment in the status
// bar). True when the comment was stored; otherwise nothing changes.
bool RunCommentDialog(CommentDialog& dialog, Sundial& dial);

} // namespace umbrak
