// The profile file reader and writer: the lookup rules, in-place writes that
// keep every other line, refused files, and writes that fail at each step.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>

#include "app_test_support.h"
#include "platform/file_ops.h"
#include "platform/profile_file.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::readFile;
using qxtest::TempDir;
using qxtest::writeFile;

namespace {

// One file that exercises every lookup rule: a comment line, a key and value padded with blanks,
// quoted values, an empty value, two keys that differ only in case, a line with no '=', a second
// section, and a later section whose name matches [General] but for case.
const QByteArray kSample =
    "; settings\n"
    "[General]\n"
    "DefDecPlaces=4\n"
    "  Spaced Key  =  padded value  \n"
    "Quoted=\"9\"abc\"9\"\n"
    "Single='m'\n"
    "Empty=\n"
    "Dup=first\n"
    "dup=second\n"
    "NoEquals\n"
    "[frmFormEdit]\n"
    "LeftPos=120\n"
    "[general]\n"
    "Later=hidden by the first section\n";

// One lookup and the answer it should give. The name becomes the test's suffix through the
// generator lambda of the instantiation below.
struct LookupCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
};

// gtest finds this overload by argument-dependent lookup, so a failing case is printed through its
// name and not as the struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ProfileLookup : public ::testing::TestWithParam<LookupCase> {};

