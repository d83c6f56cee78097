// The command registry: one handler per id, its enable and check rules as the frame asks for them, and the one
// answer of a command that has no handler or is not built yet.

#include "tools/CommandRegistry.h"

#include "foundation/CommandIds.h"
#include "platform/Prompt.h"
#include "support/TestLog.h"
#include "tools/FakeToolHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace qvt::tools {
namespace {

using commands::CMD_LOOP;
using commands::CMD_LANGUAGE;

Command Chosen(int id, const char* name = "")
{
    return Command{id, false, wxString(), name};
}

// Against an empty registry; the program's registrations come back with the next test's fresh state.
class CommandRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { CommandRegistry::ForgetRegistrations(); }
};

TEST_F(CommandRegistryTest, AHandlerRunsWithTheHostAndTheCommandAndItsRulesGiveTheControlsState)
{
    test::FakeToolHost host;
    std::vector<std::pair<int, bool>> ran;
    bool looping = false;
    ASSERT_TRUE(CommandRegistry::Register(
        CMD_LOOP,
        [&](ToolHost& given, const Command& command) {
            EXPECT_EQ(&given, &host);
            ran.push_back({command.id, command.checked});
            looping = command.checked;
            given.RefreshDisplay();
        },
        [](ToolHost&) { return true; }, [&](ToolHost&) { return looping; }));
    ASSERT_TRUE(CommandRegistry::Register(4001, [](ToolHost&, const Command&) {}, [](ToolHost&) { return false; }));
    ASSERT_TRUE(CommandRegistry::Register(4002, [](ToolHost&, const Command&) {}));

    EXPECT_TRUE(CommandRegistry::Run(host, {CMD_LOOP, true, {}, "Loop"}));
    EXPECT_EQ(ran, (std::vector<std::pair<int, bool>>{{CMD_LOOP, true}}));
    EXPECT_EQ(host.m_refreshes, 1);

    struct Case {
        int id;
        std::optional<bool> enabled;
        std::optional<bool> checked;
    };
    const Case cases[] = {
        {CMD_LOOP, true, true},            // both rules
        {4001, false, std::nullopt},       // an enable rule alone
        {4002, std::nullopt, std::nullopt},  // no rule: the controls keep their state
        {4003, std::nullopt, std::nullopt},  // no handler
    };
    for (const Case& each : cases) {
        const CommandState state = CommandRegistry::StateOf(host, each.id);
        EXPECT_EQ(state.enabled, each.enabled) << each.id;
        EXPECT_EQ(state.checked, each.checked) << each.id;
    }
    EXPECT_EQ(CommandRegistry::RegisteredIds(), (std::vector<int>{CMD_LOOP, 4001, 4002}));
    CommandRegistry::ForgetRegistrations();
    EXPECT_FALSE(CommandRegistry::IsRegistered(CMD_LOOP));
}

// One id, one handler: a second registration is refused, logged, and leaves the first in place.
TEST_F(CommandRegistryTest, ASecondHandlerForAnIdIsRefusedAndLogged)
{
    test::FakeToolHost host;
    int first = 0;
    int second = 0;
    ASSERT_TRUE(CommandRegistry::Register(4010, [&](ToolHost&, const Command&) { ++first; }));
    test::LogCapture log;
    EXPECT_FALSE(CommandRegistry::Register(4010, [&](ToolHost&, const Command&) { ++second; }));
    EXPECT_TRUE(log.Contains("4010 has a handler already", wxLOG_Error));
    EXPECT_FALSE(CommandRegistry::Register(4011, CommandEntry{}));
    EXPECT_TRUE(log.Contains("4011 has no handler", wxLOG_Error));
    EXPECT_FALSE(CommandRegistry::IsRegistered(4011));

    CommandRegistry::Run(host, Chosen(4010));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// A command without a handler, one not built yet and one whose tool is not built all answer the same way, through
// the program's prompt, and run nothing.
TEST_F(CommandRegistryTest, ACommandWithoutAHandlerOrNotBuiltYetSaysSoThroughThePrompt)
{
    test::FakeToolHost host;
    bool built = false;
    int ran = 0;
    ASSERT_TRUE(CommandRegistry::Register(
        4020, CommandEntry{[&](ToolHost&, const Command&) { ++ran; }, {}, {}, [&](ToolHost&) { return built; }}));
    EXPECT_TRUE(CommandRegistry::IsNotYetBuilt(wxID_HELP));
    EXPECT_EQ(CommandRegistry::NotYetBuilt().size(), 1u);

    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    struct Case {
        Command command;
        const char* message;
    };
    const Case cases[] = {
        {Chosen(wxID_HELP, "Online Help"), "\"Online Help\" is not available in this version of Quorvant yet."},
        {Chosen(4020, "Show Manager"), "\"Show Manager\" is not available in this version of Quorvant yet."},
        {Chosen(4021), "\"4021\" is not available in this version of Quorvant yet."},
    };
    for (const Case& each : cases) {
        prompt.AnswerMessageBox(wxOK);
        EXPECT_FALSE(CommandRegistry::Run(host, each.command)) << each.command.id;
        ASSERT_FALSE(prompt.Questions().empty());
        EXPECT_EQ(prompt.Questions().back().message, each.message);
        EXPECT_EQ(prompt.Questions().back().caption, "Quorvant");
    }
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(prompt.AllAnswersUsed());

    built = true;
    EXPECT_TRUE(CommandRegistry::Run(host, Chosen(4020)));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(prompt.Questions().size(), 3u) << "a built command asks nothing";
}

}  // namespace
}  // namespace qvt::tools
