#pragma once
// The program log: one file per run, "QuorvantLog_1.log" in the product's documents folder, the older logs
// moved up to 4 before it is opened (AdministrationSettings::GetLogFilePath). Every line goes through the
// toolkit's log with the time stamp "[%Y-%m-%d %H:%M:%S] " and the toolkit's "Error: " / "Warning: " prefixes.

#include <wx/log.h>
#include <wx/string.h>

#include <memory>
#include <ostream>

class wxFileOutputStream;
class wxStdOutputStream;

// The log target of the program: the toolkit's stream target, except that debug and trace lines go to the file
// like every other line that passed the level filter (the toolkit's own target sends them to the debugger).
class QuorvantLog : public wxLogStream {
public:
    explicit QuorvantLog(std::ostream* stream);

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override;
};

namespace qvt::app {

extern const char* const kLogTimestampFormat;  // "[%Y-%m-%d %H:%M:%S] "

// The file of one run's log and the standard stream over it. Opening creates the file or empties it.
class RunLogFile {
public:
    RunLogFile();
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    void Open(const wxString& path);
    bool IsFileOk() const;
    bool IsStreamOk() const;
    std::ostream& Stream();
    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
    std::unique_ptr<wxFileOutputStream> m_file;
    std::unique_ptr<wxStdOutputStream> m_stream;
};

// Installs a QuorvantLog on the file as the active target, sets the time stamp and repetition counting, and
// writes the header. False, after a warning to the target already active, when the file or its stream is not
// usable; the program then runs on without a log file.
bool InitLogging(RunLogFile& file, const wxString& versionText);

}  // namespace qvt::app
