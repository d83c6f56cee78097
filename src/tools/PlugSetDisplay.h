#pragma once
// The From/Until display of the tool range, embedded in a tool panel: a caption and a value label for each end,
// added to the panel's sizer. It does not watch the range: the panel calls UpdateLabels from its own
// UpdateToolDisplay with the range it works over.

#include <wx/event.h>
#include <wx/string.h>

class SetSubsetCount;
class TimeRange;
class myStaticText;
class wxSizer;
class wxWindow;

class PlugSetDisplay : public wxEvtHandler {
public:
    PlugSetDisplay() = default;
    PlugSetDisplay(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil);

    // Adds the From section, then the Until section, each when asked for; the controls are the parent's.
    void Create(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil);
    // Both value labels from the range's ends; an end whose section was not made is left alone.
    void UpdateLabels(const TimeRange& range);
    // "Set " and the set's label, with the subset's label after it when the subset is not the first.
    static wxString EndLabel(const SetSubsetCount& end);

    myStaticText* GetFromValue() const { return m_fromValue; }
    myStaticText* GetUntilValue() const { return m_untilValue; }

private:
    void prv_AddEnd(wxWindow* parent, wxSizer* sizer, const wxString& caption, myStaticText*& captionLabel,
                    myStaticText*& value);

    myStaticText* m_fromCaption = nullptr;
    myStaticText* m_untilCaption = nullptr;
    myStaticText* m_fromValue = nullptr;
    myStaticText* m_untilValue = nullptr;
};
