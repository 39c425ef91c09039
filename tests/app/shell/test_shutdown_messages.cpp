// The messages of an exit nobody watches: written to the log and answered as
// Escape would answer them, never shown; at every other time shown.

#include "shell/shutdown_messages.h"

#include "fake_services.h"
#include "printed_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;
using app::MessageAnswer;
using app::MessageButtons;

// One row of the table: which buttons the message offers and the answer Escape would give.
struct EscapeCase {
    const char* name;
    MessageButtons buttons;
    MessageAnswer answer;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class UnattendedMessage : public ::testing::TestWithParam<EscapeCase> {};

// ShutdownMessages puts itself into the slot for as long as it lives and hands the fake back when
// it is destroyed. While unattended, the text goes to the log callback and never reaches the fake.
TEST_P(UnattendedMessage, is_logged_and_answered_as_escape_would) {
    app::FakeMessageService fake;
    app::MessageService* slot = &fake;
    QStringList log;
    {
        ShutdownMessages messages(slot, [&log](const QString& text) { log << text; });
        ASSERT_EQ(slot, &messages);
        messages.setUnattended(true);
        EXPECT_EQ(slot->show(QStringLiteral("lost"), app::MessageIcon::Warning, GetParam().buttons, QString()),
                  GetParam().answer);
    }
    EXPECT_EQ(slot, &fake) << "the service is put back";
    EXPECT_TRUE(fake.shown.empty());
    EXPECT_EQ(log, QStringList{QStringLiteral("lost")});
}

// Escape answers Ok when Ok is the only button, Cancel wherever Cancel is offered, and No for
// Yes/No.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UnattendedMessage,
    ::testing::Values(EscapeCase{"ok", MessageButtons::Ok, MessageAnswer::Ok},
                      EscapeCase{"ok_cancel", MessageButtons::OkCancel, MessageAnswer::Cancel},
                      EscapeCase{"yes_no", MessageButtons::YesNo, MessageAnswer::No},
                      EscapeCase{"yes_no_cancel", MessageButtons::YesNoCancel, MessageAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// When setUnattended is not called, the message goes on to the fake service, which returns its
// queued Yes. Nothing is logged.
TEST(ShutdownMessages, are_shown_while_someone_watches) {
    app::FakeMessageService fake;
    fake.answers.push_back(MessageAnswer::Yes);
    app::MessageService* slot = &fake;
    QStringList log;
    ShutdownMessages messages(slot, [&log](const QString& text) { log << text; });
    EXPECT_EQ(slot->show(QStringLiteral("sure?"), app::MessageIcon::Question, MessageButtons::YesNo, QString()),
              MessageAnswer::Yes);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace
