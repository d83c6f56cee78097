#pragma once
// Collects the log lines written while it is alive, with their levels, for tests that check what was logged.

#include <wx/log.h>

#include <string>
#include <vector>

namespace qvt::test {

struct LogLine {
    wxLogLevel level;
    std::string text;
};

class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }

    // Whether a line at this level (any level when level is 0) contains the text.
    bool Contains(const std::string& text, wxLogLevel level = 0) const
    {
        for (const LogLine& line : m_lines)
            if ((level == 0 || line.level == level) && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear() { m_lines.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        m_lines.push_back({level, msg.ToStdString(wxConvUTF8)});
    }

private:
    wxLog* m_previous;
    std::vector<LogLine> m_lines;
};

} // namespace qvt::test
