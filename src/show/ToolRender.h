#pragma once
// The render tool (99, View > Render to Video): the capture range (the whole production or the playback range),
// the frame size (the 3D view's client area is resized to it, and given back when the tool closes), the viewpoint
// (as it is, the whole canvas from above, or one of two boxes of the stands), the file name and the folder; and
// "Render", which plays the range in frames of 33 ms of show time (RenderPlayback.h: the main panel in the render
// mode meanwhile) and writes them as numbered PNG pictures of the 3D view at the chosen size into the folder
// (RenderSettings.h), under a progress dialog that can be cancelled. Afterwards the program is back at its moment
// and view, not playing.

#include "setdata/TimeRange.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <map>

class QvtTextCtrl;
class mySkinRadioButton;
class myStaticText;

class ToolRender;

class ToolRenderPanel : public ToolPanel {
public:
    enum Id {
        kWholeProduction = 1000, kPlaybackRange = 1001, kCurrentFrame = 1002, k800x600 = 1004, k1280x720 = 1005,
        k1920x1080 = 1006, kViewCurrent = 1007, kWholeCanvas = 1008, kLowBox = 1010, kHighBox = 1011,
    };

    ToolRenderPanel(wxWindow* parent, ToolRender& tool);
    ~ToolRenderPanel() override;

    void UpdateToolDisplay() override;

    void SetCaptureRange(int id);
    void SetCaptureSize(int id);
    void SetViewPoint(int id);
    void SetLocation(const wxString& folder);
    // Renders the capture range; the number of frames written.
    int Render();

    const TimeRange& GetCaptureRange() const { return m_range; }
    const wxString& GetLocation() const { return m_location; }
    QvtTextCtrl* GetFileNameText() const { return m_fileName; }
    myStaticText* GetLocationLabel() const { return m_locationLabel; }

private:
    void SyncCaptureRangeFromPlayback();
    void UpdateLocationLabel();
    void OnRadio(wxCommandEvent& event);
    void OnChangeLocation(wxCommandEvent& event);
    void OnRender(wxCommandEvent& event);
    void Select(int id);

    std::map<int, mySkinRadioButton*> m_radios;
    ToolRender& m_tool;
    TimeRange m_range;
    int m_rangeChoice = kPlaybackRange;
    int m_sizeChoice = kCurrentFrame;
    wxSize m_savedCanvasSize;
    wxString m_location;
    QvtTextCtrl* m_fileName = nullptr;
    myStaticText* m_locationLabel = nullptr;
};

class ToolRender : public Tool {
public:
    ToolRender() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // Holds nothing of the drill: every refresh reads the current one.
    bool Reset(ToolResetReason) override { return true; }
    ToolRenderPanel* GetRenderPanel() const { return m_renderPanel; }

private:
    ToolRenderPanel* m_renderPanel = nullptr;
};
