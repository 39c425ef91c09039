// The collection files: opening, switching, saving under a new name, the
// recent list with its keys and menu, and the attached-formula stack; then
// the collection in the running program.

#include "collection/formula_collection.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "fake_formula_list.h"
#include "fake_peers.h"
#include "fake_services.h"
#include "started_program.h"
#include "shell/common.h"

#include <QAction>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>
#include "printed_cases.h"

namespace {

using namespace qx;

// NameCase pairs an input path with the string the function under test must return for it. Both
// are Latin-1 literals, converted to QString only when used.
struct NameCase {
    const char* path;
    const char* expected;
};

// Lets gtest print a failing case by its two fields rather than as raw pointers.
void PrintTo(const NameCase& c, std::ostream* os) { qxtest::printFields(os, c.path, c.expected); }

class WithExtension : public ::testing::TestWithParam<NameCase> {};

// Traced: "/d/a.QX" becomes "/d/a.QX.QXC" because only a last extension equal to QXC, in any
// letter case, counts. "QXC" with no dot is a bare name and becomes "QXC.QXC". ".qxc" and ".Qxc"
// keep their own spelling and are not rewritten.
TEST_P(WithExtension, is_added_unless_the_name_ends_in_it_in_any_case) {
    EXPECT_EQ(withCollectionExtension(QString::fromLatin1(GetParam().path)), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, WithExtension,
                         ::testing::Values(NameCase{"/d/a", "/d/a.QXC"}, NameCase{"/d/a.QXC", "/d/a.QXC"},
                                           NameCase{"/d/a.qxc", "/d/a.qxc"}, NameCase{"/d/a.Qxc", "/d/a.Qxc"},
                                           NameCase{"/d/a.QX", "/d/a.QX.QXC"}, NameCase{"QXC", "QXC.QXC"}));

class EntryName : public ::testing::TestWithParam<NameCase> {};

// Only the file name's last extension is cut, so "/d/a.b.QXC" gives "/d/a.b". Dots in folder names
// are never taken as that extension: "/my.dir/a" stays as it is and "/.hidden/c.QXC" gives
// "/.hidden/c". A path without an extension, and the empty path, come back unchanged.
TEST_P(EntryName, is_the_path_without_the_last_extension_of_its_file_name) {
    EXPECT_EQ(collectionEntryName(QString::fromLatin1(GetParam().path)), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryName,
                         ::testing::Values(NameCase{"/d/work.QXC", "/d/work"}, NameCase{"/d/a.b.QXC", "/d/a.b"}, NameCase{"/d/a.c.QXC", "/d/a.c"},
                                           NameCase{"/my.dir/a.b.QXC", "/my.dir/a.b"}, NameCase{"/my.dir/a", "/my.dir/a"},
                                           NameCase{"/.hidden/c.QXC", "/.hidden/c"}, NameCase{"", ""},
                                           NameCase{"/home/u/.local/Q/x.QXC", "/home/u/.local/Q/x"},
                                           NameCase{"/d/plain", "/d/plain"}));

// CollectionTest builds one FormulaCollection over fakes, with a temporary folder as its data
// folder. Each test can then read back the engine calls, the owner's counters and the ini exactly
// as the collection left them.
class CollectionTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so data, config, fakes, services, engine and the
    // three peers all exist before collection is built from them. The collection gets data.path()
    // as its folder, so the fallback Quandrelix.QXC and the ini both land in the temporary folder.
    CollectionTest() : services(fakes.services()), collection(config, engine, services, data.path()) {
        // The ini lives in the temporary folder, so each test starts with no recent list and ini()
        // reads back only what this test wrote.
        config.setIniFile(data.file(QStringLiteral("Quandrelix.ini")));
        config.SetIniSection(QStringLiteral("General"));
        // The engine's number test, for plain integers.
        config.setNumberTest([](const QString& text) {
            // The text is trimmed first, so " 12 " passes as a number and "1.5" does not.
            bool ok = false;
            text.trimmed().toInt(&ok);
            return ok;
        });
        // Peers are set after construction. The collection reports to owner, asks editor to
        // evaluate again after a switch, and ends a stored formula's edit through editing, whose
        // ends counter the refused-load tests read.
        collection.peers() = {&owner, &editor, &editing};
        // A fixed clock makes the stamp written under CS1 in the ini comparable exactly.
        collection.hooks().now = [] { return QStringLiteral("05/03/2026 09:07"); };
    }
    // file() makes a real one-byte file because a load of a path that does not exist is turned
    // away before the engine is ever called.
    QString file(const char* name) {
        const QString path = data.file(QString::fromLatin1(name));
        qxtest::writeFile(path, "x");
        return path;
    }
    // Reads the whole ini afresh each time, so a copy taken before an action can be compared with
    // one taken after it.
    QString ini() const { return QString::fromUtf8(qxtest::readFile(data.file(QStringLiteral("Quandrelix.ini")))); }

    qxtest::TempDir data;
    app::Config config;
    app::FakeServices fakes;
    app::Services services;
    qxtest::FakeFormulaEngine engine;
    // The collection part around the file: counts and errors; the switches
    // and engine calls it is handed run at once.
    struct Owner : ICollectionOwner {
        // One counter per owner callback. records is what recordCount reports; the damaged-load
        // tests set it to choose whether a refusal still opens the file.
        int captions = 0, menus = 0, records = 0;
        QStringList errors;
        void updateCaption() override { ++captions; }
        void recentMenuChanged() override { ++menus; }
        // busy and announcing run their function at once, so every engine call a tested method
        // makes has already happened when it returns.
        void busy(const std::function<void()>& fn) override { fn(); }
        void announcing(const std::function<void()>& engineCall) override { engineCall(); }
        void showError(const QString& error) override { errors << error; }
        int recordCount() const override { return records; }
    } owner;
    qxtest::FakeEquationEditor editor;
    qxtest::FakeFormulaEditing editing;
    FormulaCollection collection;
    // These reference members alias the peers' counters so tests read them by short names.
    // reevaluated is writable, and the refused-load test resets it to zero through it.
    int& captions = owner.captions;
    int& reevaluated = editor.reevaluations;
    int& menus = owner.menus;
};

// gone.QXC does not exist, so the one engine call is an open of the fallback in the data folder.
// No "term" comes first because nothing was open, and the caption is updated exactly once.
TEST_F(CollectionTest, a_missing_file_opens_the_fallback_which_becomes_the_open_path) {
    collection.openFormulaCollection(data.file(QStringLiteral("gone.QXC")));
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("open ") + data.file(QStringLiteral("Quandrelix.QXC"))});
    EXPECT_EQ(collection.collectionFile(), data.file(QStringLiteral("Quandrelix.QXC")));
    EXPECT_EQ(captions, 1);
}

