#pragma once
// The glue between RapidJSON and the toolkit's streams (files, memory, zip entries):
// - WxOutputStreamBuf / WxInputStreamBuf: std::streambuf over a wxOutputStream / wxInputStream, so that
//   RapidJSON's standard-stream wrappers can write to and read from them;
// - qvt::misc::WriteJsonRapid / ParseJsonRapid: a whole document to or from a toolkit stream;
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

// SAX handler that hands a reader's events to the document's own handler (used through
// rapidjson::Document::Populate), leaving out every object member whose name is empty, with all of its value.
// Given a RootArrayElements, it also leaves out that array's elements (the array stays, empty) and counts them;
// their events go onto the RootArrayElements' tape when it has one. The document is otherwise the one a document
// parse gives.
class DocumentBuildHandler {
public:
    typedef char Ch;
    using SizeType = rapidjson::SizeType;
    using Part = RootArrayElements::Part;

    explicit DocumentBuildHandler(rapidjson::Document& document, RootArrayElements* leftOut = nullptr)
        : m_document(document), m_leftOut(leftOut)
    {
    }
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
        if (m_leftOut && m_leftOut->Start(false) == Part::Element)
            return Tape([](auto& to) { return to.StartObject(); });
        if (DroppedStart())
            return true;
        m_droppedMembers.push_back(0);
        return m_document.StartObject();
    }
    bool Key(const Ch* text, SizeType length, bool copy)
    {
        if (m_leftOut && m_leftOut->Key(text, length) == Part::Element)
            return Tape([&](auto& to) { return to.Key(text, length, copy); });
        if (m_dropDepth > 0)
            return true;
        if (length == 0) {
            m_dropNext = true;
            ++m_droppedMembers.back();
            return true;
        }
        return m_document.Key(text, length, copy);
    }
    bool EndObject(SizeType memberCount)
    {
        if (m_leftOut && LeftOutEnd())
            return Tape([memberCount](auto& to) { return to.EndObject(memberCount); });
        if (m_dropDepth > 0) {
            --m_dropDepth;
            return true;
        }
        const SizeType dropped = m_droppedMembers.back();
        m_droppedMembers.pop_back();
        return m_document.EndObject(memberCount - dropped);
    }
    bool StartArray()
    {
        if (m_leftOut && m_leftOut->Start(true) == Part::Element)
            return Tape([](auto& to) { return to.StartArray(); });
        return DroppedStart() || m_document.StartArray();
    }
    bool EndArray(SizeType elementCount)
    {
        if (m_leftOut) {
            const Part part = m_leftOut->End();
            if (part == Part::Element || part == Part::ElementEnd)
                return Tape([elementCount](auto& to) { return to.EndArray(elementCount); });
            if (part == Part::ArrayEnd)
                elementCount = 0;
        }
        if (m_dropDepth > 0) {
            --m_dropDepth;
            return true;
        }
        return m_document.EndArray(elementCount);
    }

private:
    bool LeftOutEnd()
    {
        const Part part = m_leftOut->End();
        return part == Part::Element || part == Part::ElementEnd;
    }
    // A plain value: an element of the left-out array or a part of one goes onto the tape; one inside a left-out
    // container, or named "" itself, is left out; any other goes into the document.
    template <class Event>
    bool Scalar(Event event)
    {
        if (m_leftOut && m_leftOut->Scalar() != Part::Outside)
            return Tape(event);
        return Dropped() || event(m_document);
    }
    // An event of the left-out array's elements, kept when there is a tape.
    template <class Event>
    bool Tape(Event event)
    {
        JsonEventTape* tape = m_leftOut->Tape();
        return tape == nullptr || event(*tape);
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
    RootArrayElements* m_leftOut;
    // Levels of containers being left out; while above 0 every event is left out.
    std::size_t m_dropDepth = 0;
    // The next value is the value of a member named "".
    bool m_dropNext = false;
    // Per open object that is kept: how many of its members were left out.
    std::vector<SizeType> m_droppedMembers;
};
