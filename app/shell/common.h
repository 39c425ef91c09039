// The small procedures every window calls: paths, texts, key filters, the
// replace and bracket edits on a text, sorted menu arrays, messages and
// opening web pages and mail. Everything here is plain logic over texts and
// the service seams, so tests reach it without widgets.
#pragma once

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "platform/services.h"

namespace qx::app {

// ---- Paths. A name is a full path when it is absolute; "/" separates.

// A relative name is placed in the data folder; an absolute one is kept.
QString AppFilePath(const QString& dataFolder, const QString& name);
// `ext` (with its dot) is added when the name has no "." anywhere.
QString AddDefaultExtension(const QString& file, const QString& ext);
// The part after the last "/".
QString FileNameOnly(const QString& path);
// FileNameOnly cut before its first ".".
QString FileBaseName(const QString& path);
// A regular file (not a folder, no wildcards); blanks around are ignored.
bool FileExists(const QString& path);

// Two paths name the same file when their absolute, clean forms are equal
// (case counts).
bool SamePath(const QString& a, const QString& b);
// Two existing paths are one file when they share device and inode (a link
// or another spelling); otherwise their canonical paths decide (the links
// in the folders that exist resolved).
bool SameFile(const QString& a, const QString& b);

// ---- Texts

QString Parenthesize(const QString& s);           // "( s )"
QString NumberInBrackets(long long n);            // "(n)"
QString CountText(const QString& text, long long n);   // "2 items", "1 item"
QString CountLabel(const QString& word, long long n);  // "items (2)", "item (1)"
QString LeftTen(const QString& s);
QString FormatTimestamp(const QDateTime& when);   // "2024/03/05-09:07:02"
// There is no Windows version to name here.
QString GetOSName(bool withServicePack);

// ---- Messages and the desktop

bool ConfirmYesNo(MessageService& messages, const QString& prompt,
                  DefaultButton defaultButton = DefaultButton::First);
bool ShellOpen(ShellService& shell, MessageService& messages, const QUrl& target);
bool OpenWebSite(ShellService& shell, MessageService& messages, const QString& host);
bool SendFeedbackMail(ShellService& shell, MessageService& messages, const QString& address);

// ---- Keys (Windows virtual-key codes; shift bits 1 Shift, 2 Ctrl, 4 Alt)

// A carriage return or line feed becomes 0, so single-line boxes stay quiet.
void SuppressEnterKey(int& keyCode);

// Edit boxes swallow the characters of Ctrl+letter with these three.
class CtrlKeyFilter {
public:
    void CtrlKeyDown(int shift) { if (shift & 2) ctrlKeyDown_ = true; }
    void CtrlKeyPress(int& keyCode) const { if (ctrlKeyDown_) keyCode = 0; }
    void CtrlKeyUp() { ctrlKeyDown_ = false; }
    bool isDown() const { return ctrlKeyDown_; }

private:
    bool ctrlKeyDown_ = false;
};

// ---- Edits on a box's text

struct TextEdit {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// The characters a name is made of: letters, digits, "$", "_" and the cent,
// pound and yen signs; and a text made of them only.
bool IsNameChar(QChar c);
bool IsNameText(const QString& text);

// Replaces every occurrence of `search` (without regard to case) that lies
// wholly inside the scope, scanning on after each replacement. A search text
// that is a name matches whole names only: an occurrence with a name
// character just before or after it is skipped. The selection afterwards
// covers the scope with its new length. Nothing changes for an empty search
// text.
TextEdit ReplaceApply(const QString& text, int scopeStart, int scopeLength, const QString& search,
                      const QString& replacement);

// The selected text with one pair of brackets removed when it is enclosed by
// a matching pair, otherwise with a pair put round it.
QString WrapSelectionInBrackets(const QString& selected);

// ---- Windows and lists

// The five main windows by name: the equation editor, the one-line bar, the
// large-print view, the formula list and the conversion window (not the
// graph sheet, not dialogs).
bool IsMainWindow(const QString& windowName);

// The first entry equal to `text` without regard to case; 0 when none is
// (the first entry); -1 for an empty list.
int SelectComboText(const QStringList& entries, const QString& text);

// The top-left corner that centres a window of `size` on a screen of `screen`.
QPoint CenterForm(const QSize& screen, const QSize& size);

// A menu control array: element 0 is the placeholder, the rest is kept in
// order of tag (without regard to case) when added sorted, equal tags in
// the order they came.
struct MenuArrayEntry {
    QString caption;
    QString tag;
    bool enabled = true;
};

// Sets element `n` (the array grows to n + 1 elements); sorted, entries from
// 1 up whose tag is greater move one place up to make room. Returns the index
// the new entry landed on.
int MenuArrayAdd(std::vector<MenuArrayEntry>& menu, int n, const QString& caption, const QString& tag, bool sorted);
void MenuArrayUnloadAll(std::vector<MenuArrayEntry>& menu);

}  // namespace qx::app