// Blanks around the path are trimmed before use. The engine first gets "term" for the open store,
// then "open" of the new one, and the editor evaluates once. The recent entry's name is the path
// without its extension, while mostRecentCollectionPath gives the full path.
TEST_F(CollectionTest, loading_switches_the_engine_and_puts_the_file_on_top_of_the_recent_list) {
    const QString a = file("a.QXC");
    EXPECT_TRUE(collection.loadFormulaCollection(QStringLiteral("  ") + a + QStringLiteral(" ")));
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("term"), QStringLiteral("open ") + a}));
    EXPECT_EQ(collection.collectionFile(), a);
    EXPECT_EQ(reevaluated, 1);
    ASSERT_EQ(collection.recent().size(), 1u);
    EXPECT_EQ(collection.recent()[0].name, data.file(QStringLiteral("a")));
    EXPECT_EQ(collection.mostRecentCollectionPath(), a);
}

// Blank, missing and folder paths each return false before any engine call and without a message
// box. A refused load is therefore not the same as a path that was never tried.
TEST_F(CollectionTest, a_missing_or_empty_path_loads_nothing_and_says_nothing) {
    EXPECT_FALSE(collection.loadFormulaCollection(QStringLiteral("   ")));
    EXPECT_FALSE(collection.loadFormulaCollection(data.file(QStringLiteral("none.QXC"))));
    EXPECT_FALSE(collection.loadFormulaCollection(data.path()));  // a folder is no collection
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Adding a path already listed moves it to the top under the new name rather than adding a second
// entry, so a, b, a leaves two entries. The ini holds a count key and numbered path and stamp keys
// starting at 1, newest first.
TEST_F(CollectionTest, the_recent_list_is_saved_newest_first_without_duplicates) {
    const QString a = file("a.QXC"), b = file("b.QXC");
    collection.recentCollectionAdd(QStringLiteral("a"), a);
    collection.recentCollectionAdd(QStringLiteral("b"), b);
    collection.recentCollectionAdd(QStringLiteral("a again"), a);
    ASSERT_EQ(collection.recent().size(), 2u);
    EXPECT_EQ(collection.recent()[0].name, QStringLiteral("a again"));
    EXPECT_EQ(collection.recent()[1].path, b);
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("CHCNT=2")));
    EXPECT_TRUE(written.contains(QStringLiteral("CP1=") + a));
    EXPECT_TRUE(written.contains(QStringLiteral("CP2=") + b));
    EXPECT_TRUE(written.contains(QStringLiteral("CS1=05/03/2026 09:07")));
    // Item 0 of the menu is the disabled heading with the count, so items[2] is the second entry,
    // b. Each entry's index is its position plus one.
    const MenuArray& menu = collection.recentMenu();
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].caption, QStringLiteral("Recent collections (2)"));
    EXPECT_FALSE(menu.items[0].enabled);
    EXPECT_EQ(menu.items[2].tag, b);
    EXPECT_TRUE(menu.parentEnabled);
    EXPECT_EQ(collection.recent()[1].index, 2);
}

// After adding a then b, b is entry 1 and a is entry 2, so deleting a's file drops the CP2 key.
// The count key still reads 2 because a fresh init removes stale keys without rewriting the count.
TEST_F(CollectionTest, a_recent_entry_whose_file_went_is_dropped_with_its_keys_at_the_next_start) {
    const QString a = file("a.QXC"), b = file("b.QXC");
    collection.recentCollectionAdd(QStringLiteral("a"), a);
    collection.recentCollectionAdd(QStringLiteral("b"), b);
    QFile::remove(a);
    FormulaCollection next(config, engine, services, data.path());
    next.recentCollectionsInit();
    ASSERT_EQ(next.recent().size(), 1u);
    EXPECT_EQ(next.recent()[0].path, b);
    EXPECT_EQ(next.recentMenu().items[0].caption, QStringLiteral("Recent collections (1)"));
    const QString written = ini();
    EXPECT_FALSE(written.contains(QStringLiteral("CP2=")));
    EXPECT_TRUE(written.contains(QStringLiteral("CHCNT=2")));  // not rewritten by the load
}

