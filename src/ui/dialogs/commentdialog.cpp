// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/commentdialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <string>
#include <unordered_map>

#include "model/cp1252.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

constexpr int kWidth = 515;
constexpr int kHeight = 334;

// What replaces a character that the record cannot hold.
constexpr char16_t kReplacement = u'?';

// The memo's line breaks: a paragraph separator (Return) or a line separator (Shift+Return).
bool IsLineBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The record's byte for each character it can hold. The NUL is left out: it would end the
// comment.
const std::unordered_map<char16_t, char>& RecordBytes() {
    static const std::unordered_map<char16_t, char> bytes = [] {
        std::unordered_map<char16_t, char> table;
        for (int b = 1; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const QString text = QString::fromStdString(Cp1252ToUtf8(byte));
            if (text.size() == 1) {
                table.emplace(text.front().unicode(), byte.front());
            }
        }
        return table;
    }();
    return bytes;
}

// The text with every character that the record cannot hold (a surrogate pair counts as one)
// replaced; line breaks are kept.
QString Storable(const QString& text) {
    const auto& bytes = RecordBytes();
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsLineBreak(c) || bytes.contains(c.unicode())) {
            kept.append(c);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
        kept.append(QChar(kReplacement));
    }
    return kept;
}

// A text's length as the record counts it: a line break is CR LF.
int RecordLengthOf(const QString& text) {
    int length = 0;
    for (const QChar c : text) {
        length += IsLineBreak(c) ? 2 : 1;
    }
    return length;
}

} // namespace

CommentDialog::CommentDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CommentDlg"));
    setWindowTitle(Text(UiText::CommentTitle));

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setToolTip(Text(UiText::CommentHint));
    memo_->setTabChangesFocus(true);
    QFont font = memo_->font();
    font.setFamily(QStringLiteral("Arial"));
    memo_->setFont(font);

    auto* okButton = NewOkButton("BitBtn1", this);
    auto* cancelButton = NewCancelButton("BitBtn2", this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ButtonPanel"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_, 1);
    layout->addWidget(panel);
    resize(kWidth, kHeight);

    connect(memo_->document(), &QTextDocument::contentsChange, this,
            &CommentDialog::MemoContentsChange);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CommentDialog::LoadComment(const Text2001& comment) {
    QString text = QString::fromStdString(comment.Utf8());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // What the record holds is shown whole, even where its lone CRs or LFs, now line breaks
    // of two characters, take it over the limit.
    const QScopedValueRollback loading(limiting_, true);
    memo_->setPlainText(text);
}

bool CommentDialog::CommentChanged() const {
    return memo_->document()->isModified();
}

int CommentDialog::RecordLength() const {
    return RecordLengthOf(memo_->document()->toRawText());
}

void CommentDialog::StoreComment(Text2001& comment) const {
    const auto& bytes = RecordBytes();
    std::string stored;
    for (const QChar c : memo_->document()->toRawText()) {
        if (IsLineBreak(c)) {
            stored += "\r\n";
            continue;
        }
        const auto byte = bytes.find(c.unicode());
        stored += byte != bytes.end() ? byte->second : static_cast<char>(kReplacement);
    }
    // The record receives the text through a buffer of kMaxLength bytes, its NUL included.
    constexpr std::size_t kKept = kMaxLength - 1;
    if (stored.size() > kKept) {
        stored.resize(kKept);
        // A line break cut in two would come back as a line break of its own.
        if (stored.back() == '\r') {
            stored.pop_back();
        }
    }
    comment.SetBytes(stored);
}

void CommentDialog::MemoContentsChange(int position, int /*removed*/, int added) {
    if (limiting_ || added <= 0) {
        return;
    }
    QTextDocument* document = memo_->document();
    const int end = std::min(position + added, document->characterCount() - 1);
    if (position >= end) {
        return;
    }
    QTextCursor range(document);
    range.setPosition(position);
    range.setPosition(end, QTextCursor::KeepAnchor);
    const QString inserted = range.selectedText();
    QString kept = Storable(inserted);

    // What came in keeps as many of its first characters as the limit leaves room for.
    const int room = kMaxLength - (RecordLength() - RecordLengthOf(inserted));
    int used = 0;
    qsizetype count = 0;
    for (; count < kept.size(); ++count) {
        const int cost = IsLineBreak(kept.at(count)) ? 2 : 1;
        if (used + cost > room) {
            break;
        }
        used += cost;
    }
    kept.truncate(count);
    if (kept == inserted) {
        return;
    }
    const QScopedValueRollback guard(limiting_, true);
    // Undone together with the typing or pasting it mends.
    range.joinPreviousEditBlock();
    range.insertText(kept);
    range.endEditBlock();
}

bool RunCommentDialog(CommentDialog& dialog, Sundial& dial) {
    dialog.LoadComment(dial.Comment);
    if (Ui().ExecDialog(dialog) != QDialog::Accepted || !dialog.CommentChanged()) {
        return false;
    }
    dialog.StoreComment(dial.Comment);
    dial.Modified = true;
    return true;
}

} // namespace umbrak
