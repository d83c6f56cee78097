// The menus, the keys and both tool bars against the command table, and the routing of every command id to a
// handler, whichever control sends it.

#include "drillfile/DrillDocumentTestSupport.h"
#include "edits/PerformerEdits.h"

#include "app/ToolRegistry.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/BarImages.h"
#include "frame/CommandTable.h"
#include "frame/DrillFrame.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "platform/Prompt.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoTestSupport.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "support/Wait.h"

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

using namespace qvt::frame;

namespace {

class CommandTableTest : public qvt::test::DrillDocumentFixture {
protected:
    void TearDown() override
    {
        DrillFrame::SetCascadeToolEnabled(false);
        DrillDocumentFixture::TearDown();
    }

    // Walks a built menu against the table's rows of that menu.
    static void ExpectMenu(wxMenu* menu, const char* name, bool cascade)
    {
        SCOPED_TRACE(name);
        const std::vector<MenuItemSpec> rows = ItemsOf(name, cascade);
        ASSERT_EQ(menu->GetMenuItemCount(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const MenuItemSpec& row = rows[i];
            const wxMenuItem* item = menu->FindItemByPosition(i);
            SCOPED_TRACE(row.label);
            switch (row.kind) {
            case ItemKind::Separator: EXPECT_TRUE(item->IsSeparator()); continue;
            case ItemKind::Submenu:
                ASSERT_TRUE(item->IsSubMenu());
                EXPECT_EQ(item->GetItemLabel(), row.label);
                if (wxString(row.label) != "Recently Loaded")
                    ExpectMenu(item->GetSubMenu(), row.label, cascade);
                continue;
            case ItemKind::Check: EXPECT_TRUE(item->IsCheck()); break;
            case ItemKind::Radio: EXPECT_TRUE(item->IsRadio()); break;
            case ItemKind::Normal: EXPECT_EQ(item->GetKind(), wxITEM_NORMAL); break;
            }
            EXPECT_EQ(item->GetId(), row.id);
            // "(space)" names no key: the toolkit drops it with the tab.
            const wxString label = MenuLabel(row);
            EXPECT_EQ(item->GetItemLabel(), label.EndsWith("\t(space)") ? label.BeforeLast('\t') : label);
            EXPECT_EQ(item->GetHelp(), row.help);
            if (item->IsCheckable()) {
                EXPECT_EQ(item->IsChecked(), row.checked);
            }
        }
    }
};

TEST_F(CommandTableTest, TheMenuBarHoldsTheTablesMenusWithTheCascadeItemOnlyWhenEnabled)
{
    for (bool cascade : {false, true}) {
        DrillFrame::SetCascadeToolEnabled(cascade);
        DrillFrame frame;
        wxMenuBar* bar = frame.GetMenuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->GetMenuCount(), MenuTitles().size());
        for (size_t i = 0; i < MenuTitles().size(); ++i) {
            EXPECT_EQ(bar->GetMenuLabel(i), MenuTitles()[i]);
            ExpectMenu(bar->GetMenu(i), MenuTitles()[i], cascade);
        }
        const wxMenu* performer = bar->GetMenu(bar->FindMenu("Performer"));
        EXPECT_EQ(performer->GetMenuItemCount(), cascade ? 13u : 12u);
        EXPECT_EQ(performer->FindItem(CMD_CASCADE) != nullptr, cascade);
    }
}

TEST_F(CommandTableTest, KeysOfMenusAndOfTheAcceleratorTableParseAndNeverCollide)
{
    // Every accelerator written on a menu item names a real key, but "(space)", which only shows the space bar
    // that the key hook handles.
    std::map<std::pair<int, int>, std::set<int>> menuKeys;
    for (const MenuItemSpec& item : MenuItems()) {
        if (!*item.accelerator || wxString(item.accelerator) == "(space)")
            continue;
        std::unique_ptr<wxAcceleratorEntry> key(wxAcceleratorEntry::Create(MenuLabel(item)));
        ASSERT_TRUE(key) << item.label << " " << item.accelerator;
        menuKeys[{key->GetFlags(), key->GetKeyCode()}].insert(item.id);
    }
    // Two key texts stand on two items each; no other key is shared.
    for (const auto& [key, ids] : menuKeys) {
        if (ids.size() > 1) {
            EXPECT_TRUE(ids == std::set<int>({CMD_SNAP_HALF, CMD_PERFORMER_EDITOR}) ||
                        ids == std::set<int>({CMD_CIRCLE, CMD_CASCADE}))
                << "shared key on " << *ids.begin();
        }
    }
    // The frame's own keys are those that no menu item carries, and they reach commands with no menu item.
    ASSERT_EQ(Accelerators().size(), 24u);
    std::set<int> menuIds;
    for (const MenuItemSpec& item : MenuItems())
        menuIds.insert(item.id);
    for (const AcceleratorSpec& key : Accelerators()) {
        int code = key.key;
        if (code >= 'a' && code <= 'z')
            code -= 'a' - 'A';  // the menus name letters in upper case
        EXPECT_EQ(menuKeys.count({key.flags, code}), 0u) << key.key;
        EXPECT_EQ(menuIds.count(key.id), 0u) << key.id;
    }
}

// One id, one command: no two menu items and no two buttons of the main tool bar share an id (the tools' commands
// take their ids from the tool ids, the mode commands from the tool modes).
TEST_F(CommandTableTest, EveryIdStandsForOneCommand)
{
    std::map<int, int> menuUses;
    for (const MenuItemSpec& item : MenuItems()) {
        if (item.id != wxID_NONE) {
            EXPECT_EQ(++menuUses[item.id], 1) << "menu id " << item.id << " (" << item.label << ")";
        }
    }
    std::map<int, int> buttonUses;
    for (const ToolbarButtonSpec& button : ToolbarButtons()) {
        if (button.id != 0) {
            EXPECT_EQ(++buttonUses[button.id], 1) << "button id " << button.id;
        }
    }
}

// Every command of the tables has its handler, registered by the folder that owns it, or is listed as not yet
// built; no folder registers an id that another registers too (the registry refuses the second and logs it).
TEST_F(CommandTableTest, EveryCommandHasOneHandlerOrIsListedAsNotYetBuilt)
{
    using qvt::tools::CommandRegistry;
    qvt::test::LogCapture log;
    qvt::app::RegisterTools();
    EXPECT_FALSE(log.Contains("has a handler already")) << "an id registered by two folders";
    EXPECT_FALSE(log.Contains("has no handler"));

    const std::vector<int> ids = CommandIds();
    for (int id : ids) {
        SCOPED_TRACE(CommandName(id).ToStdString());
        if (CommandRegistry::IsNotYetBuilt(id)) {
            EXPECT_FALSE(CommandRegistry::IsRegistered(id)) << "built now: take it out of the list of those to come";
        } else {
            EXPECT_TRUE(CommandRegistry::IsRegistered(id)) << "id " << id << " has no handler";
        }
    }
    for (int id : CommandRegistry::NotYetBuilt())
        EXPECT_TRUE(std::count(ids.begin(), ids.end(), id)) << "no row carries " << id;
    // The one command of a dialog still to come; the wizard, the language, about and credits are built.
    EXPECT_TRUE(CommandRegistry::IsNotYetBuilt(wxID_HELP));
    for (int id : std::initializer_list<int>{CMD_WIZARD, CMD_LANGUAGE, wxID_ABOUT, CMD_CREDITS})
        EXPECT_TRUE(CommandRegistry::IsRegistered(id)) << id;
    EXPECT_FALSE(CommandRegistry::IsNotYetBuilt(CMD_NOTIFICATION_HISTORY));
    EXPECT_TRUE(CommandRegistry::IsRegistered(CMD_NOTIFICATION_HISTORY));
    // Every registered id is one that a control raises.
    for (int id : CommandRegistry::RegisteredIds())
        EXPECT_TRUE(std::count(ids.begin(), ids.end(), id)) << "registered but raised by nothing: " << id;
}

class ToolbarTest : public CommandTableTest {
protected:
    void SetUp() override
    {
        CommandTableTest::SetUp();
        // The bars find their images from any working folder, not only the resource folder.
        m_previous = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_elsewhere.Path()));
        frame = std::make_unique<DrillFrame>();
    }
    void TearDown() override
    {
        frame.reset();
        ToolSingleton::DestroyInstance();  // the modes the commands chose
        wxSetWorkingDirectory(m_previous);
        CommandTableTest::TearDown();
    }

    template <class Control>
    static std::vector<wxWindow*> ChildrenOf(wxWindow* bar)
    {
        std::vector<wxWindow*> found;
        for (wxWindow* child : bar->GetChildren())
            if (dynamic_cast<Control*>(child))
                found.push_back(child);
        return found;
    }

    qvt::test::TempDir m_elsewhere;
    std::unique_ptr<DrillFrame> frame;
    wxString m_previous;
};

