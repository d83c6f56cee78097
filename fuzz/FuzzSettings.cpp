// The settings file "Quorvant.cfg", read as the program reads it at start.
#include "FuzzSupport.h"

#include "foundation/GlobalSettings.h"

#include <cstdlib>
#include <fstream>

// Overwrites the settings file itself with each input, then makes the settings instance anew.
QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path(GlobalSettings::GetConfigFilePath().fn_str());
    static const int made = std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str());
    (void)made;
    {
        // The enclosing block closes the stream, so the bytes are written out before the settings
        // are read.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // An instance made earlier would otherwise be handed back without reading the new file.
    GlobalSettings::DestroyInstance();
    GlobalSettings::GetInstance();
    GlobalSettings::DestroyInstance();
    return 0;
}