// Each case writes the sample afresh into its own temporary folder, so no case can see a file left
// by another.
TEST_P(ProfileLookup, finds_values_as_written) {
    TempDir dir;
    writeFile(dir.file("q.ini"), kSample);
    const LookupCase& c = GetParam();
    // A missing key comes back as an empty optional, which differs from a key that holds an empty
    // value (see empty_value_stands).
    const std::optional<QString> got =
        profile::lookup(dir.file("q.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key));
    if (c.expected == nullptr) {
        // value_or puts any value that should not be there into the failure message.
        EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
    } else {
        // ASSERT ends the case here, so the dereference below never runs on an empty optional.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->toStdString(), c.expected);
    }
}

// Taken together, the cases show these rules. Sections and keys match without regard to case.
// Blanks around keys and values are trimmed, and quotes stay part of the value. Only the first of
// two equal keys is seen, and only the first of two equal sections.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileLookup,
    ::testing::Values(LookupCase{"plain", "General", "DefDecPlaces", "4"},
                      LookupCase{"section_case", "GENERAL", "DefDecPlaces", "4"},
                      LookupCase{"key_case", "General", "defdecplaces", "4"},
                      LookupCase{"blanks_trimmed", "General", "Spaced Key", "padded value"},
                      LookupCase{"double_quotes_kept", "General", "Quoted", "\"9\"abc\"9\""},
                      LookupCase{"single_quotes_kept", "General", "Single", "'m'"},
                      LookupCase{"empty_value_stands", "General", "Empty", ""},
                      LookupCase{"first_duplicate_wins", "General", "DUP", "first"},
                      LookupCase{"line_without_equals_is_no_key", "General", "NoEquals", nullptr},
                      LookupCase{"comment_is_no_key", "General", "; settings", nullptr},
                      LookupCase{"other_section", "frmFormEdit", "LeftPos", "120"},
                      LookupCase{"key_of_other_section_not_seen", "General", "LeftPos", nullptr},
                      LookupCase{"only_first_of_same_sections", "General", "Later", nullptr},
                      LookupCase{"missing_section", "Plotter", "LeftPos", nullptr},
                      LookupCase{"missing_key", "General", "GhostVal", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// read falls back to the default for a missing file, and reading must not create that file.
TEST(ProfileRead, missing_file_gives_the_default_and_creates_nothing) {
    TempDir dir;
    EXPECT_EQ(profile::read(dir.file("none.ini"), "General", "K", "dflt"), "dflt");
    EXPECT_FALSE(QFile::exists(dir.file("none.ini")));
}

// From a fault: "[General]" after a byte-order mark was not seen, and a
// second one was appended.
TEST(ProfileRead, a_utf8_byte_order_mark_is_skipped_and_kept) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    // The file starts with the mark and uses CRLF line ends throughout.
    writeFile(path, "\xEF\xBB\xBF[General]\r\nDefDecPlaces=7\r\n");
    EXPECT_EQ(profile::read(path, "General", "DefDecPlaces", ""), "7");
    // The new key goes at the end of [General] with the file's own CRLF ends. The existing key is
    // then replaced in place, so the mark still appears only once, at the very start.
    EXPECT_EQ(profile::write(path, "General", "MiniBar_OnScreen", "TRUE"), profile::Outcome::Written);
    EXPECT_EQ(profile::write(path, "General", "DefDecPlaces", "3"), profile::Outcome::Written);
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[General]\r\nDefDecPlaces=3\r\nMiniBar_OnScreen=TRUE\r\n"));
    // A file holding only the mark has no section yet. The write puts [General] right after the
    // mark, with LF line ends, the same as for a newly created file.
    writeFile(path, "\xEF\xBB\xBF");
    EXPECT_EQ(profile::write(path, "General", "A", "1"), profile::Outcome::Written);
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[General]\nA=1\n"));
}

// The CR must be stripped along with the LF, or B would read back as "two\r".
TEST(ProfileRead, crlf_lines_read_like_lf_lines) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\r\nA=1\r\nB=two\r\n");
    EXPECT_EQ(profile::read(dir.file("q.ini"), "General", "B", ""), "two");
}

// before is the file's content, or nullptr for no file at all. after is the whole expected file,
// so a change to any other line fails the case.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Written and Unchanged both pass; only the bytes that end up in the file decide the case.
TEST_P(ProfileWrite, changes_only_what_it_must) {
    TempDir dir;
    const WriteCase& c = GetParam();
    const QString path = dir.file("q.ini");
    // With nullptr the file stays absent. An empty string creates an empty file, as in
    // non_ascii_as_utf8.
    if (c.before != nullptr) writeFile(path, c.before);
    EXPECT_NE(profile::write(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                             QString::fromUtf8(c.value)),
              profile::Outcome::Failed);
    EXPECT_EQ(readFile(path).toStdString(), c.after);
}

// A matched key is rewritten under the name as given, so a=9 replaces A=1. A new key goes after
// the last line of its section but before a blank line, and a new section goes at the end. A
// missing final line end is supplied. CR and LF in a value each become a space, so "\r\n" turns
// into two spaces and the value stays on one line. Only the first of two equal keys changes, and
// non-ASCII text is written as its UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileWrite,
    ::testing::Values(
        WriteCase{"creates_the_file", nullptr, "General", "A", "1", "[General]\nA=1\n"},
        WriteCase{"replaces_in_place", "; c\n[General]\nA=1\nB=2\n", "general", "a", "9",
                  "; c\n[General]\na=9\nB=2\n"},
        WriteCase{"appends_to_its_section", "[General]\nA=1\n\n[Other]\nX=1\n", "General", "B", "2",
                  "[General]\nA=1\nB=2\n\n[Other]\nX=1\n"},
        WriteCase{"appends_a_new_section", "[General]\nA=1\n", "Plotter", "P", "x",
                  "[General]\nA=1\n[Plotter]\nP=x\n"},
        WriteCase{"last_line_without_break", "[General]\nA=1", "General", "B", "2",
                  "[General]\nA=1\nB=2\n"},
        WriteCase{"keeps_crlf", "[General]\r\nA=1\r\n", "General", "B", "2", "[General]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"line_break_in_value_cannot_inject", "[General]\n", "General", "A",
                  "x\n[Evil]\r\nB=1", "[General]\nA=x [Evil]  B=1\n"},
        WriteCase{"non_ascii_as_utf8", "", "General", "Font", "Gr\xC3\xBC\xC3\x9F",
                  "[General]\nFont=Gr\xC3\xBC\xC3\x9F\n"},
        WriteCase{"second_duplicate_untouched", "[General]\nA=1\nA=2\n", "General", "A", "3",
                  "[General]\nA=3\nA=2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing the value the key already holds gives Unchanged rather than Written.
TEST(ProfileWrite, unchanged_value_leaves_the_file_alone) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "[General]\nA=1\n");
    EXPECT_EQ(profile::write(path, "General", "A", "1"), profile::Outcome::Unchanged);
}

// A section or key that write must refuse.
struct BadNameCase {
    const char* name;
    const char* section;
    const char* key;
};

void PrintTo(const BadNameCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ProfileBadNames : public ::testing::TestWithParam<BadNameCase> {};

// A refused name gives Failed, and the file keeps every byte it had.
TEST_P(ProfileBadNames, are_refused_and_the_file_kept) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "[General]\nA=1\n");
    EXPECT_EQ(profile::write(path, QString::fromUtf8(GetParam().section), QString::fromUtf8(GetParam().key), "v"),
              profile::Outcome::Failed);
    EXPECT_EQ(readFile(path), "[General]\nA=1\n");
}

// Refused sections: an empty one, or one holding ']' or a line break. Refused keys: one that is
// blank once trimmed, one holding '=' or a line break, and one starting with ';' or '[', which
// would read back as a comment or a section line.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileBadNames,
                         ::testing::Values(BadNameCase{"empty_section", "", "A"},
                                           BadNameCase{"bracket_in_section", "EUR]x", "A"},
                                           BadNameCase{"break_in_section", "a\nb", "A"},
                                           BadNameCase{"empty_key", "General", " "},
                                           BadNameCase{"equals_in_key", "General", "a=b"},
                                           BadNameCase{"key_reads_as_comment", "General", ";k"},
                                           BadNameCase{"key_reads_as_section", "General", "[k"},
                                           BadNameCase{"break_in_key", "General", "a\nb"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRemove, removes_only_that_key_and_keeps_the_section) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "[General]\nA=1\nB=2\n[X]\nA=3\n");
    // Section and key match regardless of case. Only A under [General] goes; A under [X] stays.
    EXPECT_EQ(profile::removeKey(path, "general", "a"), profile::Outcome::Written);
    EXPECT_EQ(readFile(path), "[General]\nB=2\n[X]\nA=3\n");
    // Removing the section's last key still leaves its header line.
    EXPECT_EQ(profile::removeKey(path, "General", "B"), profile::Outcome::Written);
    EXPECT_EQ(readFile(path), "[General]\n[X]\nA=3\n");
    // A missing key gives Unchanged, and so does a missing file, which is still not created.
    EXPECT_EQ(profile::removeKey(path, "General", "Missing"), profile::Outcome::Unchanged);
    EXPECT_EQ(profile::removeKey(dir.file("none.ini"), "General", "A"), profile::Outcome::Unchanged);
    EXPECT_FALSE(QFile::exists(dir.file("none.ini")));
}

