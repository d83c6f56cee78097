/*
 * Opens, closes and refreshes tools for the program and passes the views' input on to them.
 * SetTool takes the lock and hands over to prv_SetToolLocked, which turns the default ids into a
 * real tool, refuses what cannot open, closes the old tool and only then opens the new one. A
 * press records its owner in m_pressOwner, and the drag and release follow that record until a
 * switch or a reset makes it stale. The editing mode is tied to the open tool in both directions:
 * form tools set it, and leaving path mode closes the paths tool. The views come in through a
 * stateless link that looks the switcher up at each call.
 */
#include "tools/ToolSingleton.h"

#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "tools/AuiToolPaneHost.h"
#include "tools/Tool.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolPanel.h"

#include <wx/intl.h>
#include <wx/log.h>

wxDEFINE_EVENT(EVT_SET_TOOL, wxCommandEvent);

namespace {

// These names are also the keys by which panes are found again: a pane must be shown or hidden
// under the name it was added with.
const char* const kWelcomePane = "Welcome";
const char* const kToolPane = "ToolPane";
const char* const kInformationPane = "Information";
constexpr int kPaneGroupInformation = 16;

bool IsFormTool(ToolId id)
{
    return qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Form);
}

bool IsPathTool(ToolId id)
{
    return qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Path);
}

// The translation is looked up at each call, so the caption follows the language in use when the
// pane is made.
wxString Caption(ToolId id)
{
    return wxGetTranslation(wxString::FromUTF8(qvt::tools::ToolCatalog::Title(id)));
}

// An id without a catalog row gets a close button.
bool HasCloseButton(ToolId id)
{
    const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::Find(id);
    return !row || row->closeButton;
}

bool IsPlaying()
{
    return PerformerListSingleton::GetInstance()->IsPlaying();
}

// Clears the switcher's lock on every way out of SetTool.
class LockGuard {
public:
    // The lock is a plain flag, not a count, so guards must not be nested: the inner one would
    // unlock while the outer still runs. SetTool and ResetTool both test m_locked before making
    // one.
    explicit LockGuard(ToolSingleton& switcher) : m_switcher(switcher) { m_switcher.Lock(); }
    ~LockGuard() { m_switcher.Unlock(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    ToolSingleton& m_switcher;
};

}  // namespace

ToolSingleton* ToolSingleton::s_instance = nullptr;

ToolSingleton* ToolSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new ToolSingleton();
    return s_instance;
}

// s_instance is cleared only after the destructor has run, so a GetInstance call made while the
// tools shut down finds this switcher and does not create a second one.
void ToolSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ToolSingleton::ToolSingleton() = default;

ToolSingleton::~ToolSingleton()
{
    prv_CloseForShutdown();
}

void ToolSingleton::prv_CloseForShutdown()
{
    // No pane is shown or laid out here: the frame and its docking manager may already be gone.
    m_pressOwner = PressOwner::None;
    // The default tool goes first and drops its gesture, then the open tool lets go of the drill
    // before its panel is closed.
    if (m_default)
        m_default->Reset(ToolResetReason::Shutdown);
    m_default.reset();
    if (m_tool)
        m_tool->Reset(ToolResetReason::Shutdown);
    if (m_openTool) {
        // The panel is taken out of its pane before the forced close, the same order as in
        // prv_CloseOpenTool.
        if (m_host && m_openTool->GetPanel())
            m_host->DetachPane(m_openTool->GetPanel());
        m_openTool->ClosePanel(true);
        m_openTool.reset();
    }
    // m_tool owns nothing and may point at the Welcome tool, so it is cleared before that tool is
    // freed.
    m_tool = nullptr;
    m_welcome.reset();
}

// A null manager leaves the switcher without a pane host. Tools can still open then, but their
// panels are not docked.
void ToolSingleton::SetAuiManager(wxAuiManager* manager)
{
    m_ownedHost = manager ? std::make_unique<AuiToolPaneHost>(*manager) : nullptr;
    m_host = m_ownedHost.get();
}

// Frees the host made by SetAuiManager, if there was one; the one given here is only borrowed and
// must outlive its use.
void ToolSingleton::SetPaneHost(ToolPaneHost* host)
{
    m_ownedHost.reset();
    m_host = host;
}

