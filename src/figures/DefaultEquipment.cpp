/*
 * Makes sure the two default equipment packages stand in the user's folders, building each from
 * resource pictures when it is needed. Each installer first asks whether the package there can
 * stay, a check that also moves an unreadable file out of the way. Only when every picture has
 * loaded is the new package saved, so a missing picture writes nothing.
 */
#include "figures/DefaultEquipment.h"

#include "figures/DrumSet.h"
#include "figures/DrumSetSingleton.h"
#include "figures/Flag.h"
#include "figures/FlagSingleton.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/ZipPackage.h"
#include "platform/FileRefusals.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace qvt::figures {

namespace {

const char kDefaultEquipmentCreator[] = "Quorvant";

// A default package already in the user's folder is kept when it reads whole. One that does not (cut short by a
// full disk, damaged) would leave every performer without its equipment: it is put aside as "<file>.damaged",
// the user is told, and the default is written anew.
bool KeepsInstalledPackage(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    std::vector<ZipPackageEntry> entries;
    wxString refusal;
    // Only the verdict and the refusal text are used; the entries read are thrown away.
    if (ReadZipPackageFile(path, entries, refusal))
        return true;
    const wxString aside = path + ".damaged";
    // The last argument lets the rename overwrite an earlier ".damaged" file, so only the latest
    // damaged copy is kept.
    if (!wxRenameFile(path, aside, true)) {
        platform::TellRefusedFile(path, refusal + " " + _("It could not be replaced."));
        // True here means "leave it alone", not "it is sound": the file could not be moved, so the
        // caller must not write over it.
        return true;
    }
    platform::TellRefusedFile(path, refusal + " " +
                                        wxString::Format(_("It was kept as \"%s\" and the default written anew."),
                                                         wxFileName(aside).GetFullName()));
    return false;
}

wxString DefaultPicture(const wxString& folder, const wxString& file)
{
    return ResourcePaths::GetPath("bitmaps/Equipment/Defaults/" + folder + "/" + file);
}

bool InstallDefaultDrumSet()
{
    const wxString name = DrumSetSingleton::kDefaultName;
    if (KeepsInstalledPackage(misc::GetDrumsDir(true) + name + ".drum"))
        return true;
    DrumSet drumSet;
    drumSet.SetName(name);
    drumSet.SetCreator(kDefaultEquipmentCreator);
    bool pictures = drumSet.LoadBannerFromFile(DefaultPicture(name, "Banner.png"));
    // The load stands left of && so that every drum is still tried after one has failed.
    for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"})
        pictures = drumSet.LoadTexture(DefaultPicture(name, wxString(drum) + ".png"), drum) && pictures;
    if (!pictures) {
        wxLogError("The default drum set's pictures are missing from the resource folder.");
        return false;
    }
    return drumSet.SaveDrumSetToDrumsFolder();
}

bool InstallDefaultFlag()
{
    const wxString name = FlagSingleton::kDefaultName;
    if (KeepsInstalledPackage(misc::GetFlagsDir(true) + name + ".flag"))
        return true;
    Flag flag;
    flag.SetName(name);
    flag.SetCreator(kDefaultEquipmentCreator);
    flag.SetPoleColour(wxColour(214, 218, 226));
    // Unlike the drums, these loads stop at the first failure.
    if (!flag.LoadTextureFromFile(DefaultPicture(name, "Texture.png")) || !flag.LoadShapeFromFile(DefaultPicture(name, "Shape.png")) ||
        !flag.LoadBannerFromFile(DefaultPicture(name, "Banner.png"))) {
        wxLogError("The default flag's pictures are missing from the resource folder.");
        return false;
    }
    return flag.SaveFlagToFlagsFolder();
}

}  // namespace

bool InstallDefaultEquipment()
{
    // Both results are taken before they are combined, so a failed drum set does not keep the flag
    // from being installed.
    const bool drums = InstallDefaultDrumSet();
    const bool flag = InstallDefaultFlag();
    return drums && flag;
}

}  // namespace qvt::figures