// A file the program did not write is read as missing and never rewritten.
TEST(ProfileDamaged, file_with_nul_bytes_is_refused_and_untouched) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    // The explicit length covers all 24 bytes: 14 bytes of text, the NUL and two control bytes,
    // then 7 bytes of garbage. Without the length, the constructor would stop at the NUL.
    const QByteArray damaged("[General]\nA=1\n\0\x01\x02garbage", 24);
    writeFile(path, damaged);
    // A refused file reads like a missing one and gives the default, even though A=1 comes before
    // the NUL.
    EXPECT_EQ(profile::read(path, "General", "A", "dflt"), "dflt");
    EXPECT_EQ(profile::write(path, "General", "A", "2"), profile::Outcome::Failed);
    // removeKey refuses the file just as write does.
    EXPECT_EQ(profile::removeKey(path, "General", "A"), profile::Outcome::Failed);
    EXPECT_EQ(readFile(path), damaged);
}

TEST(ProfileDamaged, folder_in_place_of_the_file_is_refused) {
    TempDir dir;
    // A folder takes the file's name, so opening it as a file fails.
    QDir(dir.path()).mkdir("q.ini");
    EXPECT_EQ(profile::read(dir.file("q.ini"), "General", "A", "d"), "d");
    EXPECT_EQ(profile::write(dir.file("q.ini"), "General", "A", "2"), profile::Outcome::Failed);
    // The failed write neither removed the folder nor put a file in its place.
    EXPECT_TRUE(QFileInfo(dir.file("q.ini")).isDir());
}

TEST(ProfileDamaged, oversized_file_is_refused_and_untouched) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    QByteArray big = "[General]\nA=1\n";
    // Padding of kMaxFileSize bytes plus the 14 header bytes makes the file too large, even though
    // its first lines are valid.
    big += QByteArray(profile::kMaxFileSize, 'x');
    writeFile(path, big);
    EXPECT_EQ(profile::read(path, "General", "A", "d"), "d");
    EXPECT_EQ(profile::write(path, "General", "A", "2"), profile::Outcome::Failed);
    // The size is still what was written, so nothing truncated or rewrote the file.
    EXPECT_EQ(QFileInfo(path).size(), big.size());
}

// One value for each FileOps call that FailingFileOps overrides: createTemp, writeAll,
// syncAndClose and renameOver.
enum class Step { Create, Write, Sync, Rename };

void PrintTo(Step step, std::ostream* os) {
    // The array is indexed by the enum's value, so it must keep the enum's order.
    static const char* const names[] = {"create", "write", "sync", "rename"};
    *os << names[static_cast<int>(step)];
}