void ToolSingleton::SetFrame(ToolFrame* frame)
{
    m_frame = frame;
}

// Hands the host to the tools that exist already; tools made later get it through their open
// context.
void ToolSingleton::SetHost(ToolHost* host)
{
    m_toolHost = host;
    if (m_welcome)
        m_welcome->SetHost(host);
    if (m_openTool)
        m_openTool->SetHost(host);
    if (m_default)
        m_default->SetHost(host);
}

bool ToolSingleton::SetTool(ToolId id)
{
    wxLogStatus("ToolSingleton::SetTool: %i", static_cast<int>(id));
    // The test must come before the guard, whose destructor would otherwise clear the lock of the
    // switch already running.
    if (m_locked)
        return false;
    LockGuard lock(*this);
    return prv_SetToolLocked(id);
}

// TOOL_DEFAULT and TOOL_WELCOME both ask for whatever suits the current modes, and any other id
// passes unchanged. The print display mode wins over path mode: with both set, TOOL_WELCOME gives
// TOOL_PRINT_MODE; with path mode alone it gives TOOL_PATHS.
ToolId ToolSingleton::prv_ResolveDefault(ToolId id) const
{
    if (id != TOOL_DEFAULT && id != TOOL_WELCOME)
        return id;
    if (m_displayMode == TOOL_PRINT_MODE)
        return TOOL_PRINT_MODE;
    if (m_toolMode == TOOL_MODE_PATH)
        return TOOL_PATHS;
    return TOOL_WELCOME;
}

// Runs under the lock taken by SetTool. All refusals of the id or the frame come before the first
// change, so a false from them leaves the open tool as it was.
bool ToolSingleton::prv_SetToolLocked(ToolId requested)
{
    const ToolId oldId = m_currentId;
    const ToolId id = prv_ResolveDefault(requested);
    // True when the modes chose the tool rather than the caller, as when TOOL_WELCOME is asked for
    // in path mode and the paths tool opens. The tool learns of it through its open context.
    const bool openedAsDefault = id != requested;
    if (!qvt::tools::ToolCatalog::IsRegistered(id)) {
        // Refused before anything is closed, so the open tool stays usable.
        wxLogWarning("ToolSingleton::SetTool: No tool is known for id %i.", static_cast<int>(id));
        return false;
    }
    if (qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Select)) {
        // The select-and-drag lies beneath every tool; it never opens in the tool pane.
        wxLogWarning("ToolSingleton::SetTool: The tool %i does not open.", static_cast<int>(id));
        return false;
    }
    // A panel is a child of the main frame: without one no tool opens.
    if (!m_frame || !m_frame->GetToolParent()) {
        wxLogStatus("ToolSingleton::SetTool: There is no frame for the tool's panel.");
        return false;
    }

    // The Welcome tool is made at the first switch that gets this far, whichever tool was asked
    // for, because its panel needs the frame checked above.
    if (!m_welcome)
        prv_CreateWelcome();
    if (m_frame && m_host && !m_host->IsPaneShown(kInformationPane))
        m_frame->TogglePanes(kPaneGroupInformation);

    if (m_currentId == TOOL_WELCOME) {
        // Welcome is showing already, so there is nothing to close, count or highlight.
        if (id == TOOL_WELCOME)
            return true;
        if (m_host)
            m_host->ShowPane(kWelcomePane, false);
    }
    if (m_tool) {
        // The same tool is refreshed and not rebuilt, which keeps its panel and whatever state it
        // holds.
        if (id == m_currentId) {
            prv_RefreshSameTool(id);
            return true;
        }
        // A panel that refuses to close stops the switch with m_currentId and m_tool unchanged.
        // This cannot happen when leaving Welcome, so the Welcome pane hidden above never has to
        // be brought back.
        if (!prv_CloseOpenTool())
            return false;
    }

    // Set before the tool opens, because opening a form tool calls SetToolMode, which compares
    // m_currentId with TOOL_PATHS and must no longer find the old tool there.
    m_currentId = id;
    prv_OpenTool(id, openedAsDefault);
    wxLogStatus("ToolSingleton::SetTool: %s",
                id == TOOL_WELCOME ? wxString() : Caption(id));
    if (m_frame) {
        m_frame->HighlightTool(oldId, false);
        m_frame->HighlightTool(id, true);
    }
    // The panes closed, added and shown above are laid out together by this one update.
    if (m_host)
        m_host->Update();
    if (m_frame)
        m_frame->RefreshDisplay();
    return true;
}

