// Formula records through the exports: creation, update, rename, removal,
// the dependants, and the notices the program's list is built from.
#include <gtest/gtest.h>

#include <string>

#include "record_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::Notice;
using qxtest::notices;
using Records = qxtest::RecordsFixture;

// Adding "f(x)" and "a" both succeed, and the type-count export splits them: first argument 1
// finds only the function and 0 only the variable. The Nth lookup is 1-based, so index 2 of the
// variables, which hold one record, returns null. The type text tells the two kinds apart, and an
// unknown name gives null.
TEST_F(Records, a_name_with_argument_brackets_becomes_a_function) {
    EXPECT_EQ(add("f(x)", "x*2"), nullptr);
    EXPECT_EQ(add("a", "2"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncTypeCnt)(1, nullptr), 1);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncTypeCnt)(0, nullptr), 1);
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncTypeNth)(1, nullptr, 1), "f(x)");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncTypeNth)(0, nullptr, 1), "a");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncTypeNth)(0, nullptr, 2), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncGetType)("f(x)"), "user-defined function");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncGetType)("a"), "user-defined variable");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncGetType)("nothing"), nullptr);
}

// One refused add. The label names the generated test, name and kind are passed to add, and
// message is the exact refusal text expected.
struct RefusedName {
    const char* label;
    const char* name;
    int kind;
    const char* message;
};

// gtest prints a parameter through this overload, so a failing case shows only its label.
void PrintTo(const RefusedName& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class RefusedNames : public Records, public ::testing::WithParamInterface<RefusedName> {};

// A variable "taken" and a function "g(x)" are created first so the duplicate cases have something
// to clash with. Notices are then cleared, so the last checks prove two things: a refused add
// announces nothing, and it stores nothing under the name.
TEST_P(RefusedNames, are_refused_with_their_message) {
    ASSERT_EQ(add("taken", "1"), nullptr);
    ASSERT_EQ(add("g(x)", "x"), nullptr);
    notices().clear();
    const RefusedName& c = GetParam();
    const char* result = add(c.name, "1", c.kind);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, c.message);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(QX_BIND(DLL_FC_GetFormula)(c.name), nullptr);
}

// The clash check compares bare names, ignoring arguments and letter case, so "taken(x)" collides
// with the variable and "G(y)" with "g(x)". "not" in any case is refused as a built-in name, an
// empty name fails the first-character check, and kinds 11 and 99 get the generic add failure. The
// lambda makes each label the test name.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNames, ::testing::Values(
    RefusedName{"unclosed_bracket", "g(x", 0, "Missing closing bracket"},
    RefusedName{"digit_first", "2x", 0, "Name must start with an alpha or _ character"},
    RefusedName{"blank_inside", "my rate", 0, "Formula name has illegal character"},
    RefusedName{"after_bracket", "f(x)(y)", 0, "Illegal character after closing bracket"},
    RefusedName{"empty", "", 0, "Name must start with an alpha or _ character"},
    RefusedName{"kind_11", "k", 11, "Failed to Add Formula record"},
    RefusedName{"kind_99", "k", 99, "Failed to Add Formula record"},
    RefusedName{"bare_name_of_a_variable", "taken(x)", 0, "User-defined formula name exists"},
    RefusedName{"bare_name_of_a_function", "g", 0, "User-defined formula name exists"},
    RefusedName{"bare_name_other_case", "G(y)", 0, "User-defined formula name exists"},
    RefusedName{"parameter_not_a_name", "f(1, x+y)", 0, "Name must start with an alpha or _ character"},
    RefusedName{"parameter_twice", "f(x,x)", 0, "Formula argument name repeated"},
    RefusedName{"not_word", "not", 0, "Name is taken by a built-in function"},
    RefusedName{"not_word_upper", "NOT", 0, "Name is taken by a built-in function"},
    RefusedName{"not_word_mixed", "Not", 0, "Name is taken by a built-in function"}),
    [](const auto& info) { return std::string(info.param.label); });

// Record names match without regard to case. Adding "RATE" over "rate" updates the one record, so
// the variable count stays 1 and lookup under the old spelling returns the new formula "3".
TEST_F(Records, the_same_name_in_another_case_updates) {
    ASSERT_EQ(add("rate", "2"), nullptr);
    EXPECT_EQ(add("RATE", "3"), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_GetFormula)("rate"), "3");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncTypeCnt)(0, nullptr), 1);
}

