// Drum-set and flag packages (zips holding XML documents, nested zips and PNG pictures), read as profiles and in
// full with their pictures kept. No figure is loaded: the reading and checking is what is fuzzed.
#include "FuzzSupport.h"

#include "figures/DrumSet.h"
#include "figures/Flag.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.pkg");
    DrumSet profile;
    profile.LoadProfile(path);
    DrumSet drumSet;
    drumSet.LoadDrumSet(path, true);
    Flag flagProfile;
    flagProfile.LoadProfile(wxFileName(path));
    Flag flag;
    flag.LoadFlag(wxFileName(path), true);
    return 0;
}