void ToolSingleton::prv_CreateWelcome()
{
    qvt::tools::ToolOpenContext context;
    context.host = m_toolHost;
    m_welcome = qvt::tools::ToolCatalog::Make(TOOL_WELCOME, context);
    ToolPanel* panel = m_welcome->CreatePanel(m_frame ? m_frame->GetToolParent() : nullptr);
    // Without a pane host the Welcome tool still exists and can become the current tool; only its
    // pane is missing.
    if (!m_host)
        return;
    ToolPaneInfo info;
    info.name = kWelcomePane;
    info.caption = Caption(TOOL_WELCOME);
    info.closeButton = false;
    info.destroyOnClose = true;
    m_host->AddPane(panel, info);
    m_host->ShowPane(kWelcomePane, true);
}

// Choosing the open tool again also brings its mode back: if the user had left form mode with a
// form tool open, picking that tool returns to form mode.
void ToolSingleton::prv_RefreshSameTool(ToolId id)
{
    wxLogStatus("ToolSingleton::SetTool: New tool is same as old tool.");
    // The tool is called directly because the switcher's own UpdateToolDisplay does nothing while
    // the lock is held, as it is here.
    if (!IsPlaying())
        m_tool->UpdateToolDisplay();
    if (IsPathTool(id))
        SetToolMode(TOOL_MODE_PATH);
    else if (IsFormTool(id))
        SetToolMode(TOOL_MODE_FORM);
}

// Needs a current tool in m_tool. It leaves m_currentId alone, so the caller must set it after a
// successful close. When the panel refuses, the tool stays open and false is returned.
bool ToolSingleton::prv_CloseOpenTool(bool force)
{
    if (m_currentId == TOOL_WELCOME) {  // kept for the whole run; its pane is hidden already
        m_tool = nullptr;
        return true;
    }
    // Detached before the panel destroys itself, and docked again when it refuses to close.
    ToolPanel* panel = m_tool->GetPanel();
    if (m_host && panel)
        m_host->DetachPane(panel);
    if (!m_tool->ClosePanel(force)) {
        wxLogStatus("ToolSingleton::SetTool: Closing old tool failed. %i", static_cast<int>(m_currentId));
        if (m_host && panel) {
            m_host->ReattachPane(panel);
            m_host->Update();
        }
        return false;
    }
    // Only the open tool is freed here. m_tool pointed to the same object and is cleared with it,
    // so nothing can reach the freed tool.
    m_openTool.reset();
    m_tool = nullptr;
    return true;
}

void ToolSingleton::prv_OpenTool(ToolId id, bool openedAsDefault)
{
    // A new number makes an earlier press stale. If tool number 5 took a press and another tool
    // opens as number 6, prv_PressOwner sees that 5 is not 6 and drops the rest of the drag.
    ++m_opened;
    if (id == TOOL_WELCOME) {
        m_tool = m_welcome.get();
        if (m_host)
            m_host->ShowPane(kWelcomePane, true);
        return;
    }
    // The mode changes before the tool is made, so its constructor and panel already find form
    // mode. The paths tool has no such step here.
    if (IsFormTool(id))
        SetToolMode(TOOL_MODE_FORM);
    qvt::tools::ToolOpenContext context;
    context.openedAsDefault = openedAsDefault;
    context.host = m_toolHost;
    m_openTool = qvt::tools::ToolCatalog::Make(id, context);
    m_tool = m_openTool.get();
    ToolPanel* panel = m_tool->CreatePanel(m_frame ? m_frame->GetToolParent() : nullptr);
    // A tool may have no panel; it is then open and gets input, but no pane is added.
    if (!m_host || !panel)
        return;
    ToolPaneInfo info;
    info.name = kToolPane;
    info.caption = Caption(id);
    info.closeButton = HasCloseButton(id);
    m_host->AddPane(panel, info);
}

bool ToolSingleton::IsSwitchingSegment() const
{
    return m_tool && m_tool->IsSwitchingSegment();
}