// Fails one step of the atomic write the way the system would.
class FailingFileOps : public FileOps {
public:
    // Only the call chosen by step_ fails; every other call goes on to the real FileOps.
    explicit FailingFileOps(Step step) : step_(step) {}

protected:
    int createTemp(QByteArray& t) override {
        // Fails before any temporary file exists. The comma expression sets errno to a refused
        // permission and then returns -1.
        if (step_ == Step::Create) return errno = EACCES, -1;
        return FileOps::createTemp(t);
    }
    bool writeAll(int fd, const QByteArray& bytes) override {
        if (step_ == Step::Write) {
            // Half the data reaches the temporary file before the disk fills.
            FileOps::writeAll(fd, bytes.left(bytes.size() / 2));
            // Part of the data is already in the temporary file, so the writer has a non-empty
            // file to remove.
            return errno = ENOSPC, false;
        }
        return FileOps::writeAll(fd, bytes);
    }
    bool syncAndClose(int fd) override {
        // The real sync and close run first, so the descriptor is closed and the temporary file is
        // complete before EIO is reported.
        const bool ok = FileOps::syncAndClose(fd);
        if (step_ == Step::Sync) return errno = EIO, false;
        return ok;
    }
    bool renameOver(const QByteArray& from, const QByteArray& to) override {
        // EXDEV is the error for a rename across file systems. Here the temporary file is
        // complete, yet it must neither replace the target nor be left behind.
        if (step_ == Step::Rename) return errno = EXDEV, false;
        return FileOps::renameOver(from, to);
    }

private:
    Step step_;
};

class ProfileWriteFailure : public ::testing::TestWithParam<Step> {
protected:
    // setFileOps is global, and the FailingFileOps lives on the test's stack. Clearing it here,
    // even when an ASSERT ends the test early, keeps later tests from calling through a pointer to
    // a destroyed object.
    void TearDown() override { setFileOps(nullptr); }
};

// Writes that fail as on a full disk, so the file is on one.
TEST_P(ProfileWriteFailure, is_reported_and_loses_nothing) {
    TempDir dir{qxtest::Backing::kDisk};
    const QString path = dir.file("q.ini");
    const QByteArray before = "; mine\n[General]\nA=1\nB=2\n";
    writeFile(path, before);
    FailingFileOps failing(GetParam());
    // From here on, every write made through profile goes through failing.
    setFileOps(&failing);
    QString error;
    // The failure must come back both as Failed and as a message in error.
    EXPECT_EQ(profile::write(path, "General", "A", "changed", &error), profile::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    // removeKey rewrites the file through the same steps, so it fails at the same step.
    EXPECT_EQ(profile::removeKey(path, "General", "B", &error), profile::Outcome::Failed);
    EXPECT_EQ(readFile(path), before);
    // QDir::Hidden also lists dot-named files, so a temporary file with a hidden name would show
    // up here as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"q.ini"})
        << "no temporary file may be left behind";
}

// These names become the test suffixes; the sync step is named "flush" here, while PrintTo prints
// "sync".
INSTANTIATE_TEST_SUITE_P(EachStep, ProfileWriteFailure,
                         ::testing::Values(Step::Create, Step::Write, Step::Sync, Step::Rename),
                         [](const auto& info) {
                             switch (info.param) {
                             case Step::Create: return std::string("create");
                             case Step::Write: return std::string("write");
                             case Step::Sync: return std::string("flush");
                             case Step::Rename: return std::string("rename");
                             }
                             // Never reached for the four values; it gives the lambda a return on
                             // every path.
                             return std::string("unknown");
                         });

TEST(ProfileWriteFailure, missing_folder_is_reported) {
    TempDir dir;
    QString error;
    // The folder for the temporary file does not exist, so the write fails at its first step with
    // the real FileOps and still fills error.
    EXPECT_EQ(profile::write(dir.file("no/such/q.ini"), "General", "A", "1", &error), profile::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(ProfileWrite, replaced_file_keeps_its_permissions) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "[General]\nA=1\n");
    // An owner-only mode, so any bit the replacement gains for group or others would show.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(profile::write(path, "General", "A", "2"), profile::Outcome::Written);
    const QFile::Permissions p = QFile::permissions(path);
    EXPECT_TRUE(p.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    // The replaced file must keep both owner bits and gain no read or write bit for group or
    // others.
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}

}  // namespace