// With nothing stored, init leaves the heading alone, counting 0. The parent menu is disabled and
// there is no most recent path.
TEST_F(CollectionTest, an_empty_recent_list_disables_its_menu_and_counts_zero) {
    collection.recentCollectionsInit();
    EXPECT_EQ(collection.mostRecentCollectionPath(), QString());
    EXPECT_EQ(collection.recentMenu().items.size(), 1u);
    EXPECT_EQ(collection.recentMenu().items[0].caption, QStringLiteral("Recent collections (0)"));
    EXPECT_FALSE(collection.recentMenu().parentEnabled);
}

// The first answer, empty, is a cancel; the second names the open file. Neither reaches the
// engine, and the dialog opens at the current file. Only a different file, b, switches.
TEST_F(CollectionTest, the_load_dialog_ignores_cancel_and_the_open_file) {
    const QString a = file("a.QXC");
    collection.setCollectionFile(a);
    fakes.fileDialogs.answers = {QString(), a};
    collection.loadCollectionDialog();
    collection.loadCollectionDialog();
    EXPECT_TRUE(engine.calls.isEmpty());
    ASSERT_EQ(fakes.fileDialogs.requests.size(), 2u);
    EXPECT_EQ(fakes.fileDialogs.requests[0].caption, QStringLiteral("Load Formula Collection From.."));
    EXPECT_EQ(fakes.fileDialogs.requests[0].fileName, a);
    const QString b = file("b.QXC");
    fakes.fileDialogs.answers = {b};
    collection.loadCollectionDialog();
    EXPECT_EQ(collection.collectionFile(), b);
}

// The comparison with the open file is made after trimming, so the open path wrapped in blanks is
// still the same file and loads nothing. A blank-wrapped b loads normally.
TEST_F(CollectionTest, the_load_dialog_takes_the_open_file_with_blanks_around_it_as_the_open_file) {
    const QString a = file("a.QXC");
    collection.setCollectionFile(a);
    fakes.fileDialogs.answers = {QStringLiteral("  ") + a + QStringLiteral(" ")};
    collection.loadCollectionDialog();
    EXPECT_TRUE(engine.calls.isEmpty());
    const QString b = file("b.QXC");
    fakes.fileDialogs.answers = {QStringLiteral(" ") + b + QStringLiteral("  ")};
    collection.loadCollectionDialog();
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("term"), QStringLiteral("open ") + b}));
    EXPECT_EQ(collection.collectionFile(), b);
}

// Entries are numbered from 1, so 0 and 2 are out of range for a one-entry list and do nothing.
// Entry 1 reloads a even though it is open, unlike the load dialog.
TEST_F(CollectionTest, a_recent_entry_reloads_even_the_open_file) {
    const QString a = file("a.QXC");
    collection.loadFormulaCollection(a);
    engine.calls.clear();
    collection.openRecentCollection(0);
    collection.openRecentCollection(2);
    EXPECT_TRUE(engine.calls.isEmpty());
    collection.openRecentCollection(1);
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("term"), QStringLiteral("open ") + a}));
}

// "fresh" has no extension, so the save goes to fresh.QXC with the flag 0 given for false. The
// existing "there.qxc" keeps its lowercase extension. The first No to the overwrite question stops
// the save; the second answer, Yes, saves with flag 1.
TEST_F(CollectionTest, save_as_adds_the_extension_and_asks_before_overwriting) {
    collection.setCollectionFile(data.file(QStringLiteral("cur.QXC")));
    const QString fresh = data.file(QStringLiteral("fresh"));
    fakes.fileDialogs.answers = {fresh};
    collection.saveCollectionAsDialog(false);
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("saveAs 0 ") + fresh + QStringLiteral(".QXC")});
    EXPECT_EQ(collection.collectionFile(), fresh + QStringLiteral(".QXC"));
    EXPECT_EQ(collection.mostRecentCollectionPath(), fresh + QStringLiteral(".QXC"));
    engine.calls.clear();
    const QString there = file("there.qxc");
    fakes.fileDialogs.answers = {there, there};
    fakes.messages.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    collection.saveCollectionAsDialog(true);
    EXPECT_TRUE(engine.calls.isEmpty());
    collection.saveCollectionAsDialog(true);
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("saveAs 1 ") + there});
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("File ") + there + QStringLiteral(" already exists. Overwrite"));
    EXPECT_EQ(fakes.messages.shown[0].defaultButton, app::DefaultButton::No) << "a stray Enter keeps the file";
}

// After a save dialog the collection asks its own "already exists"
// question, so the dialog is told to ask none: the user is asked once.
struct CollectionDialogCase {
    const char* name;
    std::function<void(FormulaCollection&)> open;
    const char* caption;
    // True for both save dialogs, where the collection asks its own question; false for the load
    // dialog, which overwrites nothing.
    bool dontConfirmOverwrite;
};

