#pragma once
// The syntax colouring's engine calls over the engine binding.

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
    app::EngineBinding& engine_;
};

}  // namespace qx
