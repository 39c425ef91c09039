#pragma once
// The engine calls of the formula collection: the two notification
// callbacks, the record operations, the records' display values, the
// function tables and the collection file. One implementation over the
// engine binding; tests answer from tables.

#include "shell/engine_binding.h"
#include "shell/shared_state.h"

#include "quandrelix.h"

#include <QString>

namespace qx {

// A record's display text, description, options, dependant count and status.
using RecordDisplayValues = app::EngineBinding::RecordDisplay;

class IFormulaEngine {
public:
    virtual ~IFormulaEngine() = default;
    virtual void setCallbacks(RecordChangedCallback changed, EvalErrorCallback error) = 0;
    // The record operations answer the engine's error text, empty on success.
    virtual QString newRecord(const QString& name, const QString& formula, const QString& description,
                              const DisplayOptions& options) = 0;
    virtual QString updateRecord(const QString& name, const QString& formula, const QString& description,
                                 const DisplayOptions& options) = 0;
    virtual QString rename(const QString& oldName, const QString& newName) = 0;
    virtual QString remove(const QString& name) = 0;
    virtual RecordDisplayValues displayValues(const QString& name) = 0;
    virtual QString recordType(const QString& name) = 0;
    virtual int groupCount(int kind, const QString& group) = 0;
    virtual QString groupNth(int kind, const QString& group, int n) = 0;  // 1-based
    virtual QString nameValid(const QString& name) = 0;   // "" when valid
    virtual QString nameExists(const QString& name) = 0;  // "" when free
    // The collection file: opened (every record announced), ended (every
    // record removed), written under a new name.
    virtual QString open(const QString& path) = 0;
    virtual void term() = 0;
    virtual QString saveAs(bool newEmpty, const QString& path) = 0;
};

class BindingFormulaEngine : public IFormulaEngine {
public:
    explicit BindingFormulaEngine(app::EngineBinding& engine) : engine_(engine) {}
    void setCallbacks(RecordChangedCallback changed, EvalErrorCallback error) override;
    QString newRecord(const QString& name, const QString& formula, const QString& description,
                      const DisplayOptions& options) override;
    QString updateRecord(const QString& name, const QString& formula, const QString& description,
                         const DisplayOptions& options) override;
    QString rename(const QString& oldName, const QString& newName) override;
    QString remove(const QString& name) override;
    RecordDisplayValues displayValues(const QString& name) override;
    QString recordType(const QString& name) override;
    int groupCount(int kind, const QString& group) override;
    QString groupNth(int kind, const QString& group, int n) override;
    QString nameValid(const QString& name) override;
    QString nameExists(const QString& name) override;
    QString open(const QString& path) override;
    void term() override;
    QString saveAs(bool newEmpty, const QString& path) override;

private:
    app::EngineBinding& engine_;
};

}  // namespace qx
