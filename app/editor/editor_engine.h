#pragma once
// The engine texts the editor's commands read: token hints, function
// templates, records and conversion units. One implementation over the
// engine binding; tests answer from tables.

#include "shell/shared_state.h"

#include <QString>

namespace qx {

struct RecordOptions {
    DisplayOptions options;
    bool found = false;
};

class IEditorEngine {
public:
    virtual ~IEditorEngine() = default;
    // The name at or around the selection, with its description and kind;
    // empty when there is none.
    virtual QString toolTip(const QString& text, int selStart, int selLength, QString* description,
                            int* kind) = 0;
    virtual QString functionArgs(const QString& name) = 0;         // "(x,y)", or empty
    virtual QString functionDescription(const QString& name) = 0;  // of a built-in
    virtual int functionParamCount(const QString& name) = 0;
    virtual QString formula(const QString& name) = 0;              // of a record
    virtual QString description(const QString& name) = 0;         // of a record
    virtual RecordOptions recordOptions(const QString& name) = 0;
    virtual int attachCount(const QString& name) = 0;
    virtual QString attachNth(const QString& name, int n) = 0;     // 1-based
    virtual QString specialChar(int n) = 0;
    // The function whose bracket encloses the caret, with its name kind;
    // none once a bracket before the caret has closed.
    virtual QString nearestFunction(const QString& text, int caret, int* kind) = 0;
    // The function whose brackets hold the caret, closed pairs before the
    // caret stepped over: the one the feedback names.
    virtual QString enclosingFunction(const QString& text, int caret, int* kind) = 0;
    virtual int conversionUnitCount(const QString& table) = 0;
    virtual QString conversionUnit(const QString& table, int n, QString* aliases) = 0;  // 1-based
    virtual QString conversionUnitsDescription(const QString& table) = 0;
};

}  // namespace qx

namespace qx::app {
class EngineBinding;
}

namespace qx {

class BindingEditorEngine : public IEditorEngine {
public:
    explicit BindingEditorEngine(app::EngineBinding& engine) : engine_(engine) {}
    QString toolTip(const QString& text, int selStart, int selLength, QString* description,
                    int* kind) override;
    QString functionArgs(const QString& name) override;
    QString functionDescription(const QString& name) override;
    int functionParamCount(const QString& name) override;
    QString formula(const QString& name) override;
    QString description(const QString& name) override;
    RecordOptions recordOptions(const QString& name) override;
    int attachCount(const QString& name) override;
    QString attachNth(const QString& name, int n) override;
    QString specialChar(int n) override;
    QString nearestFunction(const QString& text, int caret, int* kind) override;
    QString enclosingFunction(const QString& text, int caret, int* kind) override;
    int conversionUnitCount(const QString& table) override;
    QString conversionUnit(const QString& table, int n, QString* aliases) override;
    QString conversionUnitsDescription(const QString& table) override;

private:
    app::EngineBinding& engine_;
};

}  // namespace qx
