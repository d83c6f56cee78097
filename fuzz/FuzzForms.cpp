// Forms files ".frm".
#include "FuzzSupport.h"

#include "forms/FormPod.h"

// Writes each input to a scratch file and loads it into a new pod.
QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.frm");
    FormPod pod;
    pod.LoadFile(path);
    return 0;
}