TEST_F(ToolbarTest, TheMainToolbarHoldsTheTablesButtonsInOrderWithTheirImages)
{
    for (bool cascade : {false, true}) {
        auto* bar = new MainToolbar(frame.get(), cascade);
        std::vector<int> expected;
        for (const ToolbarButtonSpec& button : ToolbarButtons())
            if (button.id != 0 && (cascade || !button.cascadeOnly))
                expected.push_back(button.id);
        std::vector<int> built;
        for (wxWindow* button : ChildrenOf<wxBitmapButton>(bar))
            built.push_back(button->GetId());
        EXPECT_EQ(built, expected);
        EXPECT_EQ(built.size(), cascade ? 29u : 28u);
        EXPECT_EQ(ChildrenOf<wxStaticBitmap>(bar).size(), 5u);
        // The normal and disabled looks come with the bar, the pressed and hover looks after its first paint.
        for (const auto& [id, entry] : bar->GetButtons()) {
            EXPECT_TRUE(entry.images[0].IsOk() && entry.images[3].IsOk()) << id;
            EXPECT_FALSE(entry.images[1].IsOk() || entry.images[2].IsOk()) << id;
        }
        bar->ReadPointerLooks();
        for (const auto& [id, entry] : bar->GetButtons())
            for (const wxImage& image : entry.images)
                EXPECT_TRUE(image.IsOk() && image.GetWidth() == 39) << id << " misses a state image";
        bar->Destroy();
    }
}

