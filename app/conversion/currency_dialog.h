#pragma once
// frmSelCurrencies: the currencies to ask rates for, ticked in a list, and
// the button that downloads the day's rates. It holds the widgets and
// forwards to the selection and the download.

#include "conversion/currency_selection.h"
#include "conversion/rates_fetch.h"
#include "shell/forms.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

inline const QString kCurrencyDialogName = QStringLiteral("frmSelCurrencies");

// The rate service's host: the setting "ForexServiceHost" in "General", or
// the default host when it is missing or empty.
QString serviceHost(app::Config& config);

struct CurrencyDialogParts {
    app::Config* config = nullptr;
    app::MessageService* messages = nullptr;
    ICurrencySource* currencies = nullptr;
    IPageFetcher* fetcher = nullptr;  // owned by the caller; null: the Qt one
    QString dataFolder;
    QString ratesDescription;  // the rate table's description
    RatesFetchLinks links;
};

class CurrencyDialog : public QxForm, public IRatesDialog {
    Q_OBJECT
public:
    CurrencyDialog(FormContext context, CurrencyDialogParts parts);
    ~CurrencyDialog() override;

    CurrencySelection& selection() { return selection_; }
    void fetchClicked();
    void setAllChecks(bool ticked);

    // IRatesDialog
    void setCommentary(const QString& text) override;
    void setFetchEnabled(bool on) override;
    void setBusyPointer(bool on) override;
    void closeDialog() override;

private:
    void buildControls();
    void fillList();
    void statusUpdate();
    void itemChanged(QTreeWidgetItem* item);

    CurrencyDialogParts parts_;
    CurrencySelection selection_;
    std::unique_ptr<IPageFetcher> ownFetcher_;
    std::unique_ptr<RatesFetch> fetch_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* commentary_ = nullptr;
    QPushButton* fetchButton_ = nullptr;
    bool filling_ = false;
    bool closing_ = false;
};

}  // namespace qx
