#include "editor/syntax_engine.h"

#include "platform/cp1252.h"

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

// The box shows one position per line break.
QString oneBreakEach(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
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

QString BindingSyntaxEngine::textToBox(const QString& text, int& start, int& length) {
    int32_t s = start, l = length;
    QString out;
    const int32_t n = engine_.Text_Xfer_RTB(&out, text, &s, &l);
    start = s;
    length = l;
    return oneBreakEach(out.left(n));
}

QString BindingSyntaxEngine::boxToText(const QString& boxText, int& start, int& length) {
    int32_t s = start, l = length;
    QString out;
    const int32_t n = engine_.RTB_Xfer_Text(boxText, &out, &s, &l);
    start = s;
    length = l;
    return out.left(n);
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
