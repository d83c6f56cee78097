/*
 * Fills a horizontal bar with image buttons from the command table and keeps their looks and
 * enabled state current. Images are read in two stages: normal and disabled while the bar is
 * built, pressed and hover at the first idle moment after a paint, or earlier for a button that
 * HighlightTool needs. Both stages store into the entries of m_buttonMap, which is keyed by
 * command id and shared by the highlighting and the reading.
 */
#include "frame/MainToolbar.h"

#include "foundation/ImageFile.h"
#include "frame/BarImages.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "edits/History.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

using namespace qvt::frame;

MainToolbar::MainToolbar(wxWindow* parent, bool cascadeEnabled)
    : wxPanel(parent, kWindowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_sizer(new wxBoxSizer(wxHORIZONTAL)), m_background(qvt::ReadResourceBitmap("bitmaps/Tools/BarBG.gif"))
{
    // All drawing of the background is left to OnPaint, with no separate erase before it that
    // could flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    for (const ToolbarButtonSpec& button : qvt::frame::ToolbarButtons()) {
        // An id of 0 in the table stands for a divider and not for a command.
        if (button.id == 0)
            AddDivider();
        else if (cascadeEnabled || !button.cascadeOnly)
            AddButton(button.id, wxGetTranslation(button.tooltip), wxString("bitmaps/Tools/") + button.icon);
    }
    SetSizer(m_sizer, true);
    Bind(wxEVT_PAINT, &MainToolbar::OnPaint, this);
    Bind(wxEVT_IDLE, &MainToolbar::OnIdle, this);
}

void MainToolbar::AddButton(int id, const wxString& tooltip, const wxString& bitmapBase, long style)
{
    ToolButtonEntry entry;
    entry.base = bitmapBase;
    // The disabled look with the normal one: the first paint may already show a button disabled.
    LoadStateImages(entry.images, bitmapBase, {kBarNormal, kBarDisabled});
    // With a missing image file the button is still made, with an empty bitmap and the same 39 x
    // 39 size, so the command stays reachable.
    const wxBitmap normal = entry.images[0].IsOk() ? wxBitmap(entry.images[0]) : wxBitmap();
    entry.button = new wxBitmapButton(this, id, normal, wxDefaultPosition, wxSize(39, 39),
                                      style == -1 ? static_cast<long>(wxBORDER_NONE) : style, wxDefaultValidator, "button");
    ApplyStateImages(*entry.button, entry.images);
    // A click leaves the keyboard where it was (on the field): a button that took the focus would be clicked again
    // by the next Return.
    entry.button->SetCanFocus(false);
    entry.button->SetToolTip(tooltip);
    m_sizer->Add(entry.button, 0, 0, 0);
    // The map holds a copy of the entry, so later changes must go through the map; the copy points
    // to the same button, which the bar owns as its parent.
    m_buttonMap[id] = entry;
}

void MainToolbar::prv_ReadPointerLooks(ToolButtonEntry& entry)
{
    if (entry.pointerLooksRead)
        return;
    // Set before reading, so that a missing file is tried once and not again at each highlight.
    entry.pointerLooksRead = true;
    LoadStateImages(entry.images, entry.base, {kBarPressed, kBarHover});
    ApplyStateImages(*entry.button, entry.images);
}

void MainToolbar::ReadPointerLooks()
{
    for (auto& [id, entry] : m_buttonMap)
        prv_ReadPointerLooks(entry);
}

void MainToolbar::AddDivider()
{
    const wxBitmap divider = qvt::ReadResourceBitmap("bitmaps/Tools/Divider.gif");
    if (!divider.IsOk())
        return;
    m_sizer->Add(new wxStaticBitmap(this, wxID_ANY, divider, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
                 0, 0, 0);
}

void MainToolbar::HighlightTool(int id, bool highlight)
{
    const auto found = m_buttonMap.find(id);
    if (found == m_buttonMap.end()) {
        wxLogWarning("MainToolbar::HighlightTool Button map does not contain key");
        return;
    }
    // A tool may be highlighted before the first idle moment; without this its pressed image would
    // still be empty and the button would not change.
    prv_ReadPointerLooks(found->second);
    const wxImage& image = found->second.images[highlight ? kBarPressed : kBarNormal];
    if (image.IsOk())
        found->second.button->SetBitmapLabel(wxBitmap(image));
    found->second.button->Update();
    found->second.button->Refresh(false);
}

void MainToolbar::UpdateUndoRedoButtons()
{
    bool canUndo = false;
    bool canRedo = false;
    Tool* tool = ToolSingleton::GetInstance()->GetCurrentTool();
    // A tool with its own undo stack decides alone: if that stack is empty, both buttons are
    // disabled even when the drill has steps to undo.
    if (tool && tool->HasLocalUndo()) {
        canUndo = tool->CanUndo();
        canRedo = tool->CanRedo();
    } else {
        canUndo = qvt::edits::History::OfDrill().CanUndo();
        canRedo = qvt::edits::History::OfDrill().CanRedo();
    }
    // Found by window id among the bar's children; a bar without the button is left as it is.
    if (wxWindow* undo = FindWindow(wxID_UNDO))
        undo->Enable(canUndo);
    if (wxWindow* redo = FindWindow(wxID_REDO))
        redo->Enable(canRedo);
}

void MainToolbar::OnIdle(wxIdleEvent& event)
{
    // Lets the idle event go on to other handling, which binding this handler would otherwise
    // stop.
    event.Skip();
    // Idle events can come before the bar is visible; waiting for m_painted keeps the extra file
    // reading from delaying the first paint, and the second flag limits it to one pass.
    if (m_painted && !m_pointerLooksRead) {
        m_pointerLooksRead = true;
        ReadPointerLooks();
    }
}

void MainToolbar::OnPaint(wxPaintEvent&)
{
    m_painted = true;
    wxPaintDC dc(this);
    TileBackground(dc, m_background, GetClientSize().GetWidth());
}