// After Term there is no storage file, and add, update and remove each report that instead of
// acting.
TEST_F(Records, operations_need_a_started_engine) {
    QX_BIND(DLL_FC_Term)();
    EXPECT_STREQ(add("a", "1"), "No Formula storage file name");
    EXPECT_STREQ(update("a", "1"), "No Formula storage file name");
    EXPECT_STREQ(QX_BIND(DLL_FC_Remove)("a"), "No Formula storage file name");
}

// "b" uses "a", so "a" lists "b" as its only dependant, with a use count of 1 written through the
// out-parameter. Updating "a" to 5 sends two change notices (code 3) for "a" and then one for "b",
// and b goes from 2*3=6 to 5*3=15.
TEST_F(Records, a_dependant_is_linked_and_recomputed) {
    ASSERT_EQ(add("a", "2"), nullptr);
    ASSERT_EQ(add("b", "a*3"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 1);
    int16_t uses = 0;
    EXPECT_STREQ(QX_BIND(DLL_FC_AttachNth)("a", 1, &uses), "b");
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(QX_BIND(DLL_FC_AttachNth)("a", 2, &uses), nullptr);
    EXPECT_EQ(display("b").text, "6.0000");
    notices().clear();
    ASSERT_EQ(update("a", "5"), nullptr);
    EXPECT_EQ(notices(), (std::vector<Notice>{{"a", 3}, {"a", 3}, {"b", 3}}));
    EXPECT_EQ(display("b").text, "15.0000");
}

// "a" occurs three times in "a*a+a", so its use count is 3. Saving the same formula three more
// times must not raise it. An update that no longer names "a" drops the link entirely.
TEST_F(Records, updates_do_not_grow_use_counts) {
    ASSERT_EQ(add("a", "2"), nullptr);
    ASSERT_EQ(add("b", "a*a+a"), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(update("b", "a*a+a"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 1);
    int16_t uses = 0;
    QX_BIND(DLL_FC_AttachNth)("a", 1, &uses);
    EXPECT_EQ(uses, 3);
    ASSERT_EQ(update("b", "7"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 0);
}

// Before "a" exists, "b" shows the illegal-operation error. Adding "a" links b to it and
// recomputes b to 2*3=6, and the first notice after the clear is the add (code 1) of "a".
TEST_F(Records, a_record_added_later_wakes_the_formulas_that_name_it) {
    ASSERT_EQ(add("b", "a*3"), nullptr);
    EXPECT_EQ(display("b").text, "#I/O (illegal operation)");
    notices().clear();
    ASSERT_EQ(add("a", "2"), nullptr);
    EXPECT_EQ(display("b").text, "6.0000");
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 1);
    EXPECT_EQ(notices().front(), (Notice{"a", 1}));
}

// r calls f, which reads k, so both a change to k (2*4=8) and a change to f's body (2*4+1=9) reach
// r. Removing f leaves r with the illegal-operation error.
TEST_F(Records, user_function_changes_reach_their_callers) {
    ASSERT_EQ(add("f(x)", "x*k"), nullptr);
    ASSERT_EQ(add("k", "3"), nullptr);
    ASSERT_EQ(add("r", "f(2)"), nullptr);
    EXPECT_EQ(display("r").text, "6.0000");
    ASSERT_EQ(update("k", "4"), nullptr);
    EXPECT_EQ(display("r").text, "8.0000");
    ASSERT_EQ(update("f(x)", "x*k+1"), nullptr);
    EXPECT_EQ(display("r").text, "9.0000");
    ASSERT_EQ(QX_BIND(DLL_FC_Remove)("f(x)"), nullptr);
    EXPECT_EQ(display("r").text, "#I/O (illegal operation)");
}

// In the chain a, b, d, removing b sends a removal notice (code 2) for b and then a change (code
// 3) for d. It also unlinks b from a, leaving a with no dependants, and leaves d in error. A
// second removal reports the name as not found.
TEST_F(Records, removing_a_used_record_recomputes_its_dependants) {
    ASSERT_EQ(add("a", "2"), nullptr);
    ASSERT_EQ(add("b", "a*3"), nullptr);
    ASSERT_EQ(add("d", "b+1"), nullptr);
    notices().clear();
    ASSERT_EQ(QX_BIND(DLL_FC_Remove)("b"), nullptr);
    EXPECT_EQ(notices(), (std::vector<Notice>{{"b", 2}, {"d", 3}}));
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("a"), 0);
    EXPECT_EQ(display("d").text, "#I/O (illegal operation)");
    EXPECT_STREQ(QX_BIND(DLL_FC_Remove)("b"), "Cannot remove formula as name not found");
}

// a and b use each other, so both show infinite recursion, and an update that keeps the cycle
// still does. Making a the constant 5 breaks the cycle and lets b compute 5+1=6.
TEST_F(Records, a_cycle_ends_with_infinite_recursion) {
    ASSERT_EQ(add("a", "b+1"), nullptr);
    ASSERT_EQ(add("b", "a+1"), nullptr);
    EXPECT_EQ(display("a").text, "#I/R (infinite recursion)");
    EXPECT_EQ(display("b").text, "#I/R (infinite recursion)");
    ASSERT_EQ(update("a", "b+2"), nullptr);
    EXPECT_EQ(display("a").text, "#I/R (infinite recursion)");
    ASSERT_EQ(update("a", "5"), nullptr);
    EXPECT_EQ(display("b").text, "6.0000");
}

// A record that names itself is caught both by direct evaluation and in its display value, whose
// status is 100.
TEST_F(Records, a_self_reference_is_infinite_recursion) {
    ASSERT_EQ(add("v", "v+1"), nullptr);
    EXPECT_EQ(qxtest::evaluate("v").text, "#I/R (infinite recursion)");
    EXPECT_EQ(display("v").text, "#I/R (infinite recursion)");
    EXPECT_EQ(display("v").status, 100);
}

// Displaying w walks z and a. Afterwards "a+z" reaches a twice, once directly and once through z,
// and must still give 1+2=3, while w gives 2+1=3. A revisit along separate branches is not a
// cycle.
TEST_F(Records, a_walk_never_makes_a_later_reference_look_recursive) {
    ASSERT_EQ(add("a", "1"), nullptr);
    ASSERT_EQ(add("z", "a*2"), nullptr);
    ASSERT_EQ(add("w", "z+a"), nullptr);
    display("w");
    EXPECT_EQ(qxtest::evaluate("a+z").text, "3.0000");
    EXPECT_EQ(qxtest::evaluate("w").text, "3.0000");
}

// A number is shown with four decimals, so 2-5 appears as -3.0000 with status -1 and kind 0. A
// user function has no value of its own and shows the #U/F text with status 50 and kind 2. For an
// unknown name the description is set to null and status keeps its prior 123, with the other
// outputs passed as null.
TEST_F(Records, display_value_outputs) {
    ASSERT_EQ(add("neg", "2-5"), nullptr);
    ASSERT_EQ(add("sq(x)", "x*x"), nullptr);
    const auto n = display("neg");
    EXPECT_EQ(n.text, "-3.0000");
    EXPECT_EQ(n.status, -1);
    EXPECT_EQ(n.kind, 0);
    const auto f = display("sq(x)");
    EXPECT_EQ(f.text, "#U/F (user-defined function)");
    EXPECT_EQ(f.status, 50);
    EXPECT_EQ(f.kind, 2);
    const char* description = "untouched";
    int16_t status = 123;
    EXPECT_STREQ(QX_BIND(DLL_FC_GetDisplayValue)("nothing", &description, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, &status),
                 "#N/F (Formula not found)");
    EXPECT_EQ(description, nullptr);
    EXPECT_EQ(status, 123);
}

// "not" is the NOT sign in operand position; a rename to it was once accepted.
TEST_F(Records, a_rename_to_not_is_refused_in_any_case) {
    // Every spelling of "not", including one with an argument list, is refused, and the record
    // keeps its formula "2".
    ASSERT_EQ(add("a", "2"), nullptr);
    for (const char* name : {"not", "NOT", "Not", "nOt(x)"})
        EXPECT_STREQ(QX_BIND(DLL_FC_Rename)("a", name), "Name is taken by a built-in function") << name;
    EXPECT_STREQ(QX_BIND(DLL_FC_GetFormula)("a"), "2");
}

// A case-only rename counts as the same name. A missing old name, an existing new name and an
// ill-formed new name each get their own message. A rename to "f(x)" announces the new name as
// added (code 1) before the old as removed (code 2) and makes the record a function. d, which
// names "a", is then in error until b takes the name "a" and d computes 3+1=4.
TEST_F(Records, rename_messages_and_notices) {
    ASSERT_EQ(add("a", "2"), nullptr);
    ASSERT_EQ(add("b", "3"), nullptr);
    ASSERT_EQ(add("d", "a+1"), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_Rename)("a", "A"), "Old name and new name the same");
    EXPECT_STREQ(QX_BIND(DLL_FC_Rename)("zz", "y"), "Old name record does not exits");
    EXPECT_STREQ(QX_BIND(DLL_FC_Rename)("a", "b"), "New name record already exit");
    EXPECT_STREQ(QX_BIND(DLL_FC_Rename)("a", "2a"), "Name must start with an alpha or _ character");
    notices().clear();
    ASSERT_EQ(QX_BIND(DLL_FC_Rename)("a", "f(x)"), nullptr);
    EXPECT_EQ(notices().at(0), (Notice{"f(x)", 1}));
    EXPECT_EQ(notices().at(1), (Notice{"a", 2}));
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncGetType)("f(x)"), "user-defined function");
    EXPECT_EQ(display("d").text, "#I/O (illegal operation)");
    ASSERT_EQ(QX_BIND(DLL_FC_Rename)("b", "a"), nullptr);
    EXPECT_EQ(display("d").text, "4.0000");
}

