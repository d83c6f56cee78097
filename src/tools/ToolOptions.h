#pragma once
// The options tool (860): the program's general preferences in one section "General": whether the timeline
// scrolls along during playback, whether the log of a run that did not end cleanly is sent and whether the user is
// asked first, and the operative status. Each change is written into the settings and saved at once, except the
// clearing of the operative status, which reaches the file with the next save. Switching the operative status on
// asks for its password in a hidden field; the password is checked against a hash (OperativePassword.h).

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

class AdministrationSettings;
class mySkinCheckBox;
class myStaticText;

namespace qvt::tools {

enum class OperativeChange { Cleared, Enabled, Refused, Cancelled };

// The operative status switched on (asking for the password) or off; the settings are not saved here.
OperativeChange ChangeOperativeStatus(bool on);

}  // namespace qvt::tools

class ToolOpPanel : public ToolPanel {
public:
    explicit ToolOpPanel(wxWindow* parent);
    ~ToolOpPanel() override;
    void UpdateToolDisplay() override;

    mySkinCheckBox* GetAutoScrollBox() const { return m_autoScroll; }
    mySkinCheckBox* GetSendLogsBox() const { return m_sendLogs; }
    mySkinCheckBox* GetAskToSendLogsBox() const { return m_askToSendLogs; }
    mySkinCheckBox* GetOperateBox() const { return m_operate; }

private:
    void OnCheckBoxAutoScroll(wxCommandEvent& event);
    void OnCheckBoxSendLogs(wxCommandEvent& event);
    void OnCheckBoxAskToSendLogs(wxCommandEvent& event);
    void OnCheckBoxOperate(wxCommandEvent& event);
    // The panel shows the settings again, and they are saved.
    void prv_ShowAndSave();

    // Fetched at each use: the settings may be made again (read back from their file) while the panel lives.
    static AdministrationSettings& Admin();
    myStaticText* m_labels[3] = {};
    mySkinCheckBox* m_autoScroll = nullptr;
    mySkinCheckBox* m_sendLogs = nullptr;
    mySkinCheckBox* m_askToSendLogs = nullptr;
    mySkinCheckBox* m_operate = nullptr;
};

class ToolOptions : public Tool {
public:
    ToolOptions() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // It shows settings, nothing of the drill.
    bool Reset(ToolResetReason) override { return true; }
};
