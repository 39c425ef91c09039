#include "editor/syntax_engine.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <exception>

namespace qx {
namespace {

// The scan's callback carries no context of its own: the scan in progress
// is found here. One thread, and a scan never starts inside another.
const std::function<bool(const SyntaxToken&)>* gActiveScan = nullptr;

int16_t tokenFound(int32_t kind, int32_t start, int32_t length, const char* name, const char* description) {
    if (!gActiveScan) return 0;
    SyntaxToken token;
    token.group = kind;
    token.start = start;
    token.length = length;
    token.spelling = app::cp1252::decodeText(name);
    token.description = app::cp1252::decodeText(description);
    // No exception may unwind through the engine's frames.
    try {
        return (*gActiveScan)(token) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void BindingSyntaxEngine::scan(const QString& text, const std::function<bool(const SyntaxToken&)>& onToken) {
    if (gActiveScan) return;
    gActiveScan = &onToken;
    struct Reset {
        ~Reset() { gActiveScan = nullptr; }
    } reset;
    engine_.ParseFunctionStr(&tokenFound, text);
}

std::vector<int> BindingSyntaxEngine::statementBreaks(const QString& text) {
    // The engine takes 8-bit text that ends at a NUL: it is asked about a
    // copy with a harmless letter for each character it cannot hold, so its
    // positions stay those of the text, and only the positions are used.
    QString probe = text;
    for (QChar& c : probe)
        if (c.isNull() || !app::cp1252::holds(c)) c = u'x';
    int32_t s = 0, l = 0;
    QString out;
    const int32_t written = engine_.Text_Xfer_RTB(&out, probe, &s, &l);
    out.truncate(written);
    std::vector<int> breaks;
    qsizetype i = 0;
    for (qsizetype j = 0; j < out.size();) {
        if (i < probe.size() && out[j] == probe[i]) {
            ++i;
            ++j;
        } else if (out[j] == u'\r' || out[j] == u'\n') {
            if (breaks.empty() || breaks.back() != static_cast<int>(i)) breaks.push_back(static_cast<int>(i));
            ++j;
        } else {
            break;  // not the text it was given: no breaks past here
        }
    }
    return breaks;
}

QString BindingSyntaxEngine::textToBox(const QString& text, int& start, int& length) {
    shown_ = RichTextMap::build(text, statementBreaks(text));
    const int end = shown_.toShown(start + length);
    start = shown_.toShown(start);
    length = std::max(0, end - start);
    return shown_.shown();
}

QString BindingSyntaxEngine::boxToText(const QString& boxText, int& start, int& length) {
    // The equation comes from what it was plus the edit, never from the
    // engine's 8-bit copy of the box.
    return shown_.applyEdit(boxText, start, length);
}

void BindingSyntaxEngine::markBox(const QString& boxText, const QString& text, int& start, int& length) {
    int32_t s = start, l = length;
    engine_.Text_Mark_RTB(boxText, text, &s, &l);
    start = s;
    length = l;
}

void BindingSyntaxEngine::markText(const QString& boxText, const QString& text, int& start, int& length) {
    int32_t s = start, l = length;
    engine_.RTB_Mark_Text(boxText, text, &s, &l);
    start = s;
    length = l;
}

}  // namespace qx