// A null description leaves the stored one in place, while a non-null one replaces it.
TEST_F(Records, an_update_without_description_keeps_it) {
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("a", "1", "kept", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_UpdRec)("a", "2", nullptr, 4, 0, 0, 0), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_UDFDescription)("a"), "kept");
    ASSERT_EQ(QX_BIND(DLL_FC_UpdRec)("a", "2", "new", 4, 0, 0, 0), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_UDFDescription)("a"), "new");
}

// Updating an unknown name fails with its own message, and a null formula is refused even for an
// existing record.
TEST_F(Records, update_messages) {
    EXPECT_STREQ(update("nothing", "1"), "Formula name not found");
    ASSERT_EQ(add("a", "1"), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_UpdRec)("a", nullptr, "", 4, 0, 0, 0), "No formula");
}

// "X" in the body is not bound to the parameter x, so f(3) is an illegal operation. The case-only
// edit must be stored and take effect, giving 3*2=6.
TEST_F(Records, a_case_only_edit_takes_effect) {
    ASSERT_EQ(add("f(x)", "X*2"), nullptr);
    EXPECT_EQ(qxtest::evaluate("f(3)").text, "#I/O (illegal operation)");
    ASSERT_EQ(update("f(x)", "x*2"), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_GetFormula)("f(x)"), "x*2");
    EXPECT_EQ(qxtest::evaluate("f(3)").text, "6.0000");
}

