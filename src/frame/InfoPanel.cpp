#include "frame/InfoPanel.h"

#include "sets/DrillSetListSingleton.h"
#include "tools/myStaticText.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stattext.h>

namespace {

void MakeWhiteAndBold(myStaticText* label)
{
    label->SetForegroundColour(*wxWHITE);
    wxFont font = label->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    label->SetFont(font);
}

}  // namespace

InfoPanel::InfoPanel(wxWindow* parent) : ToolPanel(parent, false, false)
{
    {
        wxLogNull quiet;  // a missing image only leaves the panel without it
        if (wxFileExists("bitmaps/Interface/TimePanelBKG.bmp"))
            m_background.LoadFile("bitmaps/Interface/TimePanelBKG.bmp", wxBITMAP_TYPE_BMP);
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const long noResize = wxTRANSPARENT_WINDOW | wxST_NO_AUTORESIZE;
    myStaticText* horizontal = MakeLabel(wxGetTranslation("Horz Position") + "          ", wxDefaultPosition,
                                         wxDefaultSize, noResize, "staticText");
    myStaticText* vertical = MakeLabel(wxGetTranslation("Vert Position") + "          ", wxDefaultPosition,
                                       wxDefaultSize, noResize, "staticText");
    sets->SetPositionLabelWindows(horizontal, vertical);
    auto* positions = new wxBoxSizer(wxVERTICAL);
    positions->Add(horizontal, 0, wxEXPAND);
    positions->Add(vertical, 0, wxEXPAND);

    myStaticText* selected = MakeLabel(wxGetTranslation("# Selected: "), wxDefaultPosition, wxDefaultSize,
                                       wxTRANSPARENT_WINDOW, "staticText");
    sets->SetSelectedCountLabelWindow(selected);
    myStaticText* largest = MakeLabel(wxGetTranslation("Largest Pace: "), wxDefaultPosition, wxDefaultSize,
                                      wxTRANSPARENT_WINDOW, "staticText");
    sets->SetLargestStepLabelWindow(largest);
    myStaticText* rotation = MakeLabel(wxGetTranslation("Angle: 0"), wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_RIGHT, wxGetTranslation("rotateAndExpandTxt"));
    sets->SetRotationLabelWindow(rotation);

    myStaticText* tempo = MakeLabel("00:00:00     " + wxGetTranslation("Tempo:") + "0", wxPoint(9, 77),
                                    wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, wxGetTranslation("tempoTxt"));
    MakeWhiteAndBold(tempo);
    sets->SetTempoLabelWindow(tempo);
    myStaticText* setCount =
        MakeLabel(wxGetTranslation("Set:") + " 1           " + wxGetTranslation("Count:") + " 0", wxPoint(9, 92),
                  wxSize(100, 32), wxALIGN_CENTRE_HORIZONTAL, wxGetTranslation("setTxt"));
    MakeWhiteAndBold(setCount);
    sets->SetSetCountLabelWindow(setCount);

    m_mainSizer->Add(selected, 0, wxALL, 1);
    m_mainSizer->Add(largest, 0, wxBOTTOM, 1);
    m_mainSizer->Add(positions, 0, wxALIGN_LEFT);
    m_mainSizer->Add(rotation, 0, wxALL, 1);
    LayoutSections();
}

InfoPanel::~InfoPanel()
{
    // The set list must not write into labels that are gone.
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetPositionLabelWindows(nullptr, nullptr);
    sets->SetSelectedCountLabelWindow(nullptr);
    sets->SetLargestStepLabelWindow(nullptr);
    sets->SetRotationLabelWindow(nullptr);
    sets->SetTempoLabelWindow(nullptr);
    sets->SetSetCountLabelWindow(nullptr);
}

myStaticText* InfoPanel::MakeLabel(const wxString& text, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
{
    return new myStaticText(this, wxID_ANY, text, pos, size, style, name);
}

void InfoPanel::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    PaintBackground(dc);
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 5, 75, false);
}