// Each tool's command id is its catalog row's, declared once: every tool that opens by a command of its own is
// reached by a menu item or a tool-bar button, but those that other tools open (the drill page's).
TEST_F(ToolbarTest, EveryToolCommandHasAMenuItemOrAButtonOfTheCatalog)
{
    std::set<int> reachable;
    for (const MenuItemSpec& item : MenuItems())
        reachable.insert(item.id);
    for (const ToolbarButtonSpec& button : ToolbarButtons())
        reachable.insert(button.id);
    const std::set<int> openedByOthers = {TOOL_PRINT_TEXT_BOXES, TOOL_PRINT_ARROWS, TOOL_PRINT_DOT_SHEETS};
    for (const qvt::tools::ToolRow& row : qvt::tools::ToolCatalog::Rows())
        if (row.ownCommand && !openedByOthers.count(row.id)) {
            EXPECT_TRUE(reachable.count(row.command)) << row.title;
        }
    EXPECT_EQ(CMD_CAMERA, TOOL_CAMERA);
    EXPECT_EQ(CMD_REVERT_PERFORMER, qvt::tools::ToolCatalog::Find(TOOL_REVERT)->command);
}

TEST_F(ToolbarTest, HighlightingSwapsTheButtonsLookAndUndoFollowsTheStack)
{
    auto* bar = new MainToolbar(frame.get(), false);
    // The face's corner pixel tells the pressed look (accent) from the normal one (the bar's ground).
    const auto& line = bar->GetButtons().at(CMD_LINE);
    auto corner = [&line] { return line.button->GetBitmapLabel().ConvertToImage().GetBlue(6, 19); };
    // The pressed look is read at its first need, before the bar's first paint.
    bar->HighlightTool(CMD_LINE, true);
    ASSERT_TRUE(line.images[1].IsOk());
    ASSERT_NE(line.images[1].GetBlue(6, 19), line.images[0].GetBlue(6, 19));
    EXPECT_EQ(corner(), line.images[1].GetBlue(6, 19));
    bar->HighlightTool(CMD_GROUPS, true);
    bar->HighlightTool(CMD_LINE, false);
    EXPECT_EQ(corner(), line.images[0].GetBlue(6, 19));
    bar->HighlightTool(TOOL_WELCOME, true);  // no button: logged, nothing changes

    bar->UpdateUndoRedoButtons();
    EXPECT_FALSE(bar->FindWindow(wxID_UNDO)->IsEnabled());
    int value = 0;
    UndoSingleton::GetInstance()->AddAction(std::make_unique<qvt::test::SwapIntAction>(value, 1));
    bar->UpdateUndoRedoButtons();
    EXPECT_TRUE(bar->FindWindow(wxID_UNDO)->IsEnabled());
    EXPECT_FALSE(bar->FindWindow(wxID_REDO)->IsEnabled());
    bar->Destroy();
}

