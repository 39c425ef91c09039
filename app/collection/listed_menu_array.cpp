#include "collection/listed_menu_array.h"

#include "editor/menu_arrays.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QWidgetAction>

#include <algorithm>
#include <numeric>

namespace qx {
namespace {

using app::MenuArrayEntry;

// The caption as a menu draws it: "&&" is one "&", a lone "&" marks an
// access key and is not drawn.
QString drawnCaption(const QString& caption) {
    if (!caption.contains(u'&')) return caption;
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

// The elements beyond the header, one row each: row r is element r + 1.
class MenuRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<MenuArrayEntry> entries) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    // With the header at [0].
    const std::vector<MenuArrayEntry>& entries() const { return entries_; }
    const MenuArrayEntry& element(int row) const { return entries_[static_cast<size_t>(row) + 1]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || entries_.empty() ? 0 : static_cast<int>(entries_.size()) - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
        return drawnCaption(element(index.row()).caption);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || index.row() >= rowCount() || !element(index.row()).enabled) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    std::vector<MenuArrayEntry> entries_;
};

// The height the menu gives one of its items, so that rows and items match.
int menuItemHeight(const QMenu* menu) {
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("X");
    const QFontMetrics metrics = menu->fontMetrics();
    const QSize text(metrics.horizontalAdvance(option.text), metrics.height());
    const QSize item = menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, menu);
    return std::max(metrics.height(), item.height());
}

// Draws a row as a menu draws an item: the caption past the room for a
// check mark or an icon, the whole row highlighted.
class MenuRowDelegate : public QStyledItemDelegate {
public:
    MenuRowDelegate(int height, int indent, QObject* parent)
        : QStyledItemDelegate(parent), height_(height), indent_(indent) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, height_}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString caption = row.text;
        row.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
        const QPalette::ColorGroup group = row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const bool highlighted = row.state & QStyle::State_Selected;
        painter->setPen(row.palette.color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = row.rect.adjusted(indent_, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          row.fontMetrics.elidedText(caption, Qt::ElideRight, text.width()));
    }

private:
    int height_;
    int indent_;
};

// Sized by what it shows, not by the scroll area's default.
class RowsView : public QListView {
public:
    using QListView::QListView;
    void setHint(QSize hint) {
        hint_ = hint;
        setFixedHeight(hint.height());
        updateGeometry();
    }
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return hint_; }

private:
    QSize hint_{1, 1};
};

// Every open menu of the chain the chosen row belongs to goes, as after a
// click on an ordinary item.
void closeMenuChain() {
    for (int guard = 0; guard < 32; ++guard) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) return;
        popup->hide();
    }
}

// The one action of the menu that shows the elements beyond the header.
class ListedRowsAction : public QWidgetAction {
public:
    ListedRowsAction(QMenu* menu, const QString& arrayName) : QWidgetAction(menu), menu_(menu) {
        setObjectName(listedElementsName(arrayName));
        rows_ = new MenuRows(this);
        view_ = new RowsView;
        view_->setModel(rows_);
        setUpList();
        lookLikeTheMenu();
        setDefaultWidget(view_);
        followMouseAndKeys();
    }

    const MenuRows& rows() const { return *rows_; }

    // Out of the menu at once, deleted later: the menu may show before then.
    void leaveMenu() {
        menu_->removeEventFilter(this);
        menu_->removeAction(this);
        setObjectName(QString());
        deleteLater();
    }

    void setEntries(const QWidget* window, std::vector<MenuArrayEntry> entries) {
        rows_->setEntries(std::move(entries));
        view_->setHint(fittingSize(window));
    }

private:
    void setUpList() {
        view_->setUniformItemSizes(true);
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setFocusPolicy(Qt::StrongFocus);
    }

