#pragma once
// The syntax colouring's engine calls over the engine binding.

#include "editor/rich_text_map.h"
#include "editor/syntax_highlighter.h"
#include "shell/engine_binding.h"

namespace qx {

class BindingSyntaxEngine : public ISyntaxEngine {
public:
    explicit BindingSyntaxEngine(app::EngineBinding& engine) : engine_(engine) {}
    void scan(const QString& text, const std::function<bool(const SyntaxToken&)>& onToken) override;
    QString textToBox(const QString& text, int& start, int& length) override;
    QString boxToText(const QString& boxText, int& start, int& length) override;
    void markBox(const QString& boxText, const QString& text, int& start, int& length) override;
    void markText(const QString& boxText, const QString& text, int& start, int& length) override;

private:
    // Where the engine breaks the text into statements: positions before
    // which a break goes.
    std::vector<int> statementBreaks(const QString& text);

    app::EngineBinding& engine_;
    // The coloured box's text as last shown or edited, against the equation.
    RichTextMap shown_;
};

}  // namespace qx