// The looks a button shows only under the pointer come once the bars have painted: the program's first paint does
// not wait for them.
TEST_F(ToolbarTest, TheBarsReadTheirPointerLooksOnceTheyHavePainted)
{
    auto* bar = new MainToolbar(frame.get(), false);
    auto* toggles = new ToggleToolbar(frame.get());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar);
    sizer->Add(toggles);
    frame->SetSizer(sizer);
    const auto& line = bar->GetButtons().at(CMD_LINE);
    auto* grid = dynamic_cast<wxBitmapToggleButton*>(toggles->FindWindow(CMD_TOGGLE_GRID));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(line.button->GetBitmapCurrent().IsOk());
    EXPECT_FALSE(grid->GetBitmapCurrent().IsOk());
    EXPECT_TRUE(grid->GetBitmapPressed().IsOk()) << "a pressed toggle shows its look from the first paint";

    frame->Show();
    EXPECT_TRUE(qvt::test::WaitUntil([&] {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        return line.button->GetBitmapCurrent().IsOk() && grid->GetBitmapCurrent().IsOk();
    }));
    EXPECT_TRUE(line.images[1].IsOk());
    EXPECT_TRUE(line.button->GetBitmapPressed().IsOk());
}

TEST_F(ToolbarTest, TheToggleToolbarShowsGroupsAsRadioButtonsAndTheSwitchesFromTheSettings)
{
    auto* bar = new ToggleToolbar(frame.get());
    std::vector<int> expected;
    for (const ToggleSpec& toggle : Toggles())
        if (toggle.id != 0)
            expected.push_back(toggle.id);
    std::vector<int> built;
    for (wxWindow* toggle : ChildrenOf<wxBitmapToggleButton>(bar))
        built.push_back(toggle->GetId());
    EXPECT_EQ(built, expected);

    for (int id : {CMD_VIEW_2D, CMD_VIEW_3D, CMD_VIEW_PRINT})
        EXPECT_FALSE(bar->IsPressed(id));
    bar->SetViewModeToggle(CMD_VIEW_2D);
    bar->SetViewModeToggle(CMD_VIEW_3D);
    EXPECT_TRUE(bar->IsPressed(CMD_VIEW_3D));
    EXPECT_FALSE(bar->IsPressed(CMD_VIEW_2D));
    bar->SetSelectionTypeToggle(CMD_SELECT_LASSO);
    EXPECT_TRUE(bar->IsPressed(CMD_SELECT_LASSO));
    EXPECT_FALSE(bar->IsPressed(CMD_SELECT_RECTANGLE));

    DisplaySettings* display = GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    for (bool shown : {true, false}) {
        display->SetShowLabels(shown);
        display->SetPerformerStyle(shown ? 40 : 42);
        bar->UpdateToggles();
        EXPECT_EQ(bar->IsPressed(CMD_TOGGLE_LABELS), shown);
        EXPECT_EQ(bar->IsPressed(CMD_TOGGLE_PERFORMER_DETAIL), shown);
    }
    bar->Destroy();
}

