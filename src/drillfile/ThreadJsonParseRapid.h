#pragma once
// The worker thread that parses a large JSON drill off the GUI thread, while the GUI thread keeps a
// cancellable progress dialog alive. The owner creates and runs it, polls IsRunning, then joins it with
// Wait before it touches the stream, the document or the result, and deletes it: the thread never deletes
// itself. The only way to stop it early is the shared abort flag, which the handler reads at every event.

#include <rapidjson/document.h>
#include <wx/thread.h>

#include <atomic>

class wxInputStream;

class ThreadJsonParseRapid : public wxThread {
public:
    // None of the arguments is owned; all must outlive the thread's run.
    ThreadJsonParseRapid(wxInputStream* in, rapidjson::Document* document, const std::atomic<bool>* abortFlag,
                         int* result);
    ~ThreadJsonParseRapid() override;

    // The parse the thread runs, for a caller that parses on its own thread (when the thread cannot be
    // created or started): the whole stream into the document, through 65536-byte blocks and a handler
    // that stops at the abort flag. 0 when it parsed, 1 when it failed or was aborted. `error`, when given,
    // receives the reader's error code and offset (an abort shows as the termination error).
    static int Parse(wxInputStream& in, rapidjson::Document& document, const std::atomic<bool>* abortFlag,
                     rapidjson::ParseResult* error = nullptr);

protected:
    ExitCode Entry() override;
    void OnExit() override {}

private:
    wxInputStream* m_in;
    rapidjson::Document* m_document;
    const std::atomic<bool>* m_abort;
    int* m_result;
};
