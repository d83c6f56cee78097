/*
 * The start-up asks OfferLogUpload, which gathers the facts, lets DecideLogUpload turn them into a
 * step, and then asks, saves and sends through the caller's hooks. Nothing here opens a window or
 * a connection itself. The name and address of the upload are built by two functions that
 * OfferLogUpload does not call.
 */
#include "web/LogUpload.h"

#include "foundation/AdministrationSettings.h"
#include "platform/HttpClient.h"

#include <wx/log.h>

namespace qvt::web {

LogUploadStep DecideLogUpload(const LogUploadFacts& facts)
{
    if (facts.previousRunClean || facts.anotherInstance || !facts.endpointSet)
        return LogUploadStep::Nothing;
    if (facts.askToSend)
        return LogUploadStep::Ask;
    return facts.sendLogs ? LogUploadStep::Upload : LogUploadStep::Nothing;
}

LogUploadStep OfferLogUpload(AdministrationSettings& admin, bool previousRunClean, bool anotherInstance,
                             bool endpointSet, const LogUploadHooks& hooks)
{
    const LogUploadStep step = DecideLogUpload(
        {previousRunClean, anotherInstance, admin.GetAskToSendLogs(), admin.GetSendLogs(), endpointSet});
    if (previousRunClean || anotherInstance)
        return step;
    // Past the return above, the missing address is the only reason left for doing nothing
    // whatever the settings say.
    if (!endpointSet) {
        wxLogStatus("DrillFrame::OnInit - no address to send logs to is set; nothing is asked");
        return step;
    }
    if (step == LogUploadStep::Ask) {
        const LogQuestionAnswer answer = hooks.ask();
        admin.SetSendLogs(answer.send);
        admin.SetAskToSendLogs(!answer.doNotAskAgain);
        // Saved before the upload is tried, so the answer is kept even when sending cannot be
        // started.
        hooks.save();
    } else {
        wxLogStatus("User does not want to be asked if the logs should be sent or not");
    }
    // Read from the settings again, not from step: after the question they hold the new answer, so
    // a step of Ask still leads to an upload on a yes.
    if (!admin.GetSendLogs()) {
        wxLogStatus("User does not want logs to be sent");
        return step;
    }
    // The previous run's log: every start moves the logs up, so that run's is log 2 now.
    if (!hooks.upload(admin.GetPreviousRunLogFilePath()))
        wxLogError("DrillFrame::OnInit Logs could not be sent to server.");
    return step;
}

std::string LogUploadName(const wxDateTime& when)
{
    return ("QuorvantLog" + when.Format("%Y%m%d%H%M%S") + ".log").ToStdString();
}

std::string LogUploadAddress(const std::string& endpoint, const std::string& name)
{
    // https only, even on this machine: the log leaves the program with the user's paths in it.
    if (platform::HttpClient::CheckUrl(endpoint, "https") != platform::HttpClient::kUrlOk)
        return std::string();
    // An endpoint ending in "/log" gets "?name=...", one ending in "/log?k=1" gets "&name=...".
    const char joiner = endpoint.find('?') == std::string::npos ? '?' : '&';
    return endpoint + joiner + "name=" + platform::HttpClient::EscapeQueryValue(name);
}

}  // namespace qvt::web
