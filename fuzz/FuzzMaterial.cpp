// Cal3D files as the program reads them before Cal3D sees anything: uniform materials by the program's own reader
// (XML and binary), and the figure kit's skeletons, meshes and animations by their check. Each input is tried as
// every kind.
#include "FuzzSupport.h"

#include "figures/CalFileCheck.h"
#include "figures/MaterialFile.h"

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const char* name : {"input.xrf", "input.crf"}) {
        qvt::figures::MaterialData material;
        wxString why;
        if (qvt::figures::ReadMaterialFile(qvt::fuzz::WriteInput(data, size, name), material, why))
            qvt::figures::BuildCoreMaterial(material, name);
    }
    for (const char* name : {"input.xsf", "input.xmf", "input.xaf"})
        qvt::figures::CheckCalFile(qvt::fuzz::WriteInput(data, size, name), 16);
    return 0;
}
