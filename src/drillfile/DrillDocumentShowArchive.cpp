// Show archives: the import of a ".Quorvant" into the content folders.

#include "drillfile/DrillDocument.h"

#include "drillfile/ShowArchiveUnpacker.h"
#include "field/Gui.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelGroup.h"
#include "foundation/Misc.h"
#include "platform/DialogOverwrite.h"
#include "platform/Prompt.h"
#include "timing/DrillMediaCtrl.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// The uniforms, flags and drum sets of the content folders listed again, so that what the archive brought can be
// chosen. A list not made yet reads its folder when it is first asked for.
void ListUnpackedEquipment()
{
    Gui* field = Gui::GetInstance();
    for (const char* figure : {"James", "Sally"})
        if (field->HasModelGroup(figure))
            field->GetModelGroup(figure)->LoadUniformProfiles();
    if (FlagSingleton::HasInstance())
        FlagSingleton::GetInstance()->LoadFlagProfiles();
    if (DrumSetSingleton::HasInstance())
        DrumSetSingleton::GetInstance()->LoadDrumSetProfiles();
}

}  // namespace

bool DrillDocument::ImportProduction(const wxString& path, bool ask)
{
    wxBusyCursor busy;
    // The music may be one of the files the archive replaces.
    DrillMediaCtrl::Unload();
    OverwriteQuestion question = OverwriteQuestion::OfShowImport();
    if (!ask)
        question.StopAsking();
    qvt::drillfile::ShowArchiveUnpacker unpacker(qvt::misc::GetQvtDocumentsDir(false), question);
    const auto result = unpacker.Unpack(path);
    ListUnpackedEquipment();

    if (!unpacker.GetRefusal().empty()) {
        const wxString heading = result == qvt::drillfile::ShowArchiveUnpacker::Result::Unpacked
                                     ? _("Not everything in the show archive could be unpacked:")
                                     : wxString::Format(_("The show archive \"%s\" could not be imported:"),
                                                        wxFileName(path).GetFullName());
        qvt::platform::GetPrompt().MessageBox(heading + "\n\n" + unpacker.GetRefusal(), _("Quorvant Error"),
                                              wxOK | wxICON_ERROR | wxCENTRE);
    }
    const wxString drill = unpacker.GetDrill();
    if (!drill.empty() && wxFileName::FileExists(drill)) {
        Load(drill, false);
        qvt::platform::GetPrompt().MessageBox(_("Congratulations! You have just imported a production!") + "\n" +
                                                  _("The drill file is saved at:") + "\n\n" + drill,
                                              _("Import Complete"), wxOK | wxICON_INFORMATION);
    }
    return result == qvt::drillfile::ShowArchiveUnpacker::Result::Unpacked;
}
