// Long chains, cycles and many dependants: every record is evaluated after
// the records it uses, an error names its real cause however long the chain,
// and counts that travel as 16-bit numbers never wrap.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "numbered.h"
#include "record_harness.h"

namespace {

using qxtest::notices;

// These are the expected texts for a link that cannot resolve a name and for one that reaches a
// cycle.
const std::string kIllegal = "#I/O (illegal operation)";
const std::string kRecursion = "#I/R (infinite recursion)";

// Names that sort against the chain: the head is "c2500", the tail "c0000".
std::string linkName(int k) {
    char buffer[16];
    // Counting down makes each user sort before the record it uses. For example, link 1 is "c2499"
    // and link 0 is "c2500", so working in name order alone would meet every user before its
    // source.
    std::snprintf(buffer, sizeof buffer, "c%04d", 2500 - k);
    return buffer;
}

// Builds a chain of kLinks+1 records in which each adds 1 to the one before. Link k therefore
// evaluates to k+1, and the last link to 2501.
class Chains : public qxtest::RecordsFixture {
protected:
    static constexpr int kLinks = 2500;

    // Link 0 is "1"; link k is link k-1 plus 1.
    static void addChain(int from = 0) {
        // from=1 builds the chain without its head, so a test can add the head later or leave it
        // out.
        for (int k = from; k <= kLinks; ++k) {
            const std::string formula = k == 0 ? "1" : linkName(k - 1) + "+1";
            ASSERT_EQ(add(linkName(k).c_str(), formula.c_str()), nullptr) << linkName(k);
        }
    }

    // Term then Init on the same file reloads every record from storage. Notices are cleared in
    // between, so only those from the load remain.
    void reopen() {
        QX_BIND(DLL_FC_Term)();
        notices().clear();
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("records.QXC").c_str()), nullptr);
    }

    // Reads a record's displayed number and flags any error text as a test failure.
    static double valueOf(const std::string& name) {
        const std::string text = display(name.c_str()).text;
        EXPECT_FALSE(qxtest::isErrorText(text)) << name << ": " << text;
        return qxtest::asNumber(text);
    }

    // Every link from `from` on shows the text.
    static void expectEveryLinkShows(const std::string& text, int from) {
        // Counts mismatches instead of asserting per link, so a broken chain gives one failure
        // quoting the first and last link's text.
        int wrong = 0;
        for (int k = from; k <= kLinks; ++k)
            if (display(linkName(k).c_str()).text != text) ++wrong;
        EXPECT_EQ(wrong, 0) << "first: " << display(linkName(from).c_str()).text << ", last: "
                            << display(linkName(kLinks).c_str()).text;
    }

    // Each link's last change notice comes after that of the link it uses.
    static void expectNoticesInChainOrder() {
        // Only change notices (code 3) count, and each name keeps the index of its latest one.
        std::map<std::string, size_t> lastChange;
        for (size_t i = 0; i < notices().size(); ++i)
            if (notices()[i].second == 3) lastChange[notices()[i].first] = i;
        int outOfOrder = 0;
        for (int k = 1; k <= kLinks; ++k) {
            auto used = lastChange.find(linkName(k - 1));
            auto user = lastChange.find(linkName(k));
            ASSERT_NE(used, lastChange.end()) << linkName(k - 1);
            ASSERT_NE(user, lastChange.end()) << linkName(k);
            // A user whose last change precedes its source's last change was computed from a value
            // that changed afterwards.
            if (user->second < used->second) ++outOfOrder;
        }
        EXPECT_EQ(outOfOrder, 0);
    }
};

// After a reload, dependency order must win over name order, giving 2501 at the last link.
TEST_F(Chains, opening_recomputes_in_dependency_order_against_name_order) {
    addChain();
    reopen();
    EXPECT_DOUBLE_EQ(valueOf(linkName(kLinks)), 2501);
    expectNoticesInChainOrder();
}

// Adding the head must wake all 2,500 waiting links, each after the one it uses.
TEST_F(Chains, a_head_added_last_recomputes_the_whole_chain_in_order) {
    addChain(1);
    notices().clear();
    ASSERT_EQ(add(linkName(0).c_str(), "1"), nullptr);
    EXPECT_DOUBLE_EQ(valueOf(linkName(kLinks)), 2501);
    expectNoticesInChainOrder();
}

// Every link, however far from the missing head, shows the illegal-operation text rather than some
// other error.
TEST_F(Chains, every_link_of_a_chain_without_head_names_the_missing_head) {
    addChain(1);
    expectEveryLinkShows(kIllegal, 1);
}

// The removal must reach every link. The result must hold after a reload and when the last link is
// evaluated directly.
TEST_F(Chains, removing_the_head_reaches_every_link_with_its_real_cause) {
    addChain();
    ASSERT_EQ(QX_BIND(DLL_FC_Remove)(linkName(0).c_str()), nullptr);
    expectEveryLinkShows(kIllegal, 1);
    reopen();
    expectEveryLinkShows(kIllegal, 1);
    EXPECT_EQ(qxtest::evaluate(linkName(kLinks).c_str()).text, kIllegal);
}

