#pragma once
// The currency selection: which currencies the engine lists (without those
// the euro replaced), which of them the user ticked, the selection file that
// remembers the ticks, and the selection text a rate request asks for.

#include "shell/config.h"

#include <QString>
#include <vector>

namespace qx {

inline const QString kSelectionFileBase = QStringLiteral("FOREX");

class ICurrencySource {
public:
    virtual ~ICurrencySource() = default;
    virtual int count() = 0;
    virtual QString code(int n) = 0;  // 1-based
    virtual QString name(const QString& code) = 0;
    virtual QString euroEndDate(const QString& code) = 0;  // empty when still in use
};

struct CurrencyRow {
    QString code;
    QString name;
    bool ticked = true;
};

class CurrencySelection {
public:
    // `selectionFile`: the INI file of ticks, one section per code.
    CurrencySelection(app::Config& config, QString selectionFile);

    void fill(ICurrencySource& source);
    const std::vector<CurrencyRow>& rows() const { return rows_; }
    // Every listed code joined by "_", in list order.
    const QString& allCodes() const { return allCodes_; }

    // A tick of one row or of all rows; a tick that changes marks the
    // selection changed.
    void setTicked(int row, bool ticked);
    void setAll(bool ticked);
    bool changed() const { return changed_; }

    int tickedCount() const;
    // A request needs two currencies at least.
    bool fetchEnabled() const { return tickedCount() >= 2; }
    QString caption() const;  // "FOREX selection:  5/178"

    // The ticked codes joined by "_" (all codes when none is ticked); the
    // ticks are written first when any changed since the list was filled.
    QString saveAndBuild();

private:
    bool readTick(const QString& code);

    app::Config& config_;
    QString file_;
    std::vector<CurrencyRow> rows_;
    QString allCodes_;
    bool changed_ = false;
};

}  // namespace qx
