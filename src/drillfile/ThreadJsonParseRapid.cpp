#include "drillfile/ThreadJsonParseRapid.h"

#include "drillfile/JsonStreams.h"

#include <rapidjson/reader.h>
#include <wx/stream.h>

ThreadJsonParseRapid::ThreadJsonParseRapid(wxInputStream* in, rapidjson::Document* document,
                                           const std::atomic<bool>* abortFlag, int* result,
                                           RootArrayElements* leftOut, rapidjson::Document* tail,
                                           rapidjson::ParseResult* error)
    : wxThread(wxTHREAD_JOINABLE), m_in(in), m_document(document), m_abort(abortFlag), m_result(result),
      m_leftOut(leftOut), m_tail(tail), m_error(error)
{
}

ThreadJsonParseRapid::~ThreadJsonParseRapid() = default;

int ThreadJsonParseRapid::Parse(wxInputStream& in, rapidjson::Document& document,
                                const std::atomic<bool>* abortFlag, rapidjson::ParseResult* error,
                                RootArrayElements* leftOut, rapidjson::Document* tail,
                                const std::function<void()>& onHead)
{
    // However the parse ends, whoever replays the tape learns that nothing more will come.
    struct CloseTape {
        JsonEventTape* tape;
        ~CloseTape()
        {
            if (tape)
                tape->Close();
        }
    } closeTape{leftOut ? leftOut->Tape() : nullptr};

    document.SetObject();
    if (tail)
        tail->SetNull();
    HeadHandOver handOver{tail, onHead};
    WxJsonReadStream stream(in, abortFlag);
    rapidjson::ParseResult parsed;
    DocumentBuildHandler handler(document, leftOut, tail ? &handOver : nullptr);
    // The iterative parser builds the same document as the recursive one, but its depth lives on the heap: a
    // hostile, deeply nested file cannot overflow the worker's stack.
    auto build = [&](rapidjson::Document&) {
        rapidjson::Reader reader;
        parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        return !parsed.IsError();
    };
    // The document keeps its value when the parse fails (an empty object, or the head handed over); on success it
    // takes the root, or, when its head was handed over, the tail takes the rest.
    auto taken = [](rapidjson::Document&) { return true; };
    auto failed = [](rapidjson::Document&) { return false; };
    if (!build(document)) {
        // What the parse left on the stack goes; a head handed over stays, the tail goes.
        if (handler.HandedOver()) {
            tail->Populate(failed);
            tail->SetNull();
        } else {
            document.Populate(failed);
        }
    } else if (handler.HandedOver()) {
        tail->Populate(taken);
    } else {
        document.Populate(taken);
    }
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

bool ThreadJsonParseRapid::WaitForHead(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_doneChanged.wait_for(lock, timeout, [this] { return m_done || m_headHandedOver; });
}

bool ThreadJsonParseRapid::HeadHandedOver()
{
    std::lock_guard<std::mutex> lock(m_doneMutex);
    return m_headHandedOver;
}

wxThread::ExitCode ThreadJsonParseRapid::Entry()
{
    int result = 1;
    auto onHead = [this] {
        {
            std::lock_guard<std::mutex> lock(m_doneMutex);
            m_headHandedOver = true;
        }
        m_doneChanged.notify_all();
    };
    try {
        result = Parse(*m_in, *m_document, m_abort, m_error, m_leftOut, m_tail, onHead);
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
