/*
 * Builds the currency list from the engine, keeps the user's ticks, and reads and writes them in
 * the selection file, one section per code with the keys "desc" and "chk". fill must come first:
 * it resets the rows, the joined code list and the changed flag that saveAndBuild checks.
 */
#include "conversion/currency_selection.h"

#include <algorithm>

namespace qx {
namespace {

const QString kDescKey = QStringLiteral("desc");
const QString kTickKey = QStringLiteral("chk");

// A section name must stay one line and one name in the selection file.
bool usableCode(const QString& code) {
    // Control characters and the INI syntax characters [ ] = ; are refused, as is an empty code.
    return !code.isEmpty() && std::none_of(code.begin(), code.end(), [](QChar c) {
        return c.unicode() < 32 || c == u'[' || c == u']' || c == u'=' || c == u';';
    });
}

}  // namespace

CurrencySelection::CurrencySelection(app::Config& config, QString selectionFile)
    : config_(config), file_(std::move(selectionFile)) {}

bool CurrencySelection::readTick(const QString& code) {
    // A code with no entry in the file comes ticked.
    return config_.IniReadBool(code, kTickKey, true);
}

void CurrencySelection::fill(ICurrencySource& source) {
    rows_.clear();
    allCodes_.clear();
    changed_ = false;
    app::ConfigFileScope scope(config_, file_);
    const int n = source.count();
    // Codes are numbered from 1 to count; skipped codes leave no row, so row indexes differ from
    // source numbers.
    for (int i = 1; i <= n; ++i) {
        const QString code = source.code(i);
        if (!usableCode(code) || !source.euroEndDate(code).isEmpty()) continue;
        if (!allCodes_.isEmpty()) allCodes_ += u'_';
        allCodes_ += code;
        rows_.push_back({code, source.name(code), readTick(code)});
    }
}

void CurrencySelection::setTicked(int row, bool ticked) {
    // An index outside the rows is ignored.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    CurrencyRow& r = rows_[static_cast<size_t>(row)];
    if (r.ticked != ticked) changed_ = true;
    r.ticked = ticked;
}

void CurrencySelection::setAll(bool ticked) {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) setTicked(i, ticked);
}

int CurrencySelection::tickedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const CurrencyRow& r) { return r.ticked; }));
}

QString CurrencySelection::caption() const {
    return QStringLiteral("FOREX selection:  %1/%2").arg(tickedCount()).arg(rows_.size());
}

QString CurrencySelection::saveAndBuild() {
    QString selection;
    for (const CurrencyRow& r : rows_) {
        if (!r.ticked) continue;
        if (!selection.isEmpty()) selection += u'_';
        selection += r.code;
    }
    if (changed_) {
        app::ConfigFileScope scope(config_, file_);
        app::ConfigBatch batch(config_);
        for (const CurrencyRow& r : rows_) {
            config_.IniWriteString(r.code, kDescKey, r.name);
            config_.IniWriteBool(r.code, kTickKey, r.ticked);
        }
    }
    // Ticks on USD and JPY give "USD_JPY"; with no tick the request asks for every listed code.
    return selection.isEmpty() ? allCodes_ : selection;
}

}  // namespace qx