// The view toggles' generated faces are blank: the bar writes their word on each state in the state's colour (the
// resting face in the muted grey), and a toggle without a word keeps its face as generated.
TEST_F(ToolbarTest, TheViewTogglesWriteTheirWordOnTheirBlankFaces)
{
    std::set<int> worded;
    for (const ToggleSpec& toggle : Toggles())
        if (toggle.word)
            worded.insert(toggle.id);
    EXPECT_EQ(worded, (std::set<int>{CMD_VIEW_PRINT, CMD_VIEW_3D, CMD_VIEW_2D}));

    std::array<wxImage, 4> faces;
    LoadStateImages(faces, "bitmaps/Toggles/Print", {kBarNormal, kBarPressed, kBarHover, kBarDisabled});
    const auto mutedPixels = [](const wxImage& image) {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += std::abs(image.GetRed(x, y) - 0x9A) + std::abs(image.GetGreen(x, y) - 0xA3) +
                             std::abs(image.GetBlue(x, y) - 0xAF) <
                         40;
        return count;
    };
    for (const wxImage& face : faces)
        ASSERT_TRUE(face.IsOk());
    EXPECT_EQ(mutedPixels(faces[kBarNormal]), 0) << "the generated face carries no word";

    std::array<wxImage, 4> unworded = {faces[0].Copy(), faces[1].Copy(), faces[2].Copy(), faces[3].Copy()};
    LetterStateImages(unworded, wxString());
    const size_t bytes = 3u * faces[kBarNormal].GetWidth() * faces[kBarNormal].GetHeight();
    EXPECT_TRUE(std::equal(faces[kBarNormal].GetData(), faces[kBarNormal].GetData() + bytes,
                           unworded[kBarNormal].GetData()));

    std::array<wxImage, 4> worded4 = {faces[0].Copy(), faces[1].Copy(), faces[2].Copy(), faces[3].Copy()};
    LetterStateImages(worded4, wxString::FromUTF8("PÁGINA"));
    EXPECT_GT(mutedPixels(worded4[kBarNormal]), 10) << "the word stands on the resting face";
    EXPECT_EQ(mutedPixels(worded4[kBarPressed]), 0) << "a pressed face writes it in the light colour";
}

// Every id of the menus, the keys and the bars reaches a handler of the frame, as the control sends it.
TEST_F(ToolbarTest, EveryCommandOfTheTablesReachesAHandler)
{
    // Commands that leave the test's world: a modal number dialog, the modal wizard, about and credits dialogs,
    // closing the frame.
    const std::set<int> skipped = {CMD_GO_TO_SET, CMD_WIZARD, wxID_ABOUT, CMD_CREDITS, wxID_EXIT};
    std::vector<std::pair<wxEventType, int>> commands;
    for (const MenuItemSpec& item : MenuItems())
        if (item.id != wxID_NONE)
            commands.push_back({wxEVT_MENU, item.id});
    for (const AcceleratorSpec& key : Accelerators())
        commands.push_back({wxEVT_MENU, key.id});
    for (const ToolbarButtonSpec& button : ToolbarButtons())
        if (button.id != 0)
            commands.push_back({wxEVT_BUTTON, button.id});
    for (const ToggleSpec& toggle : Toggles())
        if (toggle.id != 0)
            commands.push_back({wxEVT_TOGGLEBUTTON, toggle.id});
    for (int id : {CMD_ADD_SET, CMD_DELETE_SET, CMD_INSERT_SUBSET, CMD_PREPEND_SET, CMD_NEXT_SET,
                   CMD_TIMELINE_GO_TO_START, CMD_TIMELINE_GO_TO_END})
        commands.push_back({wxEVT_BUTTON, id});
    commands.push_back({wxEVT_TOGGLEBUTTON, CMD_STOP_PLAYBACK});
    commands.push_back({wxEVT_MENU, CMD_DO_NOTHING});
    for (const auto& [type, id] : commands) {
        if (skipped.count(id))
            continue;
        wxCommandEvent event(type, id);
        event.SetEventObject(frame.get());
        EXPECT_TRUE(frame->ProcessWindowEvent(event)) << "id " << id << " reaches no handler";
    }
    // An id that no command uses falls through.
    wxCommandEvent unknown(wxEVT_BUTTON, 4242);
    EXPECT_FALSE(frame->ProcessWindowEvent(unknown));
}

