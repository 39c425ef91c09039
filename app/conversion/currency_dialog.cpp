/*
 * Shows the currencies the engine lists as a sortable, checkable list, keeps each tick in the
 * CurrencySelection and starts the rate download with the ticked codes. Each item carries its row
 * index in the selection, so sorting the list never breaks the link to its row. The download talks
 * back through the IRatesDialog methods here: commentary, the fetch button, the busy pointer and
 * closing. It runs on the caller's page fetcher or on a Qt one the dialog owns, and is cancelled
 * when the dialog closes or is destroyed.
 */
#include "conversion/currency_dialog.h"

#include "conversion/qt_page_fetcher.h"
#include "shell/common.h"
#include "shell/list_view_widgets.h"

#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qx {
namespace {

// The selection file sits in the data folder under the base name, with ".ini" added.
QString selectionFileIn(const QString& dataFolder) {
    return app::AppFilePath(dataFolder, kSelectionFileBase) + QStringLiteral(".ini");
}

// Pixel width for a count of average characters, plus 8 for padding; with an average width of 7,
// 10 characters give 78.
int charsWide(const QWidget* w, int chars) { return w->fontMetrics().averageCharWidth() * chars + 8; }

// A line box shows its text from the first character, not the last.
void showFromStart(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace

QString serviceHost(app::Config& config) {
    // Read only: a missing setting is not written back.
    const QString host = config.IniReadRaw(QStringLiteral("General"), kRateServiceHostKey, QString()).trimmed();
    return host.isEmpty() ? kRateServiceHost : host;
}

CurrencyDialog::CurrencyDialog(FormContext context, CurrencyDialogParts parts)
    : QxForm(kCurrencyDialogName, RestoreMode::PositionOnly, false, std::move(context)),
      parts_(std::move(parts)),
      selection_(*parts_.config, selectionFileIn(parts_.dataFolder)) {
    setWindowTitle(QStringLiteral("Currency Selection for FOREX"));
    buildControls();
    IPageFetcher* fetcher = parts_.fetcher;
    // Without a fetcher from the caller the dialog makes its own; ownFetcher_ is declared before
    // fetch_, so it is destroyed after the download that holds a reference to it.
    if (!fetcher) {
        auto own = std::make_unique<QtPageFetcher>();
        fetcher = own.get();
        ownFetcher_ = std::move(own);
    }
    // The dialog passes itself as the download's view, and the service host is read from the
    // settings once, here.
    fetch_ = std::make_unique<RatesFetch>(*fetcher, *parts_.messages, *this, parts_.dataFolder, parts_.links,
                                          serviceHost(*parts_.config));
    formOpenRestore();
    setStayOnTop(true);
    fillList();
    setCommentary(QStringLiteral("Check those currencies that you are interested in."));
    showFromStart(control<QLineEdit>(QStringLiteral("tbForexDesc")), parts_.ratesDescription);

    closeOnEscape([this] { closeDialog(); });
}

CurrencyDialog::~CurrencyDialog() {
    // The download holds this dialog as its view, so it is stopped before the members it calls
    // back into go away.
    if (fetch_) fetch_->cancel();
}

void CurrencyDialog::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    setCentralWidget(central);
    commentary_ = new QLineEdit(QStringLiteral("Status.."), central);
    commentary_->setObjectName(QStringLiteral("tbCurrencyCommentary"));
    commentary_->setReadOnly(true);
    auto* desc = new QLineEdit(QStringLiteral("Info.."), central);
    desc->setObjectName(QStringLiteral("tbForexDesc"));
    desc->setReadOnly(true);
    list_ = new QTreeWidget(central);
    list_->setObjectName(QStringLiteral("lvCurrencies"));
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({QStringLiteral("SWIFT"), QStringLiteral("Description")});
    list_->setColumnWidth(0, charsWide(list_, 10));
    list_->setColumnWidth(1, charsWide(list_, 20));
    list_->setMinimumSize(charsWide(list_, 34), 260);
    auto button = [central](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), central);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* all = button("cbChkAll", "Chec&k All");
    QPushButton* none = button("cbClrAll", "C&lear All");
    fetchButton_ = button("cbGOFetchCurrencies", "Update Rates..");
    fetchButton_->setToolTip(QStringLiteral(
        "Ensure connection to the Internet. Start the process to fetch latest values from the Internet web site."));
    grid->addWidget(commentary_, 0, 0, 1, 3);
    grid->addWidget(desc, 1, 0, 1, 3);
    grid->addWidget(list_, 2, 0, 1, 3);
    grid->addWidget(all, 3, 0);
    grid->addWidget(none, 3, 1);
    grid->addWidget(fetchButton_, 3, 2);

    connect(all, &QPushButton::clicked, this, [this] { setAllChecks(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChecks(false); });
    connect(fetchButton_, &QPushButton::clicked, this, &CurrencyDialog::fetchClicked);
    connect(list_, &QTreeWidget::itemChanged, this, &CurrencyDialog::itemChanged);
}

void CurrencyDialog::fillList() {
    selection_.fill(*parts_.currencies);
    // Signals are blocked while the items are built, so setting each check state does not reach
    // itemChanged and mark the selection changed.
    QSignalBlocker quiet(list_);
    // Rows go in unsorted and are sorted once at the end; the UserRole index keeps each item tied
    // to its row in any order.
    list_->setSortingEnabled(false);
    list_->clear();
    const auto& rows = selection_.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new app::ListRowItem(QStringList{rows[i].code, rows[i].name});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, rows[i].ticked ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
    }
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    statusUpdate();
}

void CurrencyDialog::itemChanged(QTreeWidgetItem* item) {
    // The stored row index, not the item's place in the sorted list, picks the selection row.
    selection_.setTicked(item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
    statusUpdate();
}

void CurrencyDialog::setAllChecks(bool ticked) {
    // The selection is set in one go; the items are then updated with signals blocked, so
    // itemChanged does not set each row a second time.
    selection_.setAll(ticked);
    {
        QSignalBlocker quiet(list_);
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            list_->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    statusUpdate();
}

void CurrencyDialog::statusUpdate() {
    fetchButton_->setEnabled(selection_.fetchEnabled());
    setWindowTitle(selection_.caption());
}

// The ticks are written if they changed, and the joined codes go to the download.
void CurrencyDialog::fetchClicked() { fetch_->start(selection_.saveAndBuild()); }

void CurrencyDialog::setCommentary(const QString& text) { showFromStart(commentary_, text); }
void CurrencyDialog::setFetchEnabled(bool on) { fetchButton_->setEnabled(on); }

void CurrencyDialog::setBusyPointer(bool on) {
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void CurrencyDialog::closeDialog() {
    // A second call returns at once, so the download is cancelled and the form dismissed only
    // once.
    if (closing_) return;
    closing_ = true;
    fetch_->cancel();
    dismiss();
}

}  // namespace qx