// Only the name is printed, since a std::function has nothing printable.
void PrintTo(const CollectionDialogCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class CollectionDialogs : public CollectionTest, public ::testing::WithParamInterface<CollectionDialogCase> {};

// The single empty answer cancels the dialog, so only the request it was opened with is checked.
TEST_P(CollectionDialogs, leave_the_replace_question_to_the_collection) {
    collection.setCollectionFile(data.file(QStringLiteral("cur.QXC")));
    fakes.fileDialogs.answers = {QString()};
    GetParam().open(collection);
    ASSERT_EQ(fakes.fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialogs.requests[0].caption, QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(fakes.fileDialogs.requests[0].dontConfirmOverwrite, GetParam().dontConfirmOverwrite);
}

// The last argument names each instance by its name field, giving save_as, new and load.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionDialogs,
    ::testing::Values(
        CollectionDialogCase{"save_as", [](FormulaCollection& c) { c.saveCollectionAsDialog(false); },
                             "Save Formula Collection As..", true},
        CollectionDialogCase{"new", [](FormulaCollection& c) { c.saveCollectionAsDialog(true); },
                             "Save Formula Collection As..", true},
        CollectionDialogCase{"load", [](FormulaCollection& c) { c.loadCollectionDialog(); },
                             "Load Formula Collection From..", false}),
    [](const auto& info) { return std::string(info.param.name); });

// engine.fileError makes the engine refuse to write. The first target's folder "nowhere" does not
// exist, so the reason given is the system's folder error rather than the engine's words. After
// both failures the open file stays cur and nothing is added to the recent list.
TEST_F(CollectionTest, a_save_the_engine_could_not_write_keeps_the_open_file_and_says_why) {
    QStringList& errors = owner.errors;
    const QString cur = data.file(QStringLiteral("cur.QXC"));
    collection.setCollectionFile(cur);
    engine.fileError = QStringLiteral("cannot write");
    const QString target = data.file(QStringLiteral("nowhere/new.QXC"));
    fakes.fileDialogs.answers = {target, data.file(QStringLiteral("new.QXC"))};
    collection.saveCollectionAsDialog(false);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot save the collection as ") + target +
                                  QStringLiteral(": No such file or directory")});
    // Where the folder could be written, the engine's own words are the reason.
    collection.saveCollectionAsDialog(false);
    EXPECT_EQ(errors.value(1), QStringLiteral("Cannot save the collection as ") + data.file(QStringLiteral("new.QXC")) +
                                   QStringLiteral(": cannot write"));
    // Dropping the second save's error means the count below shows exactly one new error from the
    // open.
    errors.removeLast();
    EXPECT_EQ(collection.collectionFile(), cur);
    EXPECT_TRUE(collection.recent().empty());
    // A store the engine refuses to open is reported the same way.
    collection.openFormulaCollection(cur);
    EXPECT_EQ(errors.size(), 2);
}

// The engine put the file in place and goes on writing it: so does the
// collection, and the feedback says what could not be made sure.
TEST_F(CollectionTest, a_save_whose_folder_could_not_be_flushed_moves_to_the_new_file_and_says_so) {
    // saveError, unlike fileError, is a message the engine gives once the file is already in
    // place. The collection shows it verbatim and still switches to the target and puts it on the
    // recent list.
    QStringList& errors = owner.errors;
    const QString cur = file("cur.QXC");
    collection.setCollectionFile(cur);
    const QString target = data.file(QStringLiteral("new.QXC"));
    engine.saveError = target + QStringLiteral(" was saved, but the folder could not be flushed: Input/output error");
    fakes.fileDialogs.answers = {target};
    collection.saveCollectionAsDialog(false);
    EXPECT_EQ(errors, QStringList{engine.saveError});
    EXPECT_EQ(collection.collectionFile(), target);
    EXPECT_EQ(collection.mostRecentCollectionPath(), target);
}

// A mended header is a notice: the collection opens, even with no record.
TEST_F(CollectionTest, a_collection_whose_header_was_rebuilt_opens_with_the_notice) {
    QStringList& errors = owner.errors;
    // With zero records a refusal otherwise fails the load, as in RefusedCollection; this notice
    // opens the file anyway and is shown on its own.
    owner.records = 0;
    const QString b = file("b.QXC");
    const QString notice = QStringLiteral("The formula file's header was damaged and has been rebuilt");
    engine.refusedFiles[b] = notice;
    EXPECT_TRUE(collection.loadFormulaCollection(b));
    EXPECT_EQ(collection.collectionFile(), b);
    EXPECT_FALSE(collection.noneOpen());
    EXPECT_EQ(errors, QStringList{notice});
}

// For a new collection the engine has already left the open store. So after the failed saveAs the
// collection sends "term" and opens cur again, and the file and the recent list stay as they were.
TEST_F(CollectionTest, a_new_collection_the_engine_could_not_write_reads_the_open_file_back) {
    const QString cur = file("cur.QXC");
    collection.setCollectionFile(cur);
    engine.saveError = QStringLiteral("cannot write");
    const QString target = data.file(QStringLiteral("nowhere/new.QXC"));
    fakes.fileDialogs.answers = {target};
    collection.saveCollectionAsDialog(true);
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("saveAs 1 ") + target, QStringLiteral("term"),
                                         QStringLiteral("open ") + cur}));
    EXPECT_EQ(collection.collectionFile(), cur);
    EXPECT_TRUE(collection.recent().empty());
}

