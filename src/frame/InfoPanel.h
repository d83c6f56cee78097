#pragma once
// The read-only panel of the pane "Information": the mouse position on the field, the number of selected
// performers, the largest step, the angle or scale of a transform handle, the time and tempo at the current
// moment, and the current set and count. The panel writes only the first texts; it hands each label to the set
// list, whose label writers replace the texts later. The labels are handed back (cleared) when the panel goes.

#include "tools/ToolPanel.h"

#include <wx/bitmap.h>

class myStaticText;

class InfoPanel : public ToolPanel {
public:
    explicit InfoPanel(wxWindow* parent);
    ~InfoPanel() override;

    void OnPaint(wxPaintEvent& event) override;

private:
    myStaticText* MakeLabel(const wxString& text, const wxPoint& pos, const wxSize& size, long style,
                            const wxString& name);

    wxBitmap m_background;
};
