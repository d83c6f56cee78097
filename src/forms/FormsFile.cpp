/*
 * Loads a forms file into the caller's pod, feeds a progress dialog from the load's callback, and
 * tells the user why a refused file was not opened.
 */
#include "forms/FormsFile.h"

#include "forms/FormPod.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <memory>

namespace qvt::forms {

bool ReadFormsFile(const wxString& path, FormPod& read)
{
    std::unique_ptr<platform::ProgressReporter> progress;
    int shown = 0;
    auto tick = [&](int done, int total) {
        if (total <= kFormsShownProgress)
            return true;
        // Made on the first tick past the threshold, so a small file never creates a dialog.
        if (!progress)
            progress = platform::MakeProgress(_("Opening forms"), wxFileName(path).GetFullName(), total);
        // About a hundred updates however large the file: each repaints the dialog.
        if (done != total && done - shown < total / 100)
            return true;
        // Moves only when the dialog is updated: with 1000 forms the next update waits for 10
        // more, though the last tick passes regardless.
        shown = done;
        return progress->Update(done, wxString::Format(_("%d of %d forms read"), done, total));
    };
    wxString why;
    const FormPod::LoadResult result = read.LoadFile(std::string(path.utf8_str()), tick, &why);
    if (progress)
        progress->Close();
    // Any other failed result returns false without a message.
    if (result == FormPod::LoadResult::Refused)
        platform::GetPrompt().MessageBox(_("The forms file") + "\n" + path + "\n" + _("was not opened:") + " " + why +
                                             ".",
                                         _("Quorvant Error"), wxOK | wxICON_ERROR | wxCENTRE);
    return result == FormPod::LoadResult::Read;
}

}  // namespace qvt::forms
