// Prop files ".prp".
#include "FuzzSupport.h"

#include "setdata/PropBase.h"

// Reads each input from a scratch file as a prop; the result and error text are dropped.
QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.prp");
    wxString error;
    PropBase::ReadFile(wxString(path), error);
    return 0;
}
