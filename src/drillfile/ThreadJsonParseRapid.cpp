#include "drillfile/ThreadJsonParseRapid.h"

#include "drillfile/JsonStreams.h"

#include <rapidjson/reader.h>
#include <wx/stream.h>

ThreadJsonParseRapid::ThreadJsonParseRapid(wxInputStream* in, rapidjson::Document* document,
                                           const std::atomic<bool>* abortFlag, int* result)
    : wxThread(wxTHREAD_JOINABLE), m_in(in), m_document(document), m_abort(abortFlag), m_result(result)
{
}

ThreadJsonParseRapid::~ThreadJsonParseRapid() = default;

int ThreadJsonParseRapid::Parse(wxInputStream& in, rapidjson::Document& document,
                                const std::atomic<bool>* abortFlag, rapidjson::ParseResult* error)
{
    document.SetObject();
    AbortableDocumentHandler handler(abortFlag, &document);
    WxJsonReadStream stream(in);
    rapidjson::Reader reader(nullptr, 256);
    // The iterative parser builds the same document as the recursive one, but its depth lives on the heap:
    // a hostile, deeply nested file cannot overflow the worker's stack.
    const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    if (error != nullptr)
        *error = parsed;
    const bool aborted = abortFlag != nullptr && abortFlag->load();
    return (parsed.IsError() || aborted) ? 1 : 0;
}

wxThread::ExitCode ThreadJsonParseRapid::Entry()
{
    int result = 1;
    try {
        result = Parse(*m_in, *m_document, m_abort);
    } catch (...) {
        // Nothing escapes to the owner: an exception (out of memory) is a failed parse.
        result = 1;
    }
    if (m_result != nullptr)
        *m_result = result;
    return nullptr;
}
