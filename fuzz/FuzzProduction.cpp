// Production files ".Qvt".
#include "FuzzSupport.h"

#include "setdata/ProductionInfo.h"

// Each input goes through a scratch file into a new ProductionInfo, so none carries over to the
// next.
QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.Qvt");
    ProductionInfo production;
    production.ReadFile(wxString(path));
    return 0;
}