// "sub/../cur.QXC" reaches the open file by a detour and is taken as that same file. Nothing is
// saved and no overwrite question is shown; the second, empty answer is a plain cancel.
TEST_F(CollectionTest, a_new_collection_under_the_open_name_does_nothing) {
    const QString cur = file("cur.QXC");
    collection.setCollectionFile(cur);
    fakes.fileDialogs.answers = {data.file(QStringLiteral("sub/../cur.QXC")), QString()};
    collection.saveCollectionAsDialog(true);
    collection.saveCollectionAsDialog(true);  // cancelled
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// File names differ by case here: a name that differs from the open one
// only in case is another file, for loading, saving and the recent list.
TEST_F(CollectionTest, names_differing_only_in_case_are_other_files) {
    // Both files exist side by side. Loading upper switches to it; saving as "Cur.qxc" is a new
    // file, flag 1, with no question. Adding lower then gives three entries: upper, other and
    // lower, none counted as a duplicate.
    const QString lower = file("cur.QXC");
    const QString upper = file("CUR.QXC");
    collection.setCollectionFile(lower);
    fakes.fileDialogs.answers = {upper};
    collection.loadCollectionDialog();
    EXPECT_EQ(collection.collectionFile(), upper);
    const QString other = data.file(QStringLiteral("Cur.qxc"));
    fakes.fileDialogs.answers = {other};
    engine.calls.clear();
    collection.saveCollectionAsDialog(true);
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("saveAs 1 ") + other});
    collection.recentCollectionAdd(QStringLiteral("lower"), lower);
    EXPECT_EQ(collection.recent().size(), 3u);
}

// The stack is last in, first out. Popping it empty returns an empty string and leaves the count
// at zero, and clear empties it whatever it holds.
TEST_F(CollectionTest, the_attached_stack_pops_in_reverse_and_empty_pops_nothing) {
    collection.attachStackPush(QStringLiteral("a"));
    collection.attachStackPush(QStringLiteral("b"));
    EXPECT_EQ(collection.attachStackCount(), 2);
    EXPECT_EQ(collection.attachStackPop(), QStringLiteral("b"));
    EXPECT_EQ(collection.attachStackPop(), QStringLiteral("a"));
    EXPECT_EQ(collection.attachStackPop(), QString());
    EXPECT_EQ(collection.attachStackCount(), 0);
    collection.attachStackPush(QStringLiteral("c"));
    collection.attachStackClear();
    EXPECT_EQ(collection.attachStackCount(), 0);
}

// A file the engine refuses, reached by each road a collection is loaded by.
enum class LoadRoad { Direct, Dialog, Recent };

// names is indexed by the enumerator's value, so its order must match the declaration of LoadRoad.
void PrintTo(LoadRoad road, std::ostream* os) {
    static const char* const names[] = {"direct", "dialog", "recent"};
    *os << names[static_cast<int>(road)];
}

class RefusedCollection : public CollectionTest, public ::testing::WithParamInterface<LoadRoad> {
protected:
    // Drives one road per instance. The Recent road opens entry 2, which only holds the refused
    // file because the test added it before loading a.
    void load(const QString& path) {
        switch (GetParam()) {
            case LoadRoad::Direct: EXPECT_FALSE(collection.loadFormulaCollection(path)); break;
            case LoadRoad::Dialog:
                fakes.fileDialogs.answers = {path};
                collection.loadCollectionDialog();
                break;
            case LoadRoad::Recent: collection.openRecentCollection(2); break;
        }
    }
};

// The engine sees "term" and "open" for notes, then "term" and "open" again for a to restore it.
// The ini is left byte for byte as before. The error carries the "Cannot load the collection
// <path>:" prefix, the editor does not evaluate, and no message box appears.
TEST_P(RefusedCollection, leaves_the_open_collection_open_and_first_in_the_recent_list) {
    QStringList& errors = owner.errors;
    const int& editsEnded = editing.ends;
    const QString a = file("a.QXC"), notes = file("notes.txt");
    // notes must be on the list before a loads, so that a takes entry 1 and notes moves to entry
    // 2.
    if (GetParam() == LoadRoad::Recent) collection.recentCollectionAdd(QStringLiteral("notes"), notes);
    ASSERT_TRUE(collection.loadFormulaCollection(a));
    // The snapshot is taken after a's load, so only changes made by the refused load would show.
    const QString iniBefore = ini();
    engine.calls.clear();
    reevaluated = 0;
    engine.refusedFiles[notes] = QStringLiteral("Not a formula store file");
    load(notes);
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("term"), QStringLiteral("open ") + notes, QStringLiteral("term"),
                                         QStringLiteral("open ") + a}));
    EXPECT_EQ(collection.collectionFile(), a);
    EXPECT_FALSE(collection.noneOpen());
    EXPECT_EQ(collection.mostRecentCollectionPath(), a);
    EXPECT_EQ(ini(), iniBefore);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot load the collection ") + notes +
                                  QStringLiteral(": Not a formula store file")});
    EXPECT_EQ(reevaluated, 0);
    EXPECT_EQ(editsEnded, 2);  // every load ends a stored formula's edit first
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Names each instance by its road. The final return is reached only for a value outside the three
// enumerators.
INSTANTIATE_TEST_SUITE_P(Roads, RefusedCollection,
                         ::testing::Values(LoadRoad::Direct, LoadRoad::Dialog, LoadRoad::Recent),
                         [](const ::testing::TestParamInfo<LoadRoad>& info) {
                             switch (info.param) {
                                 case LoadRoad::Direct: return std::string("link_or_direct");
                                 case LoadRoad::Dialog: return std::string("load_dialog");
                                 case LoadRoad::Recent: return std::string("recent_menu");
                             }
                             return std::string();
                         });

