// Show archives (".Quorvant"): the import's unpacking into a documents folder of its own, every existing file
// replaced without a question, the folder emptied after each input. Nothing may land outside it.
#include "FuzzSupport.h"

#include "drillfile/ShowArchiveUnpacker.h"

#include <boost/filesystem.hpp>
#include <wx/defs.h>

#include <cstdlib>

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = boost::filesystem;
    const std::string path = qvt::fuzz::WriteInput(data, size, "input.Quorvant");
    const fs::path documents = fs::path(qvt::fuzz::ScratchFolder()) / "documents" / "Quorvant";
    fs::create_directories(documents);
    OverwriteQuestion question([](const wxString&) { return wxID_YESTOALL; });
    qvt::drillfile::ShowArchiveUnpacker unpacker(wxString(documents.string()), question);
    unpacker.Unpack(path);
    // Everything written lies below the documents folder.
    for (const wxString& written : unpacker.GetWritten())
        if (std::string(written.fn_str()).rfind(documents.string() + "/", 0) != 0)
            std::abort();
    boost::system::error_code ignored;
    fs::remove_all(documents, ignored);
    return 0;
}