// Lookup by name ignores case. A null or unknown name gives null, and an unknown name has no
// dependants.
TEST_F(Records, queries_of_a_record) {
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("rate", "0.5", "yearly rate", 2, 0, 1, 0), nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_GetFormula)("RATE"), "0.5");
    EXPECT_STREQ(QX_BIND(DLL_FC_UDFDescription)("rate"), "yearly rate");
    EXPECT_EQ(QX_BIND(DLL_FC_GetFormula)(nullptr), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_UDFDescription)("other"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_AttachCnt)("other"), 0);
}

// SaveAs with first argument 1 and a new file removes every record, announcing each removal (code
// 2) for a then b, so no variables remain. An empty file name is refused.
TEST_F(Records, save_as_with_clear_all_removes_every_record) {
    ASSERT_EQ(add("a", "1"), nullptr);
    ASSERT_EQ(add("b", "2"), nullptr);
    notices().clear();
    EXPECT_EQ(QX_BIND(DLL_FC_SaveAs)(1, dir_.file("other.QXC").c_str()), nullptr);
    EXPECT_EQ(notices(), (std::vector<Notice>{{"a", 2}, {"b", 2}}));
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncTypeCnt)(0, nullptr), 0);
    EXPECT_STREQ(QX_BIND(DLL_FC_SaveAs)(0, ""), "No Formula storage file name");
}

// Records are added as b, a, D. Registering a callback announces each existing record as added
// (code 1) in case-insensitive name order: a, b, D. Term then announces each removal (code 2) in
// the same order and empties the store.
TEST_F(Records, term_removes_every_record_and_set_callbacks_announces_them) {
    ASSERT_EQ(add("b", "1"), nullptr);
    ASSERT_EQ(add("a", "2"), nullptr);
    ASSERT_EQ(add("D", "3"), nullptr);
    notices().clear();
    QX_BIND(DLL_FC_SetCbFn)(&qxtest::recordNotice, nullptr);
    EXPECT_EQ(notices(), (std::vector<Notice>{{"a", 1}, {"b", 1}, {"D", 1}}));
    notices().clear();
    QX_BIND(DLL_FC_Term)();
    EXPECT_EQ(notices(), (std::vector<Notice>{{"a", 2}, {"b", 2}, {"D", 2}}));
    EXPECT_EQ(QX_BIND(DLL_FC_GetFormula)("a"), nullptr);
}

}  // namespace