// With two records reported, the refusal text counts as damage. The load returns true, b is open
// and first in the recent list, and the text is shown bare, without the load prefix.
TEST_F(CollectionTest, a_damaged_collection_that_kept_records_opens_and_reports_the_damage) {
    QStringList& errors = owner.errors;
    owner.records = 2;
    const QString b = file("b.QXC");
    engine.refusedFiles[b] = QStringLiteral("Cannot read string from file");
    EXPECT_TRUE(collection.loadFormulaCollection(b));
    EXPECT_EQ(collection.collectionFile(), b);
    EXPECT_EQ(collection.mostRecentCollectionPath(), b);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot read string from file")});
}

// Here both notes and the reopen of a are refused, so the collection ends with none open and an
// empty file name. The two errors are one per refusal. Once refusals are cleared, loading a
// succeeds and a collection is open again.
TEST_F(CollectionTest, when_the_open_collection_cannot_be_opened_again_none_is_open) {
    QStringList& errors = owner.errors;
    const QString a = file("a.QXC"), notes = file("notes.txt");
    ASSERT_TRUE(collection.loadFormulaCollection(a));
    engine.refusedFiles[notes] = QStringLiteral("Not a formula store file");
    engine.refusedFiles[a] = QStringLiteral("Collection is in use by another program");
    EXPECT_FALSE(collection.loadFormulaCollection(notes));
    EXPECT_TRUE(collection.noneOpen());
    EXPECT_EQ(collection.collectionFile(), QString());
    // Nothing is left open to write into.
    EXPECT_EQ(engine.calls.back(), QStringLiteral("term"));
    EXPECT_EQ(errors.size(), 2);
    // A later load that works opens again.
    engine.refusedFiles.clear();
    EXPECT_TRUE(collection.loadFormulaCollection(a));
    EXPECT_FALSE(collection.noneOpen());
}

// At start-up, openFormulaCollection falls back to the default after a refusal rather than
// reopening anything earlier. The engine's text is shown bare, and the recent list stays empty.
TEST_F(CollectionTest, a_refused_collection_at_start_up_is_reported_and_the_default_opens) {
    QStringList& errors = owner.errors;
    const QString notes = file("notes.txt");
    engine.refusedFiles[notes] = QStringLiteral("Not a formula store file");
    collection.setCollectionFile(notes);
    collection.openFormulaCollection(notes);
    const QString fallback = data.file(QStringLiteral("Quandrelix.QXC"));
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("open ") + notes, QStringLiteral("term"),
                                         QStringLiteral("open ") + fallback}));
    EXPECT_EQ(collection.collectionFile(), fallback);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Not a formula store file")});
    EXPECT_TRUE(collection.recent().empty());
}

// ---- In the running program

class CollectionProgram : public qxtest::StartedProgram {
protected:
    // A collection of its own, written by the engine.
    QString makeCollection(const char* name, const char* record) {
        // Each call launches and exits a whole program. It saves a new collection at the path and
        // adds one record "1+1", so the file is a real collection written by the engine and
        // becomes the most recent one for the next launch.
        auto program = launch();
        const QString path = data.file(QString::fromLatin1(name));
        fakes.fileDialogs.answers = {path};
        program->collectionArea().collection().saveCollectionAsDialog(true);
        EXPECT_TRUE(program->collectionArea().bridge().formulaNewRecord(QString::fromLatin1(record),
                                                                       QStringLiteral("1+1"), QString(),
                                                                       DisplayOptions{}));
        program->appExit();
        return path;
    }
};

// second is made last, so a launch without a switch opens it. The caption names the entry without
// its extension and counts its one record. A Formula= switch then opens first instead.
TEST_F(CollectionProgram, the_formula_switch_wins_over_the_most_recent_collection) {
    const QString first = makeCollection("first.QXC", "one");
    const QString second = makeCollection("second.QXC", "two");
    // The most recent one opens without the switch.
    auto program = launch();
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("two")});
    EXPECT_EQ(program->collectionArea().window()->windowTitle(),
              QStringLiteral("Quandrelix UDF Collection : ") + data.file(QStringLiteral("second")) +
                  QStringLiteral(" has 1 user-defined formula"));
    program->appExit();
    program.reset();
    auto switched = launch(QStringLiteral("Formula=") + first);
    EXPECT_EQ(switched->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("one")});
    (void)second;
}

// After the two collections are made, second is entry 1 and first is entry 2. Triggering entry 2
// loads first, and first moves up to entry 1.
TEST_F(CollectionProgram, the_recent_menu_and_the_load_command_switch_collections) {
    const QString first = makeCollection("first.QXC", "one");
    makeCollection("second.QXC", "two");
    auto program = launch();
    FormListWindow* w = program->collectionArea().window();
    auto* entry = w->findChild<QAction*>(QStringLiteral("mnuFormList_RecentList_2"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), data.file(QStringLiteral("first")));
    // "two*3" refers to a record that exists only in second, so after the switch the evaluated
    // result is checked to begin with '#'.
    program->editor()->equationEdit()->setText(QStringLiteral("two*3"));
    entry->trigger();
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("one")});
    // The editor's equation was evaluated again against the new records.
    EXPECT_TRUE(program->editor()->resultEdit()->text().startsWith(u'#'));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuFormList_RecentList_1"))->text(), data.file(QStringLiteral("first")));
    // A command reloads the open collection: removed and announced again.
    auto client = program->collectionArea().newLinkItems();
    client->poke(QStringLiteral("DDEFnName"), data.file(QStringLiteral("second.QXC")));
    client->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
    client->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFLoad"));
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("two")});
    EXPECT_TRUE(fakes.messages.shown.empty());
    (void)first;
}

