#pragma once
// The main tool bar (pane "tb"): one 39 x 39 image button per command of the command table, in groups between
// dividers. A click sends a button event with the command's id up to the main frame, which runs the same handler
// as the menu item. The bar marks the open tool's button (HighlightTool) and enables Undo and Redo.

#include "frame/CommandTable.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <array>
#include <map>

class wxBitmapButton;
class wxBoxSizer;

class MainToolbar : public wxPanel {
public:
    static constexpr int kWindowId = 910;

    struct ToolButtonEntry {
        wxBitmapButton* button = nullptr;  // a child of the bar
        std::array<wxImage, 4> images;     // normal, pressed, hover, disabled; empty when the file is missing
        wxString base;                     // the images' file names without the state suffix
        bool pointerLooksRead = false;     // pressed and hover (read after the first paint, or at first need)
    };

    // With the cascade tool's button only when it is enabled.
    MainToolbar(wxWindow* parent, bool cascadeEnabled);

    void AddButton(int id, const wxString& tooltip, const wxString& bitmapBase, long style = -1);
    void AddDivider();
    // Shows the button of the id pressed (highlight) or in its normal look; ids without a button are logged.
    void HighlightTool(int id, bool highlight);
    // Undo and Redo follow the open tool's own undo stack when it keeps one, else the drill's.
    void UpdateUndoRedoButtons();

    const std::map<int, ToolButtonEntry>& GetButtons() const { return m_buttonMap; }
    // Reads every button's pressed and hover looks now; the bar does so at its first idle moment after it painted.
    void ReadPointerLooks();

private:
    void prv_ReadPointerLooks(ToolButtonEntry& entry);
    void OnPaint(wxPaintEvent& event);
    // Reads the pointer looks at the first idle moment after the bar painted.
    void OnIdle(wxIdleEvent& event);

    wxBoxSizer* m_sizer;
    wxBitmap m_background;
    std::map<int, ToolButtonEntry> m_buttonMap;
    bool m_painted = false;
    bool m_pointerLooksRead = false;
};
