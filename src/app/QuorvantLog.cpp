#include "app/QuorvantLog.h"

#include "foundation/ProductInfo.h"

#include <wx/datetime.h>
#include <wx/stdstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <sys/utsname.h>

#include <memory>

namespace {

// The time stamp as the format gives it, with nothing after it: the toolkit's own adds ": ".
class StampFormatter : public wxLogFormatter {
protected:
    wxString FormatTimeMS(wxLongLong_t msec) const override
    {
        const wxString format = wxLog::GetTimestamp();
        return format.empty() ? wxString() : wxDateTime(wxLongLong(msec)).Format(format);
    }
    wxString FormatTime(time_t t) const override
    {
        const wxString format = wxLog::GetTimestamp();
        return format.empty() ? wxString() : wxDateTime(t).Format(format);
    }
};

}  // namespace

QuorvantLog::QuorvantLog(std::ostream* stream) : wxLogStream(stream)
{
    // The log takes the new formatter and hands back the one it held.
    std::unique_ptr<wxLogFormatter> previous(SetFormatter(new StampFormatter()));
}

void QuorvantLog::DoLogTextAtLevel(wxLogLevel, const wxString& message)
{
    DoLogText(message);
}

namespace qvt::app {

const char* const kLogTimestampFormat = "[%Y-%m-%d %H:%M:%S] ";

RunLogFile::RunLogFile() = default;
RunLogFile::~RunLogFile() = default;

void RunLogFile::Open(const wxString& path)
{
    m_stream.reset();
    m_path = path;
    wxLogNull quiet;  // a file that cannot be opened is reported by InitLogging
    m_file = std::make_unique<wxFileOutputStream>(path);
    m_stream = std::make_unique<wxStdOutputStream>(*m_file);
}

bool RunLogFile::IsFileOk() const
{
    return m_file && m_file->IsOk();
}

bool RunLogFile::IsStreamOk() const
{
    return m_stream && !m_stream->fail();
}

std::ostream& RunLogFile::Stream()
{
    return *m_stream;
}

namespace {

// The system's name, release and machine, as "uname -s -r -m" prints them. The toolkit's own description runs that
// command, which forks the whole program at every start.
wxString OsDescription()
{
    utsname name{};
    if (uname(&name) != 0)
        return wxGetOsDescription();
    return wxString::Format("%s %s %s", name.sysname, name.release, name.machine);
}

void WriteHeader(const wxString& versionText)
{
    wxLogStatus("%s by %s", kProductFullName, kMakerName);
    wxLogStatus("%s", kMakerWebSite);
    wxLogStatus("%s", kMakerContact);
    wxLogStatus("Starting Quorvant Logging...");
    wxLogStatus("Date is %s", wxDateTime::Now().Format("%c"));
    wxLogStatus("Quorvant Version: %s", versionText);
    wxLogStatus("on computer running %s", OsDescription());
    wxLogWarning("Quorvant Warning Test.");
    wxLogError("Quorvant Error Test.");
    wxLogDebug("Quorvant Log Debug Test.");
    wxLogStatus("Quorvant Log Status Test.");
}

}  // namespace

bool InitLogging(RunLogFile& file, const wxString& versionText)
{
    if (!file.IsFileOk()) {
        wxLogWarning("creating log outputfile stream failed.");
        return false;
    }
    if (!file.IsStreamOk()) {
        wxLogWarning("creating log output stream failed.");
        return false;
    }
    wxLog* previous = wxLog::SetActiveTarget(new QuorvantLog(&file.Stream()));
    if (previous)
        previous->Flush();  // left alone otherwise: whoever installed it owns it
    wxLog::SetTimestamp(kLogTimestampFormat);
    wxLog::SetRepetitionCounting(true);
    WriteHeader(versionText);
    return true;
}

}  // namespace qvt::app