// The notes text is 22 bytes, which matches the "after 22" in the engine's header reason. The
// refused load leaves first open, and the record added next goes into first. After a restart,
// notes is unchanged and first holds both records.
TEST_F(CollectionProgram, a_file_that_is_no_collection_leaves_the_open_one_where_new_formulas_are_kept) {
    const QString first = makeCollection("first.QXC", "one");
    const QString notes = data.file(QStringLiteral("notes.txt"));
    const QByteArray notesText = "shopping: milk, bread\n";
    qxtest::writeFile(notes, notesText);
    auto program = launch();
    auto client = program->collectionArea().newLinkItems();
    auto poke = [&client](const char* item, const QString& value) { client->poke(QString::fromLatin1(item), value); };
    poke("DDECode", QStringLiteral("846"));
    poke("DDEFnName", notes);
    poke("DDEActionCommand", QStringLiteral("UDFLoad"));
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("one")});
    EXPECT_EQ(program->collectionArea().collection().mostRecentCollectionPath(), first);
    // The engine's own reason, with the file named once.
    const QString reason = program->editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"))->text();
    EXPECT_EQ(reason, QStringLiteral("Cannot load the collection ") + notes +
                          QStringLiteral(": Cannot read UDF file header: the file ends inside its header, after 22 "
                                         "of its 72 bytes"));
    poke("DDEFnName", QStringLiteral("after"));
    poke("DDEFunction", QStringLiteral("42"));
    poke("DDEActionCommand", QStringLiteral("UDFAdd"));
    program->appExit();
    program.reset();
    EXPECT_EQ(qxtest::readFile(notes), notesText);
    auto again = launch();
    QStringList names = again->collectionArea().bridge().formulaNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("after"), QStringLiteral("one")}));
    EXPECT_EQ(again->collectionArea().collection().collectionFile(), first);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// From a fault: a collection loaded by the link while the delete question
// was open took the answer, and the delete hit its record of the same name.
TEST_F(CollectionProgram, a_delete_confirmed_after_another_collection_came_in_never_hits_that_one) {
    const QString b = makeCollection("b.QXC", "x");
    const QString a = makeCollection("a.QXC", "x");
    auto program = launch();
    FormulaBridge& bridge = program->collectionArea().bridge();
    auto client = program->collectionArea().newLinkItems();
    // x is selected in a, a Yes answer is queued, and while the delete question is on screen the
    // link loads b, which also holds a record named x.
    bridge.formListSelectByName(QStringLiteral("x"));
    fakes.messages.answers = {app::MessageAnswer::Yes};
    fakes.messages.whileShown = [&client, b] {
        client->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
        client->poke(QStringLiteral("DDEFnName"), b);
        client->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFLoad"));
    };
    bridge.formListDeleteSelected();
    fakes.messages.whileShown = nullptr;
    const QString panel = program->editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"))->text();
    // Either the load waited for the answer and the delete hit a.QXC, or the
    // load came first and the delete was dropped with a message.
    const bool dropped = panel.contains(QStringLiteral("was not deleted"));
    // b and a are each read back from their files. b must still hold x, and a holds x exactly when
    // the delete was dropped, so the delete never reaches b.
    ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(b));
    EXPECT_EQ(bridge.formulaNames(), QStringList{QStringLiteral("x")});
    ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(a));
    EXPECT_EQ(bridge.formulaNames().contains(QStringLiteral("x")), dropped) << panel.toStdString();
}

struct NamedCollection {
    const char* label;
    const char* file;  // in the data folder; empty for none named
    const char* name;  // what the caption, the recent menu and the printout call it
    // The count the caption must show: 0 for the fallback, and 1 where makeCollection stored its
    // one record.
    int records;
};

