// Controls fetched by name come back as the type the caller asks for, or the
// program stops, naming the control and the type, instead of running on with
// a wrong pointer.
#include "shell/checked_control.h"
#include "shell/forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qx;

// A window with one entered box, one entered button and one child control
// that its builder did not enter.
class ControlsForm : public QxForm {
public:
    ControlsForm() : QxForm(QStringLiteral("frmControls"), RestoreMode::PositionOnly, false, FormContext{}) {
        auto* central = new QWidget(this);
        auto* column = new QVBoxLayout(central);
        box = new QLineEdit(central);
        box->setObjectName(QStringLiteral("tbEntry"));
        button = new QPushButton(QStringLiteral("OK"), central);
        slider = new QSlider(central);
        slider->setObjectName(QStringLiteral("SliderChild"));
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(button), static_cast<QWidget*>(slider)})
            column->addWidget(w);
        setCentralWidget(central);
        addControl(box);
        addControl(QStringLiteral("cbAccept"), button);
    }
    QLineEdit* box;
    QPushButton* button;
    QSlider* slider;
};

TEST(CheckedControl, an_entered_control_comes_back_as_its_own_type_and_its_bases) {
    ControlsForm form;
    EXPECT_EQ(form.control<QLineEdit>(QStringLiteral("tbEntry")), form.box);
    EXPECT_EQ(form.control(QStringLiteral("tbEntry")), form.box);
    EXPECT_EQ(form.control<QPushButton>(QStringLiteral("cbAccept")), form.button);
    EXPECT_EQ(form.control<QAbstractButton>(QStringLiteral("cbAccept")), form.button);
}

TEST(CheckedControl, a_child_the_builder_did_not_enter_is_found_by_its_name) {
    ControlsForm form;
    EXPECT_EQ(form.control<QSlider>(QStringLiteral("SliderChild")), form.slider);
    EXPECT_EQ(childControl<QSlider>(form, QStringLiteral("SliderChild")), form.slider);
    EXPECT_EQ(childControl<QLineEdit>(form, QStringLiteral("tbEntry")), form.box);
}

class CheckedControlDeathTest : public ::testing::Test {
protected:
    // The child process runs the test from the start, not a fork of a
    // process that already runs Qt's threads.
    void SetUp() override {
        style_ = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, style_); }

private:
    std::string style_;
};

TEST_F(CheckedControlDeathTest, a_control_of_another_type_stops_naming_the_control_and_the_type) {
    EXPECT_DEATH(
        {
            ControlsForm form;
            form.control<QPushButton>(QStringLiteral("tbEntry"));
        },
        "Control \"tbEntry\" is a QLineEdit, not a QPushButton");
}

TEST_F(CheckedControlDeathTest, an_unknown_name_stops_naming_the_control_and_the_type) {
    EXPECT_DEATH(
        {
            ControlsForm form;
            form.control<QLineEdit>(QStringLiteral("tbNowhere"));
        },
        "No control \"tbNowhere\" \\(wanted a QLineEdit\\)");
}

TEST_F(CheckedControlDeathTest, a_plain_lookup_of_an_unknown_name_stops_too) {
    EXPECT_DEATH(
        {
            ControlsForm form;
            form.control(QStringLiteral("cbNowhere"))->setVisible(false);
        },
        "No control \"cbNowhere\" \\(wanted a QWidget\\)");
}

TEST_F(CheckedControlDeathTest, a_child_control_is_checked_the_same_way) {
    EXPECT_DEATH(
        {
            ControlsForm form;
            childControl<QLineEdit>(form, QStringLiteral("SliderChild"));
        },
        "Control \"SliderChild\" is a QSlider, not a QLineEdit");
    EXPECT_DEATH(
        {
            ControlsForm form;
            childControl<QSlider>(form, QStringLiteral("SliderNowhere"));
        },
        "No control \"SliderNowhere\" \\(wanted a QSlider\\)");
}

}  // namespace
