#pragma once
// The glue between RapidJSON and the toolkit's streams (files, memory, zip entries):
// - WxOutputStreamBuf / WxInputStreamBuf: std::streambuf over a wxOutputStream / wxInputStream, so that
//   RapidJSON's standard-stream wrappers can write to and read from them;
// - qvt::misc::WriteJsonRapid / ParseJsonRapid: a whole document to or from a toolkit stream, and
//   DescribeJsonBreak: where a text that did not parse breaks off, for the user;
// - WxJsonReadStream: a RapidJSON input stream reading a toolkit stream in 65536-byte blocks (large drills),
//   that reads no further block once a shared abort flag is set, which ends the parse (the parse thread's cancel);
// - DocumentBuildHandler: builds a document from a reader's events through the document's own handler, so at
//   RapidJSON's own speed, leaving out object members whose name is empty, and optionally the elements of one
//   large array of the root object (RootArrayElements);
// - qvt::misc::ReadRootArrayElements: reads those elements again (from the text, or from the events a parse put
//   on a JsonEventTape), one at a time, into memory that each reuses;
// - RecordingInputStream: keeps the bytes read through it, so that a text inflated once can be read again.

#include "drillfile/JsonEventTape.h"

#include <rapidjson/document.h>
#include <wx/stream.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>


// Output buffer over a toolkit stream (not owned). Bytes are handed to the stream in blocks of up to 65535
// bytes; a single write larger than the room left goes to the stream in one call, without copying.
class WxOutputStreamBuf : public std::streambuf {
public:
    static constexpr std::size_t kBufferSize = 65536;

    explicit WxOutputStreamBuf(wxOutputStream& out);
    ~WxOutputStreamBuf() override;
    WxOutputStreamBuf(const WxOutputStreamBuf&) = delete;
    WxOutputStreamBuf& operator=(const WxOutputStreamBuf&) = delete;

protected:
    // Writes the pending bytes with one Write; -1 (pending bytes kept) when the stream took fewer.
    int sync() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;

private:
    wxOutputStream& m_out;
    char m_buffer[kBufferSize];
};

// Input buffer over a toolkit stream (not owned). It has no block buffer of its own: block reads go straight
// to the stream, single characters come through a one-byte get area.
class WxInputStreamBuf : public std::streambuf {
public:
    explicit WxInputStreamBuf(wxInputStream& in);
    WxInputStreamBuf(const WxInputStreamBuf&) = delete;
    WxInputStreamBuf& operator=(const WxInputStreamBuf&) = delete;

protected:
    std::streamsize xsgetn(char* destination, std::streamsize n) override;
    int_type underflow() override;

private:
    wxInputStream& m_in;
    char m_byte = 0;
};

namespace qvt::misc {

// Writes the document to `out`, indented by two spaces per level when `pretty`, else with no whitespace.
// True when the whole document was written and `out` reports no error.
bool WriteJsonRapid(const rapidjson::Document& document, wxOutputStream& out, bool pretty);

// Parses the whole of `in` into the document (standard JSON, one root value). True when it parsed.
bool ParseJsonRapid(rapidjson::Document& document, wxInputStream& in);

// For the user: where a JSON text that did not parse breaks off and what the reader expected there ("It is
// damaged or cut off at byte 40: Invalid value."), the document named when it is an archive's entry; without a
// parse error (the stream failed), that it could not be read to its end.
wxString DescribeJsonBreak(const rapidjson::ParseResult& error, const wxString& entry = wxString());

enum class ElementsRead { Complete, Stopped, Failed };

// Reads `in` from where it stands to the end of the array that RootArrayElements names `name` and hands each
// of its elements, in order and one at a time, to `each` (members named "" left out, as in a document built
// by DocumentBuildHandler). Each element is built in memory that the next one reuses, and is gone once `each`
// returns. Complete when the array was read to its end; Stopped when `each` answered false; Failed when the
// text up to there is no JSON or has no such array.
ElementsRead ReadRootArrayElements(wxInputStream& in, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each);

// The same over the events of the array's elements that a parse put on `tape` (the elements alone, in order),
// which the read empties.
ElementsRead ReadRootArrayElements(JsonEventTape& tape, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each);

// The same while a parse on another thread still fills the tape: each element is handed over once it is
// published, and the read waits for more until the tape is closed, asking `keepWaiting` at each interval of the
// wait (false stops the read: Stopped). A parse that failed closes the tape after its last whole element: the
// read is then Complete, and only the parse's own result tells the failure.
ElementsRead ReadRootArrayElements(JsonEventTape& tape, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each,
                                   const std::function<bool()>& keepWaiting);

} // namespace qvt::misc