void PrintTo(const NamedCollection& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class CollectionNames : public CollectionProgram, public ::testing::WithParamInterface<NamedCollection> {};

TEST_P(CollectionNames, the_caption_the_recent_menu_and_the_printout_name_the_open_file) {
    const NamedCollection& c = GetParam();
    const QString named = QString::fromLatin1(c.file);
    if (!named.isEmpty()) {
        // The nested folder, such as my.dir or .hidden, must exist before the save dialog's path
        // can be written.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(data.file(named)).absolutePath()));
        makeCollection(c.file, "r");
    }
    auto program = launch();
    const QString name = data.file(QString::fromLatin1(c.name));
    FormListWindow* w = program->collectionArea().window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quandrelix UDF Collection : %1 has %2 user-defined formula")
                                    .arg(name)
                                    .arg(c.records));
    EXPECT_EQ(program->collectionArea().collection().collectionFile(),
              data.file(named.isEmpty() ? QStringLiteral("Quandrelix.QXC") : named));
    auto* recent = w->findChild<QAction*>(QStringLiteral("mnuFormList_RecentList_1"));
    // With no file named, the fallback is opened without being put on the recent menu, so there is
    // no entry-1 action.
    if (named.isEmpty()) {
        EXPECT_EQ(recent, nullptr);
    } else {
        ASSERT_NE(recent, nullptr);
        EXPECT_EQ(recent->text(), name);
    }
    w->show();
    fakes.messages.answers = {app::MessageAnswer::Yes};
    // Alt+P on the list starts the printout, and the queued Yes answers its question. The list
    // file is the entry name plus ".Lst", written beside the collection.
    QTest::keyClick(w->list(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QFileInfo::exists(name + QStringLiteral(".Lst"))) << name.toStdString();
    program->appExit();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionNames,
    ::testing::Values(NamedCollection{"none_named_is_the_fallback", "", "Quandrelix", 0},
                      NamedCollection{"plain", "a.QXC", "a", 1},
                      NamedCollection{"dots_in_folder_and_name", "my.dir/a.b.QXC", "my.dir/a.b", 1},
                      NamedCollection{"hidden_folder", ".hidden/c.QXC", ".hidden/c", 1}),
    [](const ::testing::TestParamInfo<NamedCollection>& info) { return std::string(info.param.label); });

// The printout of the formula list never takes the place of a file the
// program keeps: its name, or a link by that name to it.
enum class Kept { Collection, History, Settings, LastEquation };

// Describes one kept file and where the printout must go instead. printed is always the kept
// file's name with ".Lst" added.
struct KeptTarget {
    const char* label;
    Kept kept;
    const char* keptFile;  // in the data folder
    const char* printed;   // where the list goes
};

void PrintTo(const KeptTarget& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class KeptFilePrint : public CollectionProgram, public ::testing::WithParamInterface<KeptTarget> {
protected:
    // Makes the kept file; returns the command line of the start.
    QString setUpKept(Kept kept) {
        // Returns the command line for the next launch, or an empty string when the default start
        // is enough.
        switch (kept) {
            // The collection is saved as mine.QXC and renamed to mine.Lst, so the list's usual
            // name would be the collection file itself.
            case Kept::Collection: {
                const QString stored = data.file(QStringLiteral("mine.Lst"));
                EXPECT_TRUE(QFile::rename(makeCollection("mine.QXC", "r"), stored));
                return QStringLiteral("Formula=") + stored;
            }
            case Kept::History: {
                // A first run writes the history.
                auto first = launch(QStringLiteral("History=Quandrelix.Lst"));
                first->history().push(QStringLiteral("6*7"), DisplayOptions{});
                first->appExit();
                return QStringLiteral("History=Quandrelix.Lst");
            }
            case Kept::Settings:
                // One launch writes the ini; then Quandrelix.Lst is made a hard link to it.
                launch()->appExit();
                linkAsList("Quandrelix.ini", true);
                return {};
            case Kept::LastEquation:
                // The last equation file is written directly and then reached through a symbolic
                // link.
                qxtest::writeFile(data.file(QStringLiteral("QXLastEqn.qxs")), "7*7\r\n");
                linkAsList("QXLastEqn.qxs", false);
                return {};
        }
        return {};
    }
    // "Quandrelix.Lst", the printout's name beside the default collection, made a link to `kept`.
    void linkAsList(const char* kept, bool hard) {
        const QByteArray from = QFile::encodeName(data.file(QString::fromLatin1(kept)));
        const QByteArray to = QFile::encodeName(data.file(QStringLiteral("Quandrelix.Lst")));
        // ::link makes a hard link and ::symlink a symbolic one; both return 0 on success.
        // encodeName gives the paths in the local file-system encoding.
        EXPECT_EQ(hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);
    }
};

TEST_P(KeptFilePrint, stays_as_it_was_and_the_list_goes_beside_it) {
    const KeptTarget& c = GetParam();
    const QString command = setUpKept(c.kept);
    auto program = launch(command);
    const QString kept = data.file(QString::fromLatin1(c.keptFile));
    const QByteArray before = qxtest::readFile(kept);
    // The kept file must have content, or the unchanged check below would pass trivially.
    ASSERT_FALSE(before.isEmpty());
    FormListWindow* w = program->collectionArea().window();
    w->show();
    fakes.messages.answers = {app::MessageAnswer::Yes};
    QTest::keyClick(w->list(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(qxtest::readFile(kept), before);
    const QString printed = data.file(QString::fromLatin1(c.printed));
    EXPECT_TRUE(qxtest::readFile(printed).contains(" UDF Collection : ")) << printed.toStdString();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    // Exactly one message appears, and it names the place the list actually went.
    EXPECT_TRUE(fakes.messages.shown[0].text.startsWith(QStringLiteral("Print (") + printed + u')'))
        << fakes.messages.shown[0].text.toStdString();
    // A link by the list's name still leads to the kept file.
    const QString linked = data.file(QStringLiteral("Quandrelix.Lst"));
    if (c.kept == Kept::Settings || c.kept == Kept::LastEquation) {
        // Only the two link cases are checked here, since the other two have no link by the list's
        // name.
        EXPECT_TRUE(app::SameFile(linked, kept));
    }
    program->appExit();
    program.reset();
    // The renamed collection must still open with its record, proving the printout did not write
    // over it.
    if (c.kept == Kept::Collection) {
        // The collection opens again with its record.
        auto again = launch(command);
        EXPECT_EQ(again->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("r")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptFilePrint,
    ::testing::Values(KeptTarget{"collection_stored_as_a_list", Kept::Collection, "mine.Lst", "mine.Lst.Lst"},
                      KeptTarget{"history_named_as_the_list", Kept::History, "Quandrelix.Lst", "Quandrelix.Lst.Lst"},
                      KeptTarget{"settings_linked_as_the_list", Kept::Settings, "Quandrelix.ini",
                                 "Quandrelix.ini.Lst"},
                      KeptTarget{"last_equation_linked_as_the_list", Kept::LastEquation, "QXLastEqn.qxs",
                                 "QXLastEqn.qxs.Lst"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
