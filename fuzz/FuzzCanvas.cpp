// Canvas files ".cnv", read into the field state as the canvas editor and drills do.
#include "FuzzSupport.h"

#include "field/Gui.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.cnv");
    Gui::GetInstance()->LoadField(wxString(path), nullptr);
    Gui::DestroyInstance();
    return 0;
}
