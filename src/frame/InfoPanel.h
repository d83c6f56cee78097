#pragma once
// The read-only panel of the pane "Information": the mouse position on the field, the number of selected
// performers, the largest step, the angle or scale of a transform handle, the time and tempo at the current
// moment, and the current set and count. The panel writes only the first texts; the model replaces them through
// the program's services (qvt::InfoLabel), which the main frame forwards here.

#include "foundation/ProgramServices.h"
#include "tools/ToolPanel.h"

#include <wx/bitmap.h>

#include <map>

class myStaticText;

class InfoPanel : public ToolPanel {
public:
    explicit InfoPanel(wxWindow* parent);
    ~InfoPanel() override;

    void OnPaint(wxPaintEvent& event) override;
    // The panel's background with the plate behind the time and the set (what OnPaint shows).
    void DrawBackground(wxDC& dc);
    // The labels over the plate show the plate behind their text.
    void PaintSkinBackground(wxDC& dc) override { DrawBackground(dc); }
    // Shows the text in that label (unchanged texts are not set again, so the panel does not flicker).
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text);
    // What that label shows.
    wxString GetInfoLabel(qvt::InfoLabel label) const;
    // The window of that label; null for none.
    myStaticText* GetInfoLabelWindow(qvt::InfoLabel label) const;

    // Lays the panel out, the positions wrapped to its width.
    bool Layout() override;

private:
    // Wraps the positions to the width they are given; true when one now needs another height, which asks for
    // another layout.
    bool FitPositions();

    myStaticText* MakeLabel(const wxString& text, const wxPoint& pos, const wxSize& size, long style,
                            const wxString& name);

    wxBitmap m_background;
    std::map<qvt::InfoLabel, myStaticText*> m_labels;  // owned by the panel as its children
};
