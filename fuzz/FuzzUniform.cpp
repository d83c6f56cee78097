// A uniform file and a uniform package as a user receives them: the file through both readers of the figures
// (the profile, and the full load into a figure without models), the package through the import, unpacked into
// a scratch documents folder that is emptied after each input.
#include "FuzzSupport.h"

#include "figures/ModelGroup.h"
#include "figures/UniformPackage.h"

#include <boost/filesystem.hpp>

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ModelGroup figure("James");
    const wxString file = qvt::fuzz::WriteInput(data, size, "input.uni");
    figure.LoadUniformProfile(file);
    figure.LoadUniform(file);

    const std::string root = qvt::fuzz::ScratchFolder() + "/documents";
    boost::filesystem::create_directories(root);
    qvt::figures::UniformImportPrompts prompts;
    prompts.askOverwrite = [](const wxString&) { return qvt::figures::OverwriteAnswer::Yes; };
    qvt::figures::ImportUniformPackage(qvt::fuzz::WriteInput(data, size, "input.uniform"), root, prompts);
    boost::system::error_code ignored;
    boost::filesystem::remove_all(root, ignored);
    return 0;
}