// Input over a toolkit stream (not owned) that appends every byte read through it to a text (not owned, reserved
// to the source's length when known). Its length is the source's; it cannot seek.
class RecordingInputStream : public wxFilterInputStream {
public:
    RecordingInputStream(wxInputStream& source, std::string& record);

    wxFileOffset GetLength() const override { return m_parent_i_stream->GetLength(); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    std::string& m_record;
};

// RapidJSON read-only input stream over a toolkit stream (not owned), read in blocks of 65536 bytes. Bytes of
// UTF-8 text; Peek/Take give 0 at the end of the input. Once the abort flag (when given) is set, no further block
// is read: the input ends there, and the reader stops with an error within one block.
class WxJsonReadStream {
public:
    typedef char Ch;
    static constexpr std::size_t kBufferSize = 65536;

    explicit WxJsonReadStream(wxInputStream& in, const std::atomic<bool>* abortFlag = nullptr);
    WxJsonReadStream(const WxJsonReadStream&) = delete;
    WxJsonReadStream& operator=(const WxJsonReadStream&) = delete;

    Ch Peek() const { return m_next < m_valid ? m_buffer[m_next] : '\0'; }
    Ch Take()
    {
        if (m_next >= m_valid)
            return '\0';
        const Ch c = m_buffer[m_next++];
        if (m_next == m_valid)
            Fill();
        return c;
    }
    // The offset in the stream of the next byte (used for RapidJSON's error offset).
    std::size_t Tell() const;

    // The write side of the stream concept; never called by a reader.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    void Fill();

    wxInputStream& m_in;
    const std::atomic<bool>* m_abort;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_valid = 0;
    std::size_t m_consumedBefore = 0; // bytes of the stream read into earlier blocks
    std::size_t m_startOffset = 0;    // where the stream stood when the reading began
};

// Follows a reader's events to tell which of them belong to the elements of one array: the value of the first
// member of the root object with the given name, when that value is an array. Each event is shown to it once,
// in order, before it is handled.
class RootArrayElements {
public:
    enum class Part {
        Outside,    // not in the array
        ArrayStart, // the array's own start and end
        ArrayEnd,
        Element,    // inside an element
        ElementEnd  // the last event of an element
    };

    // `tape`, when given, receives the events of the array's elements, which a document built through
    // DocumentBuildHandler leaves out.
    explicit RootArrayElements(const char* name, JsonEventTape* tape = nullptr);

    Part Key(const char* text, rapidjson::SizeType length);
    Part Scalar();
    Part Start(bool array);
    Part End();

    // Whether the array was met, and how many elements it had so far.
    bool Found() const { return m_state != State::Before; }
    std::size_t Elements() const { return m_elements; }
    const char* Name() const { return m_name; }
    JsonEventTape* Tape() const { return m_tape; }

private:
    enum class State { Before, Inside, After };

