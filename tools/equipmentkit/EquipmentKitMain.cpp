// Writes the templates that the drum-set and flag editors' "New" starts from, "bitmaps/Equipment/DefaultDrumSet.drum"
// and "bitmaps/Equipment/DefaultFlag.flag", with the program's own package writers from the pictures the artwork
// generator drew into the same resource folder:
//
//     quorvant_equipmentkit <build dir>

#include "figures/DrumSet.h"
#include "figures/Flag.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

bool WriteDrumSetTemplate(const wxString& equipment)
{
    const wxString pictures = equipment + "Defaults/DefaultDrumSet/";
    DrumSet drumSet;
    drumSet.SetName("Default");
    drumSet.SetCreator("Quorvant");
    bool read = drumSet.LoadBannerFromFile(pictures + "Banner.png");
    // LoadTexture stands on the left of the &&, so the remaining drums are still tried after one
    // picture fails and every bad picture gets its chance to be reported.
    for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"})
        read = drumSet.LoadTexture(pictures + drum + ".png", drum) && read;
    // The file is written only when the banner and all four textures were read, so a half-filled
    // set never replaces an earlier template.
    return read && drumSet.SaveDrumSet(equipment + "DefaultDrumSet.drum");
}

bool WriteFlagTemplate(const wxString& equipment)
{
    const wxString pictures = equipment + "Defaults/DefaultFlag/";
    Flag flag;
    flag.SetName("Default");
    flag.SetCreator("Quorvant");
    flag.SetPoleColour(wxColour(214, 218, 226));
    // The chain stops at the first picture that fails, which also keeps SaveFlag from running.
    return flag.LoadTextureFromFile(pictures + "Texture.png") &&
           flag.LoadShapeFromFile(equipment + "FlagShapes/SlightCurve.png") &&
           flag.LoadBannerFromFile(pictures + "Banner.png") && flag.SaveFlag(wxFileName(equipment + "DefaultFlag.flag"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvant_equipmentkit <build dir>\n");
        return 2;
    }
    // Must outlive everything below that uses wxWidgets, since its destructor shuts the library
    // down.
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    // Needed before the first picture is loaded, as the PNG handler is registered here.
    wxInitAllImageHandlers();
    const wxString equipment = wxString::FromUTF8(argv[1]) + "/bitmaps/Equipment/";
    // Both results are taken before the test, so a failed drum set does not keep the flag from
    // being written.
    const bool drums = WriteDrumSetTemplate(equipment);
    const bool flag = WriteFlagTemplate(equipment);
    if (!drums || !flag) {
        std::fprintf(stderr, "quorvant_equipmentkit: the templates could not be written into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
