// Model configuration files and ".raw" texture maps (uniform and equipment materials name them).
#include "FuzzSupport.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/ModelConfiguration.h"

#include <sstream>

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    qvt::figures::ModelConfiguration::Parse(in);
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.raw");
    qvt::figures::CalCoreModelLoader::RawImage image;
    qvt::figures::CalCoreModelLoader::ReadRawTexture(path, image);
    return 0;
}
