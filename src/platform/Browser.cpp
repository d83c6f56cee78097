/*
 * Checks an address, then passes it to the opener that was set or, without one, to the system's
 * browser.
 */
#include "platform/Browser.h"

#include "platform/HttpClient.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace qvt::platform {

namespace {

// Built at its first use, so it is ready even for a caller that runs during static initialisation.
BrowserOpener& Opener()
{
    static BrowserOpener opener;
    return opener;
}

}  // namespace

bool OpenInBrowser(const wxString& url)
{
    if (HttpClient::CheckUrl(url.ToStdString(wxConvUTF8), "http,https") != HttpClient::kUrlOk) {
        wxLogWarning("Not opened in the browser: %s is no http or https address", url);
        return false;
    }
    if (Opener())
        return Opener()(url);
    return wxLaunchDefaultBrowser(url);
}

void SetBrowserOpener(BrowserOpener opener)
{
    Opener() = std::move(opener);
}

}  // namespace qvt::platform
