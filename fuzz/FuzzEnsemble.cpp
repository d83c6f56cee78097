// Ensemble files (JSON).
#include "FuzzSupport.h"

#include "performers/PerformerMetadataList.h"
#include "drillfile/JsonStreams.h"

#include <wx/wfstream.h>

// Passes each input through a scratch file to the JSON parser, then to a new performer metadata
// list.
QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.json");
    rapidjson::Document document;
    wxFFileInputStream in(wxString(path), "rb");
    // Input that fails to parse ends here, before any list is made.
    if (!qvt::misc::ParseJsonRapid(document, in))
        return 0;
    PerformerMetadataList list;
    list.ParseRapid(document);
    return 0;
}
