// Ensemble files: saving the open drill's performers and reading an ensemble's performer records.

#include "drillfile/DrillDocument.h"

#include "drillfile/JsonStreams.h"
#include "foundation/AtomicSave.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

bool DrillDocument::SaveEnsemble(wxString path) const
{
    qvt::misc::FixPathSeparators(path);
    rapidjson::Document document;
    document.SetObject();
    document.AddMember("type", "QuorvantEnsemble", document.GetAllocator());
    PerformerListSingleton::GetInstance()->EmitEnsembleJsonRapid(document, document.GetAllocator());

    // ".json" is added unless the name ends exactly so (letter case counts); the file that only the added extension
    // names is asked about, as the save dialog asked only about the name as typed.
    if (!qvt::platform::AddExtensionAskingToReplace(path, "json", _("Save Ensemble As"),
                                                    qvt::platform::ExtensionCase::Exact))
        return false;

    const bool written = qvt::SaveStreamAtomically(
        path, [&document](wxOutputStream& out) { return qvt::misc::WriteJsonRapid(document, out, true); });
    if (!written) {
        wxLogError("DrillFrame::SaveEnsemble - cannot write '%s'; the file on disk is unchanged", path);
        qvt::platform::GetPrompt().MessageBox(_("The ensemble could not be saved to") + "\n" + path,
                                              _("Save Error"), wxOK | wxICON_ERROR);
    }
    return written;
}

std::unique_ptr<PerformerMetadataList> DrillDocument::LoadEnsemble(const wxString& path) const
{
    // A missing file is left to the reader below, which says it cannot open it.
    if (!qvt::platform::CheckFileToOpen(path, "DrillFrame::LoadEnsemble", qvt::platform::MissingFile::LeaveToReader))
        return nullptr;
    rapidjson::Document document;
    bool parsed = false;
    {
        wxLogNull quiet;
        wxFFileInputStream in(path, "rb");
        if (!in.IsOk()) {
            qvt::platform::GetPrompt().MessageBox(
                FileFailureMessage(_("Cannot open file"), path, qvt::platform::DescribeNoRegularFile(path)), "Message",
                wxOK);
            return nullptr;
        }
        parsed = qvt::misc::ParseJsonRapid(document, in);
    }
    if (!parsed) {
        wxLogError("ERROR: the JSON document is not well-formed");
        qvt::platform::GetPrompt().MessageBox(FileFailureMessage(_("Unable to parse file; invalid JSON format."), path,
                                                                 qvt::misc::DescribeJsonBreak(document)),
                                              "Message", wxOK);
        return nullptr;
    }
    // A document without the performers' array was refused with its message: it is no ensemble, not an empty one.
    auto list = std::make_unique<PerformerMetadataList>();
    if (!list->ParseRapid(document, path))
        return nullptr;
    return list;
}

std::unique_ptr<PerformerMetadataList> DrillDocument::AskForEnsemble() const
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose an ensemble file to open"), settings->GetLastDirectory(), wxString(),
        _("json Ensemble files (*.json)|*.json|All Files (*.*)|*.*"));
    if (path.empty())
        return nullptr;
    settings->SetLastDirectory(path);
    return LoadEnsemble(path);
}
