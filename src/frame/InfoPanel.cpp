#include "frame/InfoPanel.h"

#include "foundation/ResourcePaths.h"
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
        m_background.LoadFile(qvt::ResourcePaths::GetPath("bitmaps/Interface/TimePanelBKG.bmp"), wxBITMAP_TYPE_BMP);
    }
    const long noResize = wxTRANSPARENT_WINDOW | wxST_NO_AUTORESIZE;
    myStaticText* horizontal = MakeLabel(wxGetTranslation("Horz Position") + "          ", wxDefaultPosition,
                                         wxDefaultSize, noResize, "staticText");
    myStaticText* vertical = MakeLabel(wxGetTranslation("Vert Position") + "          ", wxDefaultPosition,
                                       wxDefaultSize, noResize, "staticText");
    m_labels[qvt::InfoLabel::HorizontalPosition] = horizontal;
    m_labels[qvt::InfoLabel::VerticalPosition] = vertical;
    auto* positions = new wxBoxSizer(wxVERTICAL);
    for (myStaticText* position : {horizontal, vertical}) {
        // No least width, so that the sizer gives them the panel's (their texts wrap to it); the height of their
        // lines.
        position->SetMinSize(wxSize(0, wxDefaultCoord));
        positions->Add(position, 0, wxEXPAND);
    }

    myStaticText* selected = MakeLabel(wxGetTranslation("# Selected: "), wxDefaultPosition, wxDefaultSize,
                                       wxTRANSPARENT_WINDOW, "staticText");
    m_labels[qvt::InfoLabel::SelectedCount] = selected;
    myStaticText* largest = MakeLabel(wxGetTranslation("Largest Step: "), wxDefaultPosition, wxDefaultSize,
                                      wxTRANSPARENT_WINDOW, "staticText");
    m_labels[qvt::InfoLabel::LargestStep] = largest;
    myStaticText* rotation = MakeLabel(wxGetTranslation("Angle: 0"), wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_RIGHT, wxGetTranslation("rotateAndExpandTxt"));
    m_labels[qvt::InfoLabel::Rotation] = rotation;

    myStaticText* tempo = MakeLabel("00:00:00     " + wxGetTranslation("Tempo:") + "0", wxPoint(9, 77),
                                    wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, wxGetTranslation("tempoTxt"));
    MakeWhiteAndBold(tempo);
    m_labels[qvt::InfoLabel::Tempo] = tempo;
    myStaticText* setCount =
        MakeLabel(wxGetTranslation("Set:") + " 1           " + wxGetTranslation("Count:") + " 0", wxPoint(9, 92),
                  wxSize(100, 32), wxALIGN_CENTRE_HORIZONTAL, wxGetTranslation("setTxt"));
    MakeWhiteAndBold(setCount);
    m_labels[qvt::InfoLabel::SetCount] = setCount;

    m_mainSizer->Add(selected, 0, wxALL, 1);
    m_mainSizer->Add(largest, 0, wxBOTTOM, 1);
    // The positions span the panel: a text wider than their first one ("0.25 Out 50 St.L") would be cut.
    m_mainSizer->Add(positions, 0, wxEXPAND);
    m_mainSizer->Add(rotation, 0, wxALL, 1);
    LayoutSections();
}

InfoPanel::~InfoPanel() = default;

void InfoPanel::SetInfoLabel(qvt::InfoLabel label, const wxString& text)
{
    const auto found = m_labels.find(label);
    if (found == m_labels.end() || found->second->GetLabel() == text)
        return;
    myStaticText* shown = found->second;
    shown->SetLabel(text);
    // A label keeps the size the sizer gave it: one that now needs more room ("# Selected: " and its count) is
    // laid out again, or its text would be cut. The positions, which change with every move of the pointer, keep
    // the panel's width and wrap to it: only a text that needs another number of lines lays the panel out.
    const wxSize best = shown->GetBestSize();
    const wxSize now = shown->GetSize();
    if (shown->HasFlag(wxST_NO_AUTORESIZE) ? best.y != now.y : (best.x > now.x || best.y > now.y))
        Layout();
}

myStaticText* InfoPanel::GetInfoLabelWindow(qvt::InfoLabel label) const
{
    const auto found = m_labels.find(label);
    return found == m_labels.end() ? nullptr : found->second;
}

bool InfoPanel::Layout()
{
    const bool result = ToolPanel::Layout();
    if (FitPositions())
        ToolPanel::Layout();
    return result;
}

bool InfoPanel::FitPositions()
{
    bool changed = false;
    for (qvt::InfoLabel position : {qvt::InfoLabel::HorizontalPosition, qvt::InfoLabel::VerticalPosition}) {
        myStaticText* label = GetInfoLabelWindow(position);
        if (!label)
            continue;
        label->SetWrapWidth(label->GetSize().x);
        changed = changed || label->GetBestSize().y != label->GetSize().y;
    }
    return changed;
}

wxString InfoPanel::GetInfoLabel(qvt::InfoLabel label) const
{
    const auto found = m_labels.find(label);
    return found == m_labels.end() ? wxString() : found->second->GetLabel();
}

myStaticText* InfoPanel::MakeLabel(const wxString& text, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
{
    return new myStaticText(this, wxID_ANY, text, pos, size, style, name);
}

void InfoPanel::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    DrawBackground(dc);
}

void InfoPanel::DrawBackground(wxDC& dc)
{
    PaintBackground(dc);
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 5, 75, false);
}
