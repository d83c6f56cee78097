#pragma once
// The worker thread that parses a large JSON drill off the GUI thread, while the GUI thread keeps a
// cancellable progress dialog alive. The owner creates and runs it, waits for its end with WaitUntilDone (woken
// at once when the parse ends, or after the time it gives to keep its dialog alive), joins it with Wait before
// it touches the stream, the document or the result, and deletes it: the thread never deletes itself. The only
// way to stop it early is the shared abort flag, which the input stream reads before every block.

#include <rapidjson/document.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class RootArrayElements;
class wxInputStream;

class ThreadJsonParseRapid : public wxThread {
public:
    // None of the arguments is owned; all must outlive the thread's run. `leftOut`, when given, names an array
    // of the root object whose elements the document leaves out (see DocumentBuildHandler); `tail`, given with
    // it, makes the document's head the owner's before the parse ends (see HeadHandOver and WaitForHead).
    // `error`, when given, receives the reader's error code and offset as Parse gives them.
    ThreadJsonParseRapid(wxInputStream* in, rapidjson::Document* document, const std::atomic<bool>* abortFlag,
                         int* result, RootArrayElements* leftOut = nullptr, rapidjson::Document* tail = nullptr,
                         rapidjson::ParseResult* error = nullptr);
    ~ThreadJsonParseRapid() override;

    // The parse the thread runs, for a caller that parses on its own thread (when the thread cannot be
    // created or started): the whole stream into the document through the document's own handler, in
    // 65536-byte blocks, stopping before the next block once the abort flag is set. 0 when it parsed, 1 when
    // it failed or was aborted. `error`, when given, receives the reader's error code and offset. With `leftOut`
    // and `tail`, the members after the left-out array go into `tail` (an object; null when the root object has
    // no such array), and `onHead` is called once the document holds the members before it. The left-out
    // array's tape, when it has one, is closed when the parse ends, however it ends.
    static int Parse(wxInputStream& in, rapidjson::Document& document, const std::atomic<bool>* abortFlag,
                     rapidjson::ParseResult* error = nullptr, RootArrayElements* leftOut = nullptr,
                     rapidjson::Document* tail = nullptr, const std::function<void()>& onHead = {});

    // Waits until the parse has ended (true) or the time has passed (false). Safe to call from any thread,
    // any number of times.
    bool WaitUntilDone(std::chrono::milliseconds timeout);
    // Waits until the document's head is the owner's (see HeadHandOver) or the parse has ended (true), or the
    // time has passed (false).
    bool WaitForHead(std::chrono::milliseconds timeout);
    // Whether the head was handed over before the parse ended; known once WaitForHead has answered true.
    bool HeadHandedOver();

protected:
    ExitCode Entry() override;
    void OnExit() override {}

private:
    wxInputStream* m_in;
    rapidjson::Document* m_document;
    const std::atomic<bool>* m_abort;
    int* m_result;
    RootArrayElements* m_leftOut;
    rapidjson::Document* m_tail;
    rapidjson::ParseResult* m_error;

    std::mutex m_doneMutex;
    std::condition_variable m_doneChanged;
    bool m_done = false;
    bool m_headHandedOver = false;
};