// Does nothing during a switch or before the first tool has opened. The tool decides by its
// answer: true keeps it open and refreshes its display, false has it closed by force and replaced.
void ToolSingleton::ResetTool(ToolResetReason reason)
{
    if (m_locked || !m_tool)
        return;
    wxLogStatus("ToolSingleton::ResetTool: %i", static_cast<int>(m_currentId));
    // A drag begun on the old drill must not go on in the new one, so the rest of that press is
    // dropped.
    m_pressOwner = PressOwner::None;
    if (m_default)
        m_default->Reset(reason);
    if (m_tool->Reset(reason)) {
        UpdateToolDisplay();
        return;
    }
    {
        // The guard ends with this block because the SetTool call after it would be refused while
        // the lock is held.
        LockGuard lock(*this);
        prv_CloseOpenTool(true);
        // Without this, a Welcome tool closed here would still count as current, and SetTool would
        // return early with m_tool left null.
        m_currentId = TOOL_DEFAULT;
    }
    SetTool(TOOL_DEFAULT);
}

// Without a frame there is no queue, and the request is dropped.
void ToolSingleton::PostSetTool(ToolId id)
{
    if (m_frame)
        m_frame->QueueSetTool(id);
}

void ToolSingleton::SetToolMode(int mode)
{
    // Both ends are accepted: 1100 and 1148 are stored, while 1099 and 1149 leave the mode as it
    // is.
    if (mode < 1100 || mode > 1148)
        return;
    const ToolMode oldMode = m_toolMode;
    m_toolMode = static_cast<ToolMode>(mode);
    if (m_frame)
        m_frame->SetSelectionModeToggle(mode);
    // The new mode is stored already, so TOOL_DEFAULT no longer resolves back to the paths tool.
    // While a switch runs, the inner SetTool is refused by the lock.
    if (oldMode == TOOL_MODE_PATH && m_currentId == TOOL_PATHS && mode != TOOL_MODE_PATH)
        SetTool(TOOL_DEFAULT);
    if (mode == TOOL_MODE_PERFORMER) {
        PerformerListSingleton::GetInstance()->UpdateSelectionWidgets(true, true);
    } else if (mode == TOOL_MODE_FORM) {
        // Form mode is of no use with the forms hidden, so entering it turns them on and has the
        // toolbar show that.
        GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->SetShowForms(true);
        if (m_frame)
            m_frame->UpdateToggleToolbar();
    }
}

bool ToolSingleton::OpenFromCommand(ToolId id)
{
    // SetTool can succeed with a different tool, as when Welcome is asked for in path mode. The
    // command is then not passed on, since the tool that opened is not the one chosen.
    if (!SetTool(id) || !IsCurrentTool(id) || !m_tool)
        return false;
    m_tool->CommandChosen();
    return true;
}

void ToolSingleton::ChooseToolMode(int mode)
{
    if (HasActiveTool() && m_tool)
        m_tool->ToolModeChosen(mode);
    // While path mode is still stored, TOOL_WELCOME can resolve back to the paths tool, which is
    // then only refreshed; SetToolMode below closes it once the new mode is in place.
    if (mode != TOOL_MODE_PATH && IsCurrentTool(TOOL_PATHS))
        SetTool(TOOL_WELCOME);
    else if (mode == TOOL_MODE_PATH && qvt::tools::ToolCatalog::IsRegistered(TOOL_PATHS))
        SetTool(TOOL_PATHS);
    SetToolMode(mode);
}

// Skipped during playback, and while a switch runs because HasActiveTool is false under the lock.
void ToolSingleton::UpdateToolDisplay()
{
    if (HasActiveTool() && m_tool && !IsPlaying())
        m_tool->UpdateToolDisplay();
}

bool ToolSingleton::IsFunctionalityRestricted()
{
    return HasActiveTool() && m_tool && m_tool->IsRestrictingFunctionality();
}

void ToolSingleton::DrawTool(unsigned int renderMode)
{
    if (HasActiveTool() && m_tool)
        m_tool->Draw(renderMode);
}

bool ToolSingleton::TakesLeftMouseDown()
{
    return HasActiveTool() && m_tool && m_tool->TakesLeftMouseDown();
}