    // The menu's font, background and item height; captions where the
    // menu's items have theirs.
    void lookLikeTheMenu() {
        const QStyle* style = menu_->style();
        view_->setFont(menu_->font());
        QPalette palette = menu_->palette();
        palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
        view_->setPalette(palette);
        rowHeight_ = menuItemHeight(menu_);
        const int checkRoom = std::max(rowHeight_, style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu_));
        indent_ = checkRoom + 2 * std::max(3, style->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu_));
        view_->setItemDelegate(new MenuRowDelegate(rowHeight_, indent_, view_));
    }

    void followMouseAndKeys() {
        view_->setMouseTracking(true);
        view_->installEventFilter(this);
        view_->viewport()->installEventFilter(this);
        menu_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == menu_ && event->type() == QEvent::Show) {
            takeFocus();
        } else if (watched == view_ && event->type() == QEvent::KeyPress) {
            return onKey(static_cast<QKeyEvent*>(event));
        } else if (watched == view_->viewport() && event->type() == QEvent::MouseMove) {
            onMove(static_cast<QMouseEvent*>(event));
        } else if (watched == view_->viewport() && event->type() == QEvent::MouseButtonRelease) {
            return onRelease(static_cast<QMouseEvent*>(event));
        }
        return QWidgetAction::eventFilter(watched, event);
    }

    // The list starts at its first row and takes the keys, as a menu opened
    // from the keyboard offers its first item.
    void takeFocus() {
        menu_->setActiveAction(this);
        view_->scrollToTop();
        view_->setCurrentIndex(rows_->index(0));
        view_->setFocus(Qt::PopupFocusReason);
    }

    // The list moves itself (Up, Down, Page Up, Page Down, Home, End); the
    // menu keeps the keys that leave or close it.
    bool onKey(QKeyEvent* key) {
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                choose(view_->currentIndex());
                return true;
            case Qt::Key_Escape:
            case Qt::Key_Left:
            case Qt::Key_Right:
                QApplication::sendEvent(menu_, key);
                return true;
            default:
                return false;
        }
    }

    // The row under the mouse is highlighted when the mouse moves, not when
    // the keys scroll another row under a mouse at rest.
    void onMove(const QMouseEvent* mouse) {
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (index.isValid() && index != view_->currentIndex()) view_->setCurrentIndex(index);
    }

    // As on an item, a button let go over a row chooses it, also at the end
    // of a drag from the menu that opened this one.
    bool onRelease(QMouseEvent* mouse) {
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return false;
        choose(index);
        return true;
    }

    // A chosen row reaches the array's click handler as its element would.
    void choose(const QModelIndex& index) {
        if (!index.isValid() || !(rows_->flags(index) & Qt::ItemIsEnabled)) return;
        const MenuArrayEntry& element = rows_->element(index.row());
        setProperty("index", index.row() + 1);
        setProperty("tag", element.tag);
        closeMenuChain();
        trigger();
    }

    // As wide as the longest captions (a sample of the longest by length, not
    // every caption measured), as tall as the rows or the screen allows.
    QSize fittingSize(const QWidget* window) const {
        const int count = rows_->rowCount();
        const int rowHeight = std::max(1, rowHeight_);
        const QScreen* screen = window ? window->screen() : nullptr;
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // Room for the header and the menu's frame.
        const int roomForRows = std::max(rowHeight, available.height() - 4 * rowHeight);
        const int shownRows = std::clamp(roomForRows / rowHeight, 1, std::max(1, count));
        const int scrollBar =
            count > shownRows ? view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_) : 0;
        const int width = indent_ + longestCaptionWidth() + rowHeight + scrollBar;
        return {std::min(width, available.width()), shownRows * rowHeight};
    }

    int longestCaptionWidth() const {
        constexpr size_t kSample = 32;
        const std::vector<MenuArrayEntry>& entries = rows_->entries();
        if (entries.size() < 2) return 0;
        std::vector<size_t> order(entries.size() - 1);
        std::iota(order.begin(), order.end(), size_t{1});
        const size_t sample = std::min(kSample, order.size());
        auto longer = [&entries](size_t a, size_t b) { return entries[a].caption.size() > entries[b].caption.size(); };
        std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(sample - 1), order.end(), longer);
        const QFontMetrics metrics = view_->fontMetrics();
        int widest = 0;
        for (size_t i = 0; i < sample; ++i)
            widest = std::max(widest, metrics.horizontalAdvance(drawnCaption(entries[order[i]].caption)));
        return widest;
    }

    QMenu* menu_;
    MenuRows* rows_ = nullptr;
    RowsView* view_ = nullptr;
    int rowHeight_ = 1;
    int indent_ = 0;
};

ListedRowsAction* listedRowsOf(const QMenu* menu, const QString& arrayName) {
    const QString name = listedElementsName(arrayName);
    for (QAction* a : menu->actions())
        if (a->objectName() == name)
            if (auto* listed = dynamic_cast<ListedRowsAction*>(a)) return listed;
    return nullptr;
}

}  // namespace

void fillSizedMenuArray(QWidget* window, const QString& arrayName, std::vector<MenuArrayEntry> entries) {
    QMenu* menu = menuOfArray(window, arrayName);
    if (!menu) return;
    ListedRowsAction* listed = listedRowsOf(menu, arrayName);
    if (entries.size() <= kListedMenuThreshold + 1) {
        if (listed) listed->leaveMenu();
        fillMenuArray(window, arrayName, entries);
        return;
    }
    fillMenuArray(window, arrayName, {entries.front()});
    if (!listed) {
        listed = new ListedRowsAction(menu, arrayName);
        menu->addAction(listed);
    }
    listed->setEntries(window, std::move(entries));
}

std::vector<MenuArrayEntry> shownMenuArray(QWidget* window, const QString& arrayName) {
    std::vector<MenuArrayEntry> shown;
    QMenu* menu = menuOfArray(window, arrayName);
    if (!menu) return shown;
    const ListedRowsAction* listed = listedRowsOf(menu, arrayName);
    for (QAction* a : menu->actions()) {
        if (!a->isVisible()) continue;
        if (a == listed) {
            for (int row = 0; row < listed->rows().rowCount(); ++row) shown.push_back(listed->rows().element(row));
        } else if (menuElementIndex(a, arrayName) >= 0) {
            shown.push_back(MenuArrayEntry{a->text(), a->property("tag").toString(), a->isEnabled()});
        }
    }
    return shown;
}

}  // namespace qx
