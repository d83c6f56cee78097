// JSON drill files ".drlx": the zip with its manifest and production document, opened as File > Open does.
#include "FuzzSupport.h"

#include "drillfile/DrillDocument.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.drlx");
    DrillDocument::GetInstance()->LoadDrlxRapid(path);
    qvt::fuzz::ResetDrill();
    return 0;
}