// Renaming the head away breaks every link, and renaming it back restores 2501.
TEST_F(Chains, renaming_the_head_breaks_and_restores_the_chain) {
    addChain();
    ASSERT_EQ(QX_BIND(DLL_FC_Rename)(linkName(0).c_str(), "head"), nullptr);
    expectEveryLinkShows(kIllegal, 1);
    ASSERT_EQ(QX_BIND(DLL_FC_Rename)("head", linkName(0).c_str()), nullptr);
    EXPECT_DOUBLE_EQ(valueOf(linkName(kLinks)), 2501);
}

// Making the head use the last link closes a cycle of 2,501 records, so every link shows
// recursion, also after a reload. Setting the head back to "1" restores 2501.
TEST_F(Chains, closing_a_long_chain_into_a_cycle_is_infinite_recursion_everywhere) {
    addChain();
    ASSERT_EQ(update(linkName(0).c_str(), (linkName(kLinks) + "+1").c_str()), nullptr);
    expectEveryLinkShows(kRecursion, 0);
    reopen();
    expectEveryLinkShows(kRecursion, 0);
    ASSERT_EQ(update(linkName(0).c_str(), "1"), nullptr);
    EXPECT_DOUBLE_EQ(valueOf(linkName(kLinks)), 2501);
}

// The chain's head uses x1 of a two-record cycle, so every link carries the recursion error rather
// than the illegal-operation one.
TEST_F(Chains, a_chain_hanging_from_a_cycle_carries_its_recursion) {
    ASSERT_EQ(add("x1", "x2+1"), nullptr);
    ASSERT_EQ(add("x2", "x1+1"), nullptr);
    ASSERT_EQ(add(linkName(0).c_str(), "x1"), nullptr);
    addChain(1);
    expectEveryLinkShows(kRecursion, 0);
    EXPECT_EQ(display("x1").text, kRecursion);
    EXPECT_EQ(display("x2").text, kRecursion);
}

// The record waits for the cycle it uses and then finds its own recursion;
// once the cycle is broken it still does, and once it stops using itself it
// gets its value.
TEST_F(Chains, a_record_that_uses_itself_and_a_cycle_is_infinite_recursion) {
    ASSERT_EQ(add("x1", "x2+1"), nullptr);
    ASSERT_EQ(add("x2", "x1+1"), nullptr);
    ASSERT_EQ(add("self", "x1+1"), nullptr);
    // self now names itself as well as the cycle.
    ASSERT_EQ(update("self", "self+x1"), nullptr);
    EXPECT_EQ(display("self").text, kRecursion);
    EXPECT_EQ(display("self").status, 100);
    // x1 becomes the constant 4, which breaks the cycle and gives x2 4+1=5. self still names
    // itself; only dropping that reference gives 4*2=8.
    ASSERT_EQ(update("x1", "4"), nullptr);
    EXPECT_EQ(display("x2").text, "5.0000");
    EXPECT_EQ(display("self").text, kRecursion);
    ASSERT_EQ(update("self", "x1*2"), nullptr);
    EXPECT_EQ(display("self").text, "8.0000");
}

TEST_F(Chains, a_name_mentioned_only_in_a_comment_is_no_cycle) {
    // Links come from the names a formula's text holds, comments included;
    // only what the evaluation really reaches can be a cycle.
    ASSERT_EQ(add("b", "a+1"), nullptr);
    // The quoted "b" is a comment, so a's value is 1 even though b uses a and a's text names b.
    ASSERT_EQ(add("a", "\"b\" 1"), nullptr);
    EXPECT_EQ(display("a").text, "1.0000");
    EXPECT_EQ(display("b").text, "2.0000");
    // Changing a to 5 gives b 5+1=6.
    ASSERT_EQ(update("a", "\"b\" 5"), nullptr);
    EXPECT_EQ(display("b").text, "6.0000");
}

// One update of "bad" must give exactly three error reports, one for each record. Every report
// names "bad" with divide by zero at offset 1, so the users report the cause and not themselves.
TEST_F(Chains, each_record_reports_once_per_recompute_naming_the_record_in_error) {
    ASSERT_EQ(add("bad", "1/0"), nullptr);
    ASSERT_EQ(add("u1", "bad+1"), nullptr);
    ASSERT_EQ(add("u2", "bad+u1"), nullptr);
    qxtest::errorsSeen().clear();
    ASSERT_EQ(update("bad", "2/0"), nullptr);
    // bad, u1 and u2 are each evaluated once; the users' errors come from bad.
    ASSERT_EQ(qxtest::errorsSeen().size(), 3u);
    for (const auto& e : qxtest::errorsSeen()) {
        EXPECT_EQ(e.name, "bad");
        EXPECT_EQ(e.text, "#D/Z (divide by zero)");
        EXPECT_EQ(e.offset, 1);
    }
    EXPECT_EQ(display("u2").text, "#D/Z (divide by zero)");
}