    const char* m_name;
    std::size_t m_nameLength;
    JsonEventTape* m_tape;
    State m_state = State::Before;
    // The last name read in the root object was the array's, and its value has not begun.
    bool m_armed = false;
    std::size_t m_depth = 0;
    std::size_t m_elements = 0;
};

// Where a document whose left-out array's elements are replayed while the parse goes on is handed over early:
// its head, every member of the root object up to the array (with the array, empty), is the document's own as
// soon as the array begins, and `onHead` is called; the members after the array go into `tail`, an object of
// their own, which the caller adds to the document once the parse has ended.
struct HeadHandOver {
    rapidjson::Document* tail = nullptr;
    std::function<void()> onHead;
};

// SAX handler that hands a reader's events to the document's own handler (used through
// rapidjson::Document::Populate), leaving out every object member whose name is empty, with all of its value.
// Given a RootArrayElements, it also leaves out that array's elements (the array stays, empty) and counts them;
// their events go onto the RootArrayElements' tape when it has one, published element by element. The document is
// otherwise the one a document parse gives. Given a HeadHandOver as well, it hands the document's head over when
// the array begins (see HeadHandOver): the document then holds its root already, and Populate must not take one.
class DocumentBuildHandler {
public:
    typedef char Ch;
    using SizeType = rapidjson::SizeType;
    using Part = RootArrayElements::Part;

    explicit DocumentBuildHandler(rapidjson::Document& document, RootArrayElements* leftOut = nullptr,
                                  HeadHandOver* handOver = nullptr)
        : m_document(document), m_target(&document), m_leftOut(leftOut), m_handOver(leftOut ? handOver : nullptr)
    {
    }

    // Whether the head was handed over (and the members after the array went to the tail).
    bool HandedOver() const { return m_handedOver; }
    DocumentBuildHandler(const DocumentBuildHandler&) = delete;
    DocumentBuildHandler& operator=(const DocumentBuildHandler&) = delete;