// The frame decodes no id: each (sender, id) of the tables reaches the handler registered for its id, once, and the
// registered rules answer for its controls.
TEST_F(ToolbarTest, EachControlReachesTheRegisteredHandlerOfItsIdOnce)
{
    using qvt::tools::Command;
    using qvt::tools::CommandRegistry;
    CommandRegistry::ForgetRegistrations();
    std::map<int, int> runs;
    std::map<int, bool> checkedStates;
    for (int id : CommandIds())
        CommandRegistry::Register(
            id,
            [&runs, &checkedStates, &host = *frame](ToolHost& given, const Command& command) {
                EXPECT_EQ(&given, static_cast<ToolHost*>(&host));
                ++runs[command.id];
                checkedStates[command.id] = command.checked;
            },
            [id](ToolHost&) { return id % 2 == 0; }, [id](ToolHost&) { return id % 3 == 0; });
    for (const SentCommand& sent : SentCommands()) {
        const wxEventType type = sent.sender == Sender::Menu     ? wxEVT_MENU
                                 : sent.sender == Sender::Button ? wxEVT_BUTTON
                                                                 : wxEVT_TOGGLEBUTTON;
        runs.clear();
        wxCommandEvent event(type, sent.id);
        event.SetInt(1);
        event.SetEventObject(frame.get());
        EXPECT_TRUE(frame->ProcessWindowEvent(event));
        EXPECT_EQ(runs, (std::map<int, int>{{sent.id, 1}})) << "id " << sent.id;
        EXPECT_TRUE(checkedStates[sent.id]) << "the state a toggle or check item was switched to";

        wxUpdateUIEvent update(sent.id);
        update.SetEventObject(frame.get());
        frame->ProcessWindowEvent(update);
        EXPECT_EQ(update.GetEnabled(), sent.id % 2 == 0) << sent.id;
        EXPECT_EQ(update.GetChecked(), sent.id % 3 == 0) << sent.id;
    }
}

// A command still to come says so, naming itself as its menu item does.
TEST_F(ToolbarTest, ACommandNotBuiltYetSaysSoUnderItsMenuName)
{
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped(prompt);
    for (int id : std::initializer_list<int>{wxID_HELP}) {
        prompt.AnswerMessageBox(wxOK);
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame.get());
        EXPECT_TRUE(frame->ProcessWindowEvent(event));
    }
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0].message, "\"Online Help\" is not available in this version of Quorvant yet.");
}

