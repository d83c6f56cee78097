#pragma once
// The folder of the program's own read-only files: "bitmaps" (interface, tools, markers, skyboxes, field
// textures), "data" (figure, prop and venue models, the equipment list), "Fonts" and "Translations". Every
// run-time read of those files goes through here, so the program finds them wherever it runs from.
//
// The folder is looked for once per run, in this order:
//   1. the folder named by the environment variable QUORVANT_RESOURCES, taken as it is (tests point it at a
//      folder of their own, or at an empty one to see what a missing file does);
//   2. the program's own folder, when it holds "bitmaps";
//   3. the folder above the program's (the build tree, where the program sits in bin/ and the tests in tests/);
//   4. "share/quorvant" beside the program's folder (an installation moved as a whole);
//   5. "share/quorvant" under the prefix the build was configured to install into.
// When none of them holds "bitmaps" the program's own folder stands, and every read reports its missing file.

#include <wx/string.h>

#include <vector>

namespace qvt {

class ResourcePaths {
public:
    static constexpr const char* kEnvironmentVariable = "QUORVANT_RESOURCES";

    // The resource folder, without a trailing separator unless asked for.
    static wxString GetDir(bool withSeparator = false);
    // A resource file given relative to the resource folder with '/' separators ("bitmaps/Dots/Dot_3.png").
    static wxString GetPath(const wxString& relative);
    // Forgets the folder found, so that the next call looks again (tests that change the environment).
    static void Reset();

    // The folders of steps 2 to 5 for a program at executablePath, in order.
    static std::vector<wxString> GetInstalledCandidates(const wxString& executablePath);
    // The first candidate that holds a "bitmaps" folder; empty when none does.
    static wxString FindFirstWithBitmaps(const std::vector<wxString>& candidates);
};

} // namespace qvt