    bool Null() { return Scalar([](auto& to) { return to.Null(); }); }
    bool Bool(bool b) { return Scalar([b](auto& to) { return to.Bool(b); }); }
    bool Int(int i) { return Scalar([i](auto& to) { return to.Int(i); }); }
    bool Uint(unsigned u) { return Scalar([u](auto& to) { return to.Uint(u); }); }
    bool Int64(int64_t i) { return Scalar([i](auto& to) { return to.Int64(i); }); }
    bool Uint64(uint64_t u) { return Scalar([u](auto& to) { return to.Uint64(u); }); }
    bool Double(double d) { return Scalar([d](auto& to) { return to.Double(d); }); }
    bool RawNumber(const Ch* text, SizeType length, bool copy)
    {
        return Scalar([&](auto& to) { return to.RawNumber(text, length, copy); });
    }
    bool String(const Ch* text, SizeType length, bool copy)
    {
        return Scalar([&](auto& to) { return to.String(text, length, copy); });
    }
    bool StartObject()
    {
        if (m_leftOut) {
            const Part part = m_leftOut->Start(false);
            if (part == Part::Element)
                return Tape(part, [](auto& to) { return to.StartObject(); });
        }
        if (DroppedStart())
            return true;
        m_droppedMembers.push_back(0);
        return m_target->StartObject();
    }
    bool Key(const Ch* text, SizeType length, bool copy)
    {
        if (m_leftOut && m_leftOut->Key(text, length) == Part::Element)
            return Tape(Part::Element, [&](auto& to) { return to.Key(text, length, copy); });
        if (m_dropDepth > 0)
            return true;
        if (length == 0) {
            m_dropNext = true;
            ++m_droppedMembers.back();
            return true;
        }
        if (m_droppedMembers.size() == 1)
            ++m_rootMembers;
        return m_target->Key(text, length, copy);
    }
    bool EndObject(SizeType memberCount)
    {
        if (m_leftOut) {
            const Part part = m_leftOut->End();
            if (part == Part::Element || part == Part::ElementEnd)
                return Tape(part, [memberCount](auto& to) { return to.EndObject(memberCount); });
        }
        if (m_dropDepth > 0) {
            --m_dropDepth;
            return true;
        }
        const SizeType dropped = m_droppedMembers.back();
        m_droppedMembers.pop_back();
        // The root's end, once its head was handed over: the tail holds the members after the array.
        if (m_handedOver && m_droppedMembers.empty())
            return m_target->EndObject(m_rootMembers - m_headMembers);
        return m_target->EndObject(memberCount - dropped);
    }
    bool StartArray()
    {
        if (m_leftOut) {
            const Part part = m_leftOut->Start(true);
            if (part == Part::Element)
                return Tape(part, [](auto& to) { return to.StartArray(); });
            if (part == Part::ArrayStart && m_handOver)
                return HandOverHead();
        }
        return DroppedStart() || m_target->StartArray();
    }
    bool EndArray(SizeType elementCount)
    {
        if (m_leftOut) {
            const Part part = m_leftOut->End();
            if (part == Part::Element || part == Part::ElementEnd)
                return Tape(part, [elementCount](auto& to) { return to.EndArray(elementCount); });
            if (part == Part::ArrayEnd) {
                // A handed-over head holds the array, ended already.
                if (m_handedOver)
                    return true;
                elementCount = 0;
            }
        }
        if (m_dropDepth > 0) {
            --m_dropDepth;
            return true;
        }
        return m_target->EndArray(elementCount);
    }

private:
    // A plain value: an element of the left-out array or a part of one goes onto the tape; one inside a left-out
    // container, or named "" itself, is left out; any other goes into the document.
    template <class Event>
    bool Scalar(Event event)
    {
        if (m_leftOut) {
            const Part part = m_leftOut->Scalar();
            if (part != Part::Outside)
                return Tape(part, event);
        }
        return Dropped() || event(*m_target);
    }
    // An event of the left-out array's elements, kept when there is a tape; an element's last event publishes it.
    template <class Event>
    bool Tape(Part part, Event event)
    {
        JsonEventTape* tape = m_leftOut->Tape();
        if (tape == nullptr)
            return true;
        const bool kept = event(*tape);
        if (part == Part::ElementEnd)
            tape->Publish();
        return kept;
    }
    // The left-out array begins in the root object: the head so far is closed (the array in it, empty) and
    // taken by the document, and what follows the array goes to the tail, an object opened here.
    bool HandOverHead()
    {
        if (!m_target->StartArray() || !m_target->EndArray(0) || !m_target->EndObject(m_rootMembers))
            return false;
        auto taken = [](rapidjson::Document&) { return true; };
        m_document.Populate(taken);
        m_headMembers = m_rootMembers;
        m_handedOver = true;
        m_target = m_handOver->tail;
        if (!m_target->StartObject())
            return false;
        if (m_handOver->onHead)
            m_handOver->onHead();
        return true;
    }
    // Whether a plain value outside the left-out array is left out: inside a left-out container, or named "".
    bool Dropped()
    {
        if (m_dropDepth > 0)
            return true;
        const bool dropped = m_dropNext;
        m_dropNext = false;
        return dropped;
    }
    // Whether a container that starts here is left out (and so opens one more level to leave out).
    bool DroppedStart()
    {
        if (m_dropDepth == 0 && !m_dropNext)
            return false;
        m_dropNext = false;
        ++m_dropDepth;
        return true;
    }

    rapidjson::Document& m_document;
    // Where the events outside the left-out array go: the document, or the tail once the head was handed over.
    rapidjson::Document* m_target;
    RootArrayElements* m_leftOut;
    HeadHandOver* m_handOver;
    bool m_handedOver = false;
    // The members of the root object kept so far, and of them those in the handed-over head.
    SizeType m_rootMembers = 0;
    SizeType m_headMembers = 0;
    // Levels of containers being left out; while above 0 every event is left out.
    std::size_t m_dropDepth = 0;
    // The next value is the value of a member named "".
    bool m_dropNext = false;
    // Per open object that is kept: how many of its members were left out.
    std::vector<SizeType> m_droppedMembers;
};