// Tried again at each call until a class is registered for TOOL_SELECT, so callers must be ready
// for null until then.
Tool* ToolSingleton::GetDefaultTool()
{
    if (!m_default && qvt::tools::ToolCatalog::IsRegistered(TOOL_SELECT)) {
        qvt::tools::ToolOpenContext context;
        context.host = m_toolHost;
        m_default = qvt::tools::ToolCatalog::Make(TOOL_SELECT, context);
        if (m_default)
            m_default->SetHost(m_toolHost);
    }
    return m_default.get();
}

bool ToolSingleton::PressBeforePick(const qvt::views::ToolPointer& pointer)
{
    m_pressOwner = PressOwner::None;
    // TakesLeftMouseDown is true only when m_tool is set, which makes the call after it valid.
    if (!TakesLeftMouseDown() || !m_tool->Press(pointer))
        return false;
    m_pressOwner = PressOwner::Open;
    m_pressOpened = m_opened;
    return true;
}

bool ToolSingleton::Press(const qvt::views::ToolPointer& pointer)
{
    m_pressOwner = PressOwner::None;
    // Read before the press goes out: if the tool opens another one while handling it, the numbers
    // differ and the newcomer does not inherit the drag.
    const unsigned long opened = m_opened;
    // A tool that takes presses before picking had this one offered already.
    if (HasActiveTool() && m_tool && !m_tool->TakesLeftMouseDown() && m_tool->Press(pointer)) {
        m_pressOwner = PressOwner::Open;
        m_pressOpened = opened;
    } else if (Tool* fallback = m_locked ? nullptr : GetDefaultTool(); fallback && fallback->Press(pointer)) {
        // No opening number is kept for the default tool. Its own press may open a tool, as a
        // press on a path point opens the paths tool, and the drag must still come back to it.
        m_pressOwner = PressOwner::Default;
    }
    return m_pressOwner != PressOwner::None;
}

// Gives null during a switch, when nobody took the press, or when the open tool that took it has
// been replaced.
Tool* ToolSingleton::prv_PressOwner()
{
    if (m_locked)
        return nullptr;
    switch (m_pressOwner) {
    case PressOwner::Open: return m_pressOpened == m_opened && HasActiveTool() ? m_tool : nullptr;
    case PressOwner::Default: return m_default.get();
    case PressOwner::None:
    default: return nullptr;
    }
}

void ToolSingleton::Drag(const qvt::views::ToolPointer& pointer)
{
    if (Tool* owner = prv_PressOwner())
        owner->Drag(pointer);
}

void ToolSingleton::Release(const qvt::views::ToolPointer& pointer)
{
    Tool* owner = prv_PressOwner();
    // Cleared before the tool hears of the release, so the press is over whatever the tool does,
    // and also when no owner is left.
    m_pressOwner = PressOwner::None;
    if (owner)
        owner->Release(pointer);
}

void ToolSingleton::Hover(const qvt::views::ToolPointer& pointer)
{
    if (m_locked)
        return;
    if (HasActiveTool() && m_tool)
        m_tool->Hover(pointer);
    // Unlike a press, a move goes to both tools, so the default tool's highlights work while
    // another tool is open.
    if (Tool* fallback = GetDefaultTool())
        fallback->Hover(pointer);
}

bool ToolSingleton::Key(int keyCode)
{
    if (m_locked)
        return false;
    if (HasActiveTool() && m_tool && m_tool->Key(keyCode))
        return true;
    // Other keys stop at the open tool and are never offered to the default tool.
    if (keyCode != WXK_DELETE && keyCode != WXK_BACK)
        return false;
    // Delete and Backspace close the open tool before they delete anything it may be editing.
    SetTool(TOOL_WELCOME);
    Tool* fallback = GetDefaultTool();
    return fallback && fallback->Key(keyCode);
}

qvt::views::PressDrag ToolSingleton::GetPressDrag() const
{
    const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::Find(m_currentId);
    // An id without a catalog row falls back to the kind of drag that goes to the tool.
    return row ? row->drag : qvt::views::PressDrag::Tool;
}

