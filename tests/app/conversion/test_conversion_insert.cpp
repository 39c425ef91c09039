// The conversion formula into the equation box: at the caret or over the
// selection, over the whole equation with Ctrl alone or by the replace
// button, and where the caret and selection stand afterwards.

#include "conversion/conversion_insert.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Checks InsertConversion, which writes a conversion formula into an equation box, against a table
// of cases. FakeBox stands in for the box and keeps its text, selection start and selection length
// in public fields that the test sets and reads directly. Each case seeds the text and selection,
// then takes the replace-all flag from the replace button or from InsertReplacesAll of the held
// keys. It inserts a fixed 25-character formula and compares the text, caret and selection length.
class FakeBox : public IEquationBox {
public:
    QString text() const override { return text_; }
    void setText(const QString& t) override { text_ = t; }
    int selStart() const override { return start_; }
    int selLength() const override { return length_; }
    void setSelection(int start, int length) override {
        start_ = start;
        length_ = length;
    }
    // Replaces only the current range and leaves start and length as they were, so the caret and
    // selection checked afterwards are whatever InsertConversion sets explicitly.
    void replaceSelection(const QString& t) override { text_.replace(start_, length_, t); }

    QString text_;
    int start_ = 0;
    int length_ = 0;
};

struct InsertCase {
    const char* name;
    const char* before;
    int selStart, selLength;
    int shift;         // the keys held on the insert button
    bool replaceButton;
    const char* after;
    int caret, selected;
};

void PrintTo(const InsertCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConversionInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(ConversionInsert, puts_the_formula_where_asked) {
    const InsertCase& c = GetParam();
    FakeBox box;
    box.text_ = QString::fromLatin1(c.before);
    box.setSelection(c.selStart, c.selLength);
    // The replace button forces replace-all whatever the keys. Among the held keys, 2 replaces all
    // while 3 and 1 insert, so InsertReplacesAll is true for 2 only.
    const bool all = c.replaceButton || InsertReplacesAll(c.shift);
    InsertConversion(box, QStringLiteral("Length ( 1, mile, metre )"), all, c.replaceButton);
    EXPECT_EQ(box.text_, QString::fromLatin1(c.after));
    EXPECT_EQ(box.start_, c.caret);
    EXPECT_EQ(box.length_, c.selected);
}

// The formula is 25 characters long. Inserting after "2*" puts the caret at 2 + 25 = 27, replacing
// everything puts it at 25, and the replace button selects all 25 from position 0.
INSTANTIATE_TEST_SUITE_P(
    Inserts, ConversionInsert,
    ::testing::Values(
        InsertCase{"at_the_caret", "2*", 2, 0, 0, false, "2*Length ( 1, mile, metre )", 27, 0},
        InsertCase{"over_the_selection", "2*x+1", 2, 1, 0, false, "2*Length ( 1, mile, metre )+1", 27, 0},
        InsertCase{"ctrl_alone_replaces_all", "2*x+1", 2, 0, 2, false, "Length ( 1, mile, metre )", 25, 0},
        InsertCase{"ctrl_with_shift_inserts", "2*", 2, 0, 3, false, "2*Length ( 1, mile, metre )", 27, 0},
        InsertCase{"shift_alone_inserts", "2*", 2, 0, 1, false, "2*Length ( 1, mile, metre )", 27, 0},
        InsertCase{"replace_button_selects_the_new_text", "2*x+1", 1, 0, 0, true, "Length ( 1, mile, metre )",
                   0, 25}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
