/*
 * Connects Qt line edits to the editor's box interfaces. LineEditBox supplies the widget's raw
 * text and selection to its WholeTextBox base, and LineEditResultBox paints styled results. Two
 * helpers prepare equation line edits and fill the feedback panel. Both boxes hold a QPointer, so
 * a deleted widget shows as detached or yields empty text rather than being dereferenced.
 */
#include "editor/box_adapters.h"

#include "editor/editor_state.h"
#include "shell/color_scheme.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>

namespace qx {
namespace {

// Swallows the undo and redo keys of Qt's own line-edit history.
class NoOwnUndo : public QObject {
public:
    using QObject::QObject;
    // Accepting ShortcutOverride keeps an application shortcut from firing on the key, and the
    // KeyPress that follows is swallowed, so Qt's own undo and redo never run.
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
    // The filter is parented to the edit, so it is deleted along with it.
    edit.installEventFilter(new NoOwnUndo(&edit));
}

void showFeedbackText(QLineEdit& panel, const FeedbackPanelState& state) {
    panel.setText(state.text);
    // The caret goes to 0 so a long text shows from its beginning.
    panel.setCursorPosition(0);
    QPalette p = panel.palette();
    p.setColor(QPalette::Text, app::toQColor(state.fore, p));
    p.setColor(QPalette::Base, app::toQColor(state.back, p));
    panel.setPalette(p);
}

QString LineEditBox::widgetText() const { return edit_->text(); }

void LineEditBox::write(const QString& text) { edit_->setText(text); }

int LineEditBox::widgetSelStart() const {
    // With no selection, the start is the caret position and the length is 0.
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}

int LineEditBox::widgetSelLength() const { return edit_->hasSelectedText() ? edit_->selectionLength() : 0; }

void LineEditBox::focus() {
    if (edit_) edit_->setFocus();
}

void LineEditBox::select(int start, int length) {
    if (length == 0)
        edit_->setCursorPosition(start);
    else
        edit_->setSelection(start, length);
}

QString LineEditResultBox::text() const { return edit_ ? edit_->text() : QString(); }

void LineEditResultBox::showStyled(const QString& text, const ResultStyle& style) {
    if (!edit_) return;
    edit_->setText(text);
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, app::toQColor(style.back, p));
    p.setColor(QPalette::Text, app::toQColor(style.fore, p));
    edit_->setPalette(p);
    QFont f = edit_->font();
    f.setBold(style.bold);
    // An empty font name, or a size of 0 or less, keeps the edit's current family or size; bold is
    // always taken from the style.
    if (!style.fontName.isEmpty()) f.setFamily(style.fontName);
    if (style.fontSize > 0) f.setPointSizeF(style.fontSize);
    edit_->setFont(f);
    edit_->setAlignment(style.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignLeft | Qt::AlignVCenter);
    // The caret goes to 0 so the result shows from its start, whichever way it is aligned.
    edit_->setCursorPosition(0);
}

}  // namespace qx