bool ToolSingleton::TakePageHit(const qvt::views::ToolHit& hit)
{
    using qvt::tools::PageHitKind;
    using Kind = qvt::views::ToolHit::Kind;
    const PageHitKind kind = hit.kind == Kind::Label       ? PageHitKind::Label
                             : hit.kind == Kind::ArrowNode ? PageHitKind::ArrowNode
                             : hit.kind == Kind::TextBox   ? PageHitKind::TextBox
                                                           : PageHitKind::None;
    const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::FindByPageHit(kind);
    // No matching row, no registered class and a refused switch all end the same way, with the hit
    // not taken.
    if (!row || !qvt::tools::ToolCatalog::IsRegistered(row->id) || !SetTool(row->id)) {
        wxLogStatus("ToolSingleton::TakePageHit: no tool takes the hit.");
        return false;
    }
    // Any earlier press is void once the tool has been asked for, even if that tool then turns the
    // hit down.
    m_pressOwner = PressOwner::None;
    if (!m_tool || !m_tool->TakePageHit(hit))
        return false;
    // The drag and the release that follow come to the tool that took the hit.
    m_pressOwner = PressOwner::Open;
    // Read after SetTool, so the number fits the tool that took the hit, whether it has just
    // opened or was open before.
    m_pressOpened = m_opened;
    return true;
}

bool ToolSingleton::HoldsPage()
{
    return HasActiveTool() && m_tool && m_tool->HoldsPage();
}

bool ToolSingleton::FollowsSelection()
{
    return HasActiveTool() && m_tool && m_tool->FollowsSelection();
}

// ---- The views' link --------------------------------------------------------------------------------------------

namespace {

ToolSingleton& LinkedSwitcher()
{
    // Valid at any time, because GetInstance makes a switcher when there is none.
    return *ToolSingleton::GetInstance();
}

// Every call goes to the switcher that lives when it is made (a new one in a test, none yet at start-up).
class SwitcherLink : public qvt::views::ToolLink {
public:
    bool HasActiveTool() const override { return LinkedSwitcher().HasActiveTool(); }
    bool IsFunctionalityRestricted() override { return LinkedSwitcher().IsFunctionalityRestricted(); }
    bool TakesPress() override { return LinkedSwitcher().TakesLeftMouseDown(); }
    bool PressBeforePick(const qvt::views::ToolPointer& pointer) override { return LinkedSwitcher().PressBeforePick(pointer); }
    qvt::views::PressDrag GetPressDrag() const override { return LinkedSwitcher().GetPressDrag(); }
    bool Press(const qvt::views::ToolPointer& pointer) override { return LinkedSwitcher().Press(pointer); }
    void Drag(const qvt::views::ToolPointer& pointer) override { LinkedSwitcher().Drag(pointer); }
    void Release(const qvt::views::ToolPointer& pointer) override { LinkedSwitcher().Release(pointer); }
    void Hover(const qvt::views::ToolPointer& pointer) override { LinkedSwitcher().Hover(pointer); }
    bool Key(int keyCode) override { return LinkedSwitcher().Key(keyCode); }
    void Draw(unsigned int renderMode) override { LinkedSwitcher().DrawTool(renderMode); }
    void UpdateToolDisplay() override { LinkedSwitcher().UpdateToolDisplay(); }
    bool FollowsSelection() override { return LinkedSwitcher().FollowsSelection(); }
    bool TakePageHit(const qvt::views::ToolHit& hit) override { return LinkedSwitcher().TakePageHit(hit); }
    bool HoldsPage() override { return LinkedSwitcher().HoldsPage(); }
    void TogglePanes(int group) override
    {
        // The frame is fetched from the switcher at each call and may be missing; the request is
        // then dropped.
        if (ToolFrame* frame = LinkedSwitcher().GetFrame())
            frame->TogglePanes(group);
    }
    void UpdateToggleToolbar() override
    {
        if (ToolFrame* frame = LinkedSwitcher().GetFrame())
            frame->UpdateToggleToolbar();
    }
    void SetDisplayMode(int mode) override { LinkedSwitcher().SetDisplayMode(mode); }
};

}  // namespace

qvt::views::ToolLink& ToolSingleton::Link()
{
    // One link serves the whole run. It holds no pointer to a switcher, so views may keep it
    // across DestroyInstance.
    static SwitcherLink link;
    return link;
}
