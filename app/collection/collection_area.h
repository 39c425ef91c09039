#pragma once
// The program's formula collection part: the bridge to the engine's records,
// the open collection file and the recent list, the formula list window,
// the command link other programs reach it by, and the add and edit dialog,
// loaded each time it is asked for. The program holds one of these.

#include "collection/dde_link_items.h"
#include "collection/form_add.h"
#include "collection/form_add_window.h"
#include "collection/formula_bridge.h"
#include "collection/formula_collection.h"
#include "editor/edit_modes.h"
#include "editor/editor_keys.h"
#include "collection/formula_list_window.h"
#include "editor/window_seams.h"
#include "platform/command_link.h"

#include <QPointer>
#include <memory>

namespace qx {

// The setting that holds the command link's access code.
inline const QString kDdeAccessCodeKey = QStringLiteral("DDEAccessCode");
// The seconds a link connection may stay silent (section "General").
inline const QString kLinkIdleSecondsKey = QStringLiteral("LinkIdleSeconds");
inline constexpr int kDefaultLinkIdleSeconds = 60;
// The feedback panel's level that shows a text in the error colours.
inline constexpr int kFeedbackErrorLevel = 100;

// The parts of the program the collection's windows call; a missing one
// is not called.
struct CollectionPeers {
    IWindowCommands* program = nullptr;
    IEquationEditor* editor = nullptr;
    IFunctionKeyActions* keys = nullptr;
    IFunctionFeedback* feedback = nullptr;
    IFormulaEditing* formulaEditing = nullptr;
    IListFinder* finder = nullptr;
};

class CollectionArea : public IFormListActions, public IStoredFormulas,
                       public IFormListOwner, public ICollectionOwner {
public:
    CollectionArea(AppState& state, app::EngineBinding& engine, IEditorEngine& editorEngine, IEvaluator& evaluator,
                   const IResultColors& colors, FormContext context, CollectionPeers peers);
    ~CollectionArea();
    CollectionArea(const CollectionArea&) = delete;
    CollectionArea& operator=(const CollectionArea&) = delete;

    FormulaBridge& bridge() { return bridge_; }
    FormulaCollection& collection() { return collection_; }
    FormAddLogic& formAdd() { return formAdd_; }
    FormAddWindow* formAddWindow() const { return formAddWindow_; }
    CommandLinkServer* commandLink() const { return link_.get(); }
    // A new connection's command items, as a client of the link gets them.
    std::unique_ptr<DdeLinkItems> newLinkItems() const { return std::make_unique<DdeLinkItems>(linkContext_); }

    // The window's factory for the forms layer.
    FormListWindow* createWindow();
    FormListWindow* window() const { return window_; }
    // The folder of the command link; an empty folder opens no link.
    void setCommandLinkFolder(const QString& folder) { linkFolder_ = folder; }
    // Other programs are heard from the end of start-up to the start of
    // shutdown. While `hold` answers true their requests wait.
    void startCommandLink(std::function<bool()> hold);
    void stopCommandLink();
    // The "Formula" switch's collection, else the most recent one.
    QString startupCollectionPath(const QString& commandText) const;
    // Opens it; what the engine said about it waits for showStartupReport,
    // since the editor's first evaluation would cover it at once.
    void openAtStartup(const QString& path);
    void showStartupReport();
    // Callbacks off, columns and placement saved; the window is then the
    // caller's to destroy.
    void unloadWindow();

    // The add and edit dialog at a place on the screen.
    void showFormAdd(int mode, const QString& name, const QString& formula, const QString& description,
                     QPoint topLeft);
    void closeFormAdd();
    // IFormListActions: the list's selected formula, with its argument
    // template, into the editor; the find dialog over the list.
    void insertIntoEditor() override;
    void findInList() override;

    // IStoredFormulas, for the editor's edit modes.
    void updateRecord(const QString& name, const QString& formula, const QString& description,
                      const DisplayOptions& options) override {
        bridge_.formulaUpdateRecord(name, formula, description, options);
    }
    QString selectedName() const override { return bridge_.formListSelectedName(); }
    int gotoStackCount() const override { return collection_.attachStackCount(); }
    void clearGotoStack() override { collection_.attachStackClear(); }
    void gotoStackPush(const QString& name) override { collection_.attachStackPush(name); }
    QString gotoStackPop() override { return collection_.attachStackPop(); }
    void showAddNew(const QString& formula) override;
    void showAddBlank() override;

    // IFormListOwner, for the bridge.
    void setListCaption(const QString& caption) override;
    void enableListCommands() override;
    void showFormAdd(int mode, const QString& name, const QString& formula, const QString& description) override;

    // ICollectionOwner, for the collection file.
    void updateCaption() override;
    void recentMenuChanged() override;
    void busy(const std::function<void()>& fn) override;
    void announcing(const std::function<void()>& engineCall) override;
    void showError(const QString& error) override;
    int recordCount() const override;

private:
    QStringList startupReport_;
    bool starting_ = false;
    AppState& state_;
    IEditorEngine& editorEngine_;
    FormContext context_;
    CollectionPeers peers_;
    BindingFormulaEngine engine_;
    FormulaBridge bridge_;
    FormulaCollection collection_;
    FormAddLogic formAdd_;
    QPointer<FormListWindow> window_;
    QPointer<FormAddWindow> formAddWindow_;
    DdeLinkContext linkContext_;
    QString linkFolder_;
    std::unique_ptr<CommandLinkServer> link_;  // its connections use the context
};

}  // namespace qx
