#pragma once
// The log of a run that did not end through the main frame's orderly close may go to the program's developers.
// At start-up, after such a run, the user is asked (unless told not to ask), and the previous run's log, log 2
// after this run's rotation, is sent when allowed. The log is sent as the body of an https POST (certificates
// checked) to the address of the setting "LOG_UPLOAD_URL"; no login, password or address is built in, and while
// the setting is unset nothing is asked or sent. The transfer runs on the web service's worker thread with
// time-outs (WebService::SendLogToServer); its outcome is written to the program log only.

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <string>

class AdministrationSettings;

namespace qvt::web {

// What the start-up does about the previous run's log.
enum class LogUploadStep { Nothing, Ask, Upload };

struct LogUploadFacts {
    bool previousRunClean = true;
    bool anotherInstance = false;
    bool askToSend = true;   // "Ask To Send Logs"
    bool sendLogs = false;   // "Send Logs"
    bool endpointSet = false;
};

// After a clean run, while another instance runs, or without an address: nothing. Else the question when asking
// is on, the upload when only sending is on, nothing when neither.
LogUploadStep DecideLogUpload(const LogUploadFacts& facts);

// How the question was answered.
struct LogQuestionAnswer {
    bool send = false;
    bool doNotAskAgain = true;  // the box as it was shown when the dialog closed
};

struct LogUploadHooks {
    std::function<LogQuestionAnswer()> ask;
    // Writes the settings to disk.
    std::function<void()> save;
    // Starts sending the file; false when it could not be started.
    std::function<bool(const wxString& path)> upload;
};

// The start-up's whole handling of the previous run's log: decides, asks (the answer sets "Send Logs", the box
// "Ask To Send Logs", then the settings are saved) and sends the previous run's log when allowed. Answers the
// step decided.
LogUploadStep OfferLogUpload(AdministrationSettings& admin, bool previousRunClean, bool anotherInstance,
                             bool endpointSet, const LogUploadHooks& hooks);

// The name the log is sent under: "QuorvantLog" and the local time as "%Y%m%d%H%M%S", then ".log".
std::string LogUploadName(const wxDateTime& when);
// The upload's address: the setting's https address with the name as the query value "name" (escaped); empty
// when the setting is no https address.
std::string LogUploadAddress(const std::string& endpoint, const std::string& name);

}  // namespace qvt::web