// Each display switch of the toggle bar flips its own setting, and a second press flips it back.
TEST_F(ToolbarTest, EachDisplaySwitchFlipsItsOwnSettingAndBack)
{
    DisplaySettings* display = GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    struct Switch {
        int id;
        std::function<bool()> value;
    };
    const std::vector<Switch> switches = {
        {CMD_TOGGLE_NEXT_PATH, [display] { return display->GetShowPathsTo(); }},
        {CMD_TOGGLE_PREVIOUS_PATH, [display] { return display->GetShowPathsFrom(); }},
        {CMD_TOGGLE_GROUPS, [display] { return display->GetShowGroups(); }},
        {CMD_TOGGLE_LABELS, [display] { return display->GetShowLabels(); }},
        {CMD_TOGGLE_FORMS, [display] { return display->GetShowForms(); }},
        {CMD_TOGGLE_PATH_COLOURS, [display] { return display->GetPathColours(); }},
        {CMD_TOGGLE_AUTO_FIT, [display] { return display->GetAutoFitPerformers(); }},
        {CMD_TOGGLE_ALL_PATHS, [display] { return display->GetShowAllPaths(); }},
        {CMD_TOGGLE_SCENERY, [display] { return display->GetShowScenery(); }},
        {CMD_TOGGLE_GRID, [display] { return display->GetShowGrid(); }},
        {CMD_TOGGLE_PAPER_MODE, [display] { return display->GetCanvasTexture() == CANVAS_TEXTURE_PAPER; }},
        {CMD_TOGGLE_PROPS, [] { return PerformerListSingleton::GetInstance()->GetDrawProps(); }},
        {CMD_TOGGLE_CANVAS_TEXTURES, [] { return GlobalSettings::GetInstance()->GetCanvasTexturesEnabled(); }},
    };
    auto snapshot = [&switches] {
        std::vector<bool> values;
        for (const Switch& each : switches)
            values.push_back(each.value());
        return values;
    };
    for (size_t i = 0; i < switches.size(); ++i) {
        SCOPED_TRACE(switches[i].id);
        std::vector<bool> expected = snapshot();
        for (int press = 0; press < 2; ++press) {
            wxCommandEvent event(wxEVT_TOGGLEBUTTON, switches[i].id);
            event.SetEventObject(frame.get());
            frame->ProcessWindowEvent(event);
            expected[i] = !expected[i];
            EXPECT_EQ(snapshot(), expected) << "press " << press + 1;
        }
    }
}

// The enable and check rules of the edit, performer and playback commands, as the menus ask for them.
TEST_F(ToolbarTest, EditPerformerAndPlaybackItemsFollowTheDrillAndTheSelection)
{
    auto state = [this](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame.get());
        frame->ProcessWindowEvent(event);
        return std::make_pair(event.GetSetEnabled() ? int(event.GetEnabled()) : -1,
                              event.GetSetChecked() ? int(event.GetChecked()) : -1);
    };
    qvt::test::BuildFixtureDrill(*document);
    UndoSingleton::GetInstance()->ClearAll();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->ClearSelection();
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_PERFORMER);

    struct Rule {
        int id;
        std::pair<int, int> expected;  // enabled, checked; -1 where the rule leaves it
    };
    const std::vector<Rule> nothingSelected = {
        {wxID_UNDO, {0, -1}}, {wxID_REDO, {0, -1}}, {wxID_COPY, {0, -1}}, {wxID_PASTE, {0, -1}},
        {wxID_PRINT, {-1, -1}}, {CMD_HIDE, {0, -1}}, {CMD_DELETE_SELECTED_PERFORMERS, {0, -1}},
        {CMD_SWITCH_PERFORMER, {0, -1}}, {CMD_FOLLOW_LEADER, {0, -1}}, {CMD_CASCADE, {1, -1}},
        {CMD_PLAY_ALL, {1, -1}}, {CMD_TURTLE_SPEED, {-1, 0}}, {CMD_MODE_PERFORMER, {-1, 1}},
        {CMD_MODE_FORM, {-1, 0}}, {CMD_SNAP_ONE, {-1, 1}}};
    for (const Rule& rule : nothingSelected)
        EXPECT_EQ(state(rule.id), rule.expected) << "id " << rule.id;

    list->SelectPerformer("1", true);
    list->SelectPerformer("2", false);
    qvt::edits::RecordSelectionMove();
    const std::vector<Rule> twoSelected = {
        {wxID_UNDO, {1, -1}}, {wxID_COPY, {1, -1}}, {CMD_HIDE, {1, -1}}, {CMD_SWITCH_PERFORMER, {1, -1}},
        {CMD_FOLLOW_LEADER, {0, -1}}, {CMD_REVERT_PERFORMER, {1, -1}}};
    for (const Rule& rule : twoSelected)
        EXPECT_EQ(state(rule.id), rule.expected) << "id " << rule.id;

    // Past the first subset the path tools open; in form mode Copy asks for selected forms instead.
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(state(CMD_FOLLOW_LEADER), std::make_pair(1, -1));
    ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_FORM);
    EXPECT_EQ(state(wxID_COPY), std::make_pair(0, -1));
    EXPECT_EQ(state(CMD_MODE_FORM), std::make_pair(-1, 1));
}

}  // namespace
