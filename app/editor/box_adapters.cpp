#include "editor/box_adapters.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace qx {
namespace {

// Swallows the undo and redo keys of Qt's own line-edit history.
class NoOwnUndo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                if (event->type() == QEvent::ShortcutOverride) {
                    event->accept();
                    return false;
                }
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void prepareEquationLineEdit(QLineEdit& edit) {
    edit.setMaxLength(kLineEditNoLimit);
    edit.setContextMenuPolicy(Qt::PreventContextMenu);
    edit.installEventFilter(new NoOwnUndo(&edit));
}

QString LineEditBox::text() const { return edit_ ? edit_->text() : QString(); }

void LineEditBox::setText(const QString& text) {
    if (!edit_ || edit_->text() == text) return;
    const int start = selStart();
    const int length = selLength();
    edit_->setText(text);
    setSelection(start, length);
}

int LineEditBox::selStart() const {
    if (!edit_) return 0;
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}

int LineEditBox::selLength() const {
    return edit_ && edit_->hasSelectedText() ? edit_->selectionLength() : 0;
}

void LineEditBox::setSelection(int start, int length) {
    if (!edit_) return;
    const int size = static_cast<int>(edit_->text().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (length == 0)
        edit_->setCursorPosition(start);
    else
        edit_->setSelection(start, length);
}

void LineEditBox::replaceSelection(const QString& text) {
    if (!edit_) return;
    const QString now = edit_->text();
    const int start = selStart();
    const int length = selLength();
    const QString next = now.left(start) + text + now.mid(start + length);
    if (next != now) edit_->setText(next);
    setSelection(start + static_cast<int>(text.size()), 0);
}

QColor colorFromValue(uint32_t value) {
    if (value & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (value & 0xFFu) {
            case 5: return p.color(QPalette::Base);
            case 8: return p.color(QPalette::Text);
            case 15: return p.color(QPalette::Button);
            case 18: return p.color(QPalette::ButtonText);
            case 22: return p.color(QPalette::Midlight);
            default: return p.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

QString LineEditResultBox::text() const { return edit_ ? edit_->text() : QString(); }

void LineEditResultBox::showStyled(const QString& text, const ResultStyle& style) {
    if (!edit_) return;
    edit_->setText(text);
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, colorFromValue(style.back));
    p.setColor(QPalette::Text, colorFromValue(style.fore));
    edit_->setPalette(p);
    QFont f = edit_->font();
    f.setBold(style.bold);
    if (!style.fontName.isEmpty()) f.setFamily(style.fontName);
    if (style.fontSize > 0) f.setPointSizeF(style.fontSize);
    edit_->setFont(f);
    edit_->setAlignment(style.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignLeft | Qt::AlignVCenter);
    edit_->setCursorPosition(0);
}

}  // namespace qx
