// TGA images (prop faces and textures).
#include "FuzzSupport.h"

#include "foundation/TgaImage.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.tga");
    TgaImage image;
    image.Load(path);
    return 0;
}
