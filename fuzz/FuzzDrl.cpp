// Archive drill files ".drl": the whole open as File > Open runs it (the archive, the production file it names,
// grid, field and timeline), and the reading of the production segment alone.
#include "FuzzSupport.h"

#include "drillfile/DrillDocument.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.drl");
    DrillDocument* document = DrillDocument::GetInstance();
    ProductionSegment segment;
    document->LoadProduction(path, segment);
    document->Load(path, true);
    qvt::fuzz::ResetDrill();
    return 0;
}
