// Keys pressed as the user presses them, through the display server (the toolkit's input simulator), on the real
// frame: with the field view holding the keyboard, every key of the command table (the menus' and the frame's own)
// chooses its command, also those whose letter a menu title's mnemonic carries (Alt-A, Alt-M, Alt-S, Alt-R and
// Alt-F once opened "Playb&ack", "For&ms", "&Selection", "D&rill" and "&File"); a key goes by its command's enable
// rule at the press, not by what its menu showed when last opened; and Return after a click on a button of the main
// tool bar does not choose the button's command again. Every command only notes that it was chosen here, so that
// none opens a dialog or moves the keyboard.

#include "frame/CommandTable.h"
#include "support/FrameFixture.h"
#include "tools/CommandRegistry.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qvt::frame;
using qvt::tools::Command;
using qvt::tools::CommandRegistry;
using qvt::tools::CommandRule;

struct Key {
    int flags;  // wxACCEL_*
    int code;
    int id;
    std::string text;
};

// The keys of the command table: each menu row's (as its label shows it) and the frame's own. A radio row checked
// from the start comes after the others of its group, which take the check from it: a key, as a click, chooses
// nothing on the radio row already checked.
std::vector<Key> TableKeys()
{
    std::vector<Key> keys;
    std::vector<Key> checkedRadios;
    for (const MenuItemSpec& item : MenuItems()) {
        wxAcceleratorEntry entry;
        if (*item.accelerator && !item.cascadeOnly && item.kind != ItemKind::Submenu &&
            entry.FromString(MenuLabel(item)))
            (item.kind == ItemKind::Radio && item.checked ? checkedRadios : keys)
                .push_back({entry.GetFlags(), entry.GetKeyCode(), item.id, item.accelerator});
    }
    keys.insert(keys.end(), checkedRadios.begin(), checkedRadios.end());
    for (const AcceleratorSpec& key : Accelerators())
        keys.push_back({key.flags, key.key, key.id, wxAcceleratorEntry(key.flags, key.key).ToRawString().ToStdString()});
    return keys;
}

class KeyScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        CommandRegistry::ForgetRegistrations();
        // Redo is enabled by a rule the tests change; the other commands have none.
        for (int id : CommandIds())
            CommandRegistry::Register(
                id, [this](ToolHost&, const Command& command) { chosen.push_back(command.id); },
                id == wxID_REDO ? CommandRule([this](ToolHost&) { return canRedo; }) : CommandRule());
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        // No window manager hands out the focus on the test's display: the keys go to the window under the pointer,
        // and there to the field view, which holds the keyboard.
        keyboard.MouseMove(canvas->GetScreenRect().GetPosition() + wxPoint(60, 60));
        canvas->SetFocus();
        ASSERT_TRUE(qvt::test::WaitUntil([this] {
            wxTheApp->Yield(true);
            return wxWindow::FindFocus() == canvas;
        }));
    }

    // Presses the key and waits until a command has been chosen after it; the commands chosen, none when the wait
    // ran out.
    std::vector<int> Press(int code, int flags)
    {
        const size_t before = chosen.size();
        keyboard.Char(code, flags);
        qvt::test::WaitUntil([this, before] {
            wxTheApp->Yield(true);
            return chosen.size() > before;
        });
        return std::vector<int>(chosen.begin() + static_cast<long>(before), chosen.end());
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    wxUIActionSimulator keyboard;
    std::vector<int> chosen;
    bool canRedo = true;
};

TEST_F(KeyScenarioTest, EveryKeyOfTheCommandTableChoosesItsCommandFromTheFieldView)
{
    const std::vector<Key> keys = TableKeys();
    ASSERT_GT(keys.size(), 60u);
    for (const Key& key : keys) {
        // Typed with Shift on the display's keymap (Ctrl-= and Ctrl-- stand for Ctrl-+ and Ctrl-_), or on the
        // number pad without Num Lock: no key press makes them here.
        if (std::string("+_()").find(static_cast<char>(key.code)) != std::string::npos ||
            (key.code >= WXK_NUMPAD0 && key.code <= WXK_NUMPAD9))
            continue;
        // Two rows carry Ctrl-Alt-2; the first in the menu bar (Snap to 1/2 pace, unchecked again by Ctrl-Alt-3
        // when the second comes) takes it.
        const int expected = key.text == "Ctrl-Alt-2" ? CMD_SNAP_HALF : key.id;
        SCOPED_TRACE(key.text);
        EXPECT_EQ(Press(key.code, key.flags), std::vector<int>{expected});
        ASSERT_EQ(wxWindow::FindFocus(), canvas) << "the key moved the keyboard off the field view";
    }
}

// Redo's menu item looked at while there was nothing to redo (the Edit menu opened before an undo) was left disabled,
// and Ctrl-Y over the field then redid nothing until the menu was opened again.
TEST_F(KeyScenarioTest, AKeyFollowsItsCommandsRuleAsItStandsNotAsItsMenuWasLastShown)
{
    wxMenuItem* redo = frame->GetMenuBar()->FindItem(wxID_REDO);
    ASSERT_NE(redo, nullptr);
    canRedo = false;
    // What the toolkit does as the Edit menu opens.
    redo->GetMenu()->UpdateUI(frame->GetEventHandler());
    ASSERT_FALSE(redo->IsEnabled());
    canRedo = true;
    EXPECT_EQ(Press('Y', wxMOD_CONTROL), std::vector<int>{wxID_REDO});
}

TEST_F(KeyScenarioTest, ReturnAfterAClickOnAToolBarButtonDoesNotClickItAgain)
{
    wxWindow* button = frame->GetMainToolbar()->FindWindow(CMD_OPTIONS);
    ASSERT_NE(button, nullptr);
    keyboard.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    keyboard.MouseClick();
    ASSERT_TRUE(qvt::test::WaitUntil([this] {
        wxTheApp->Yield(true);
        return !chosen.empty();
    }));
    EXPECT_EQ(chosen, std::vector<int>{CMD_OPTIONS});
    // Return, then Ctrl-], which shows when the keys have been taken.
    keyboard.Char(WXK_RETURN);
    EXPECT_EQ(Press(']', wxMOD_CONTROL), std::vector<int>{CMD_NEXT_SET});
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), static_cast<int>(CMD_OPTIONS)), 1);
    EXPECT_EQ(wxWindow::FindFocus(), canvas) << "the click left the keyboard on the field view";
}

}  // namespace
