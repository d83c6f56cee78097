#include "drillfile/ThreadJsonParseRapid.h"

#include "drillfile/JsonStreams.h"

#include <rapidjson/reader.h>
#include <wx/stream.h>

ThreadJsonParseRapid::ThreadJsonParseRapid(wxInputStream* in, rapidjson::Document* document,
                                           const std::atomic<bool>* abortFlag, int* result,
                                           RootArrayElements* leftOut)
    : wxThread(wxTHREAD_JOINABLE), m_in(in), m_document(document), m_abort(abortFlag), m_result(result),
      m_leftOut(leftOut)
{
}

ThreadJsonParseRapid::~ThreadJsonParseRapid() = default;

int ThreadJsonParseRapid::Parse(wxInputStream& in, rapidjson::Document& document,
                                const std::atomic<bool>* abortFlag, rapidjson::ParseResult* error,
                                RootArrayElements* leftOut)
{
    document.SetObject();
    WxJsonReadStream stream(in, abortFlag);
    rapidjson::ParseResult parsed;
    // The document keeps its value when the parse fails (an empty object); on success it takes the root.
    auto build = [&](rapidjson::Document& target) {
        DocumentBuildHandler handler(target, leftOut);
        rapidjson::Reader reader;
        // The iterative parser builds the same document as the recursive one, but its depth lives on the heap:
        // a hostile, deeply nested file cannot overflow the worker's stack.
        parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        return !parsed.IsError();
    };
    document.Populate(build);
    if (error != nullptr)
        *error = parsed;
    const bool aborted = abortFlag != nullptr && abortFlag->load();
    return (parsed.IsError() || aborted) ? 1 : 0;
}

bool ThreadJsonParseRapid::WaitUntilDone(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_doneChanged.wait_for(lock, timeout, [this] { return m_done; });
}

wxThread::ExitCode ThreadJsonParseRapid::Entry()
{
    int result = 1;
    try {
        result = Parse(*m_in, *m_document, m_abort, nullptr, m_leftOut);
    } catch (...) {
        // Nothing escapes to the owner: an exception (out of memory) is a failed parse.
        result = 1;
    }
    if (m_result != nullptr)
        *m_result = result;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        m_done = true;
    }
    m_doneChanged.notify_all();
    return nullptr;
}