// What a client that reads each record's display value on its notice saw.
std::vector<std::pair<std::string, std::string>>& valuesRead() {
    // A function-local static lets the plain notice callback append without captures.
    static std::vector<std::pair<std::string, std::string>> read;
    return read;
}

std::string displayText(const std::string& name) {
    // Passes a pointer for every output, as a client reading everything would, and turns null into
    // "(null)" so it can be compared.
    const char* description = nullptr;
    int16_t places = 0, kind = 0, unit = 0, format = 0, count = 0, status = 0;
    const char* text = QX_BIND(DLL_FC_GetDisplayValue)(name.c_str(), &description, &places, &kind, &unit, &format,
                                                       &count, &status);
    return text != nullptr ? text : "(null)";
}

void readValueOnNotice(const char* name, int32_t code) {
    // Reads only on add (1) and change (3) notices.
    if (code == 1 || code == 3) valuesRead().emplace_back(name, displayText(name));
}

// Read during the load or after it, a record shows the same final value.
void expectOnlyFinalValuesRead(int firstLink) {
    ASSERT_FALSE(valuesRead().empty());
    std::map<std::string, std::string> final;
    // Final values are read once the load has finished.
    for (int k = firstLink; k <= 2500; ++k) final[linkName(k)] = displayText(linkName(k));
    int passing = 0;
    std::string firstPassing;
    for (const auto& [name, text] : valuesRead())
        if (text != final[name] && passing++ == 0) firstPassing = name + " showed " + text + ", then " + final[name];
    EXPECT_EQ(passing, 0) << firstPassing;
}

// The callback is set before Init so the load's notices reach it, and cleared afterwards.
TEST_F(Chains, a_client_reading_values_as_a_load_announces_them_sees_only_final_values) {
    addChain();
    QX_BIND(DLL_FC_Term)();
    valuesRead().clear();
    QX_BIND(DLL_FC_SetCbFn)(readValueOnNotice, nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("records.QXC").c_str()), nullptr);
    QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    expectOnlyFinalValuesRead(0);
    EXPECT_EQ(displayText(linkName(kLinks)), "2501.0000");
}

// Even for a headless chain, reads made during the load must show only the final illegal-operation
// text.
TEST_F(Chains, a_client_reading_values_as_a_headless_chain_loads_sees_only_its_error) {
    addChain(1);
    QX_BIND(DLL_FC_Term)();
    valuesRead().clear();
    QX_BIND(DLL_FC_SetCbFn)(readValueOnNotice, nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("records.QXC").c_str()), nullptr);
    QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    expectOnlyFinalValuesRead(1);
    EXPECT_EQ(displayText(linkName(kLinks)), kIllegal);
}

using Dependants = qxtest::RecordsFixture;

// Four users each use "a" twice. ub's update drops its link and uc's removal drops another,
// leaving ud and ue in the order they were added, ud with use count 2.
TEST_F(Dependants, one_taken_out_leaves_the_others_in_the_order_they_came) {
    ASSERT_EQ(add("a", "1"), nullptr);
    for (const char* user : {"ud", "ub", "uc", "ue"}) ASSERT_EQ(add(user, "a+a"), nullptr);
    ASSERT_EQ(update("ub", "2"), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_Remove)("uc"), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 2);
    int16_t uses = 0;
    EXPECT_STREQ(QX_BIND(DLL_FC_AttachNth)("a", 1, &uses), "ud");
    EXPECT_EQ(uses, 2);
    EXPECT_STREQ(QX_BIND(DLL_FC_AttachNth)("a", 2, &uses), "ue");
    EXPECT_EQ(QX_BIND(DLL_FC_AttachNth)("a", 3, &uses), nullptr);
}

// A count above 32,767 reads as 32,767; at or below it, as itself.
class ManyDependants : public qxtest::RecordsFixture, public ::testing::WithParamInterface<int> {};

// Each user adds one dependant. AttachCnt and the display's dependants field both return the count
// clamped at 32767, and lookup still finds the first user "u0" with one use. The parameters sit at
// the limit, one over it, and well over it.
TEST_P(ManyDependants, the_count_is_clamped_to_sixteen_bits) {
    const int users = GetParam();
    ASSERT_EQ(add("base", "1"), nullptr);
    for (int i = 0; i < users; ++i)
        ASSERT_EQ(add(qxtest::numbered("u", i).c_str(), "base+1"), nullptr);
    const int expected = users > 32767 ? 32767 : users;
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("base"), expected);
    EXPECT_EQ(display("base").dependants, expected);
    int16_t uses = 0;
    EXPECT_STREQ(QX_BIND(DLL_FC_AttachNth)("base", 1, &uses), "u0");
    EXPECT_EQ(uses, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyDependants, ::testing::Values(32767, 32768, 40000),
                         [](const auto& info) { return "users_" + std::to_string(info.param); });


}  // namespace
