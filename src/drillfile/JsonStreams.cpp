/*
 * Connects rapidjson with the toolkit's streams for whole documents, and reads one array of the
 * root object element by element. For the latter, events from the text or from a tape go to one
 * handler, which asks a depth-counting splitter where each event belongs, builds the current
 * element in a reused pool and passes it to a callback. The callback's answer travels back as the
 * handler's result and can end the parse early.
 */
#include "drillfile/JsonStreams.h"

#include <rapidjson/error/en.h>
#include <rapidjson/istreamwrapper.h>
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>
#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>

// ---- WxOutputStreamBuf --------------------------------------------------------------------------------

WxOutputStreamBuf::WxOutputStreamBuf(wxOutputStream& out) : m_out(out)
{
    // The last byte of the buffer stays outside the put area.
    setp(m_buffer, m_buffer + kBufferSize - 1);
}

// The result of this last flush is lost here, so WriteJsonRapid flushes the stream itself and
// looks at its state beforehand.
WxOutputStreamBuf::~WxOutputStreamBuf()
{
    sync();
}

int WxOutputStreamBuf::sync()
{
    const std::ptrdiff_t pending = pptr() - pbase();
    if (pending == 0)
        return 0;
    m_out.Write(pbase(), static_cast<size_t>(pending));
    if (m_out.LastWrite() != static_cast<size_t>(pending))
        return -1;
    setp(m_buffer, m_buffer + kBufferSize - 1);
    return 0;
}

// Called when the put area is full: it is emptied first, and the new character then becomes its
// first one. An end-of-file argument asks for the flush alone, and not_eof turns it into an answer
// that does not read as failure.
WxOutputStreamBuf::int_type WxOutputStreamBuf::overflow(int_type c)
{
    if (sync() != 0)
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize WxOutputStreamBuf::xsputn(const char* data, std::streamsize n)
{
    if (n <= 0)
        return 0;
    if (epptr() - pptr() < n) {
        // What is pending must go out before the large text is written directly, or the bytes
        // would change their order.
        if (sync() != 0)
            return 0;
        m_out.Write(data, static_cast<size_t>(n));
        return static_cast<std::streamsize>(m_out.LastWrite());
    }
    std::memcpy(pptr(), data, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
}

// ---- WxInputStreamBuf ---------------------------------------------------------------------------------

WxInputStreamBuf::WxInputStreamBuf(wxInputStream& in) : m_in(in) {}

// Larger reads go straight to the toolkit stream. The get area holds one byte at most, so a single
// byte is all that can have to be delivered ahead of them.
std::streamsize WxInputStreamBuf::xsgetn(char* destination, std::streamsize n)
{
    if (n <= 0)
        return 0;
    // A byte already taken into the one-byte get area (by a peek) comes first.
    std::streamsize delivered = 0;
    if (gptr() != nullptr && gptr() < egptr()) {
        *destination++ = *gptr();
        gbump(1);
        --n;
        delivered = 1;
        if (n == 0)
            return delivered;
    }
    m_in.Read(destination, static_cast<size_t>(n));
    return delivered + static_cast<std::streamsize>(m_in.LastRead());
}

WxInputStreamBuf::int_type WxInputStreamBuf::underflow()
{
    if (gptr() != nullptr && gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_in.Eof())
        return traits_type::eof();
    // Just one byte is taken, so the toolkit stream is not read further than what was asked for.
    m_in.Read(&m_byte, 1);
    if (m_in.LastRead() != 1)
        return traits_type::eof();
    setg(&m_byte, &m_byte, &m_byte + 1);
    return traits_type::to_int_type(m_byte);
}

// ---- Whole documents ----------------------------------------------------------------------------------

namespace qvt::misc {

bool WriteJsonRapid(const rapidjson::Document& document, wxOutputStream& out, bool pretty)
{
    try {
        bool accepted = false;
        bool streamGood = false;
        {
            WxOutputStreamBuf buffer(out);
            std::ostream stream(&buffer);
            rapidjson::OStreamWrapper wrapper(stream);
            if (pretty) {
                rapidjson::PrettyWriter<rapidjson::OStreamWrapper> writer(wrapper);
                writer.SetIndent(' ', 2);
                accepted = document.Accept(writer);
            } else {
                rapidjson::Writer<rapidjson::OStreamWrapper> writer(wrapper);
                accepted = document.Accept(writer);
            }
            // Without this flush a failed write of the last buffered bytes would show only in the
            // destructor, where nothing reports it. The inner scope then ends the buffer before
            // the output stream's own state is asked.
            stream.flush();
            streamGood = stream.good();
        }
        // A value the writer refuses (NaN or infinity) leaves a truncated text behind: that is a failure
        // too, as is a short write the toolkit stream does not flag itself.
        return accepted && streamGood && out.IsOk();
    } catch (...) {
        return false;
    }
}

// After a parse error the document keeps the code and the offset, which is what DescribeJsonBreak
// puts into words. Anything but whitespace after the root value counts as an error as well.
bool ParseJsonRapid(rapidjson::Document& document, wxInputStream& in)
{
    try {
        WxInputStreamBuf buffer(in);
        std::istream stream(&buffer);
        rapidjson::IStreamWrapper wrapper(stream);
        // The iterative parser gives the same document as the recursive one but keeps its depth off the
        // call stack, so a deeply nested file cannot overflow it.
        document.ParseStream<rapidjson::kParseIterativeFlag>(wrapper);
        return !document.HasParseError();
    } catch (...) {
        return false;
    }
}

wxString DescribeJsonBreak(const rapidjson::ParseResult& error, const wxString& entry)
{
    // With no parse error in the result the reading ended for some other reason, so no position
    // can be named.
    if (!error.IsError())
        return _("It could not be read to its end.");
    const wxString why = wxString::FromUTF8(rapidjson::GetParseError_En(error.Code()));
    const auto at = static_cast<unsigned long long>(error.Offset());
    if (entry.empty())
        return wxString::Format(_("It is damaged or cut off at byte %llu: %s"), at, why);
    return wxString::Format(_("Its drill document \"%s\" is damaged or cut off at byte %llu: %s"), entry, at, why);
}

} // namespace qvt::misc

// ---- WxJsonReadStream ---------------------------------------------------------------------------------

WxJsonReadStream::WxJsonReadStream(wxInputStream& in, const std::atomic<bool>* abortFlag)
    : m_in(in), m_abort(abortFlag), m_buffer(new char[kBufferSize])
{
    // The reader asks for the offset at every number, and some streams (zip entries) work their position out
    // anew at each question: it is asked once here, and the bytes read since are counted.
    const wxFileOffset start = m_in.TellI();
    // A stream that cannot tell its position answers wxInvalidOffset; the count then starts at
    // zero.
    if (start != wxInvalidOffset && start > 0)
        m_startOffset = static_cast<std::size_t>(start);
    Fill();
}

// The old block's length is added to the count before it is reset. After a first block of 10 bytes
// and 3 bytes of the next, Tell answers the start offset plus 13. The end of the input and a
// raised abort flag look the same here: both leave an empty block.
void WxJsonReadStream::Fill()
{
    m_consumedBefore += m_valid;
    m_next = 0;
    m_valid = 0;
    if (m_in.Eof() || (m_abort != nullptr && m_abort->load(std::memory_order_relaxed)))
        return;
    m_in.Read(m_buffer.get(), kBufferSize);
    m_valid = m_in.LastRead();
}

std::size_t WxJsonReadStream::Tell() const
{
    return m_startOffset + m_consumedBefore + m_next;
}

// ---- RecordingInputStream ----------------------------------------------------------------------------

RecordingInputStream::RecordingInputStream(wxInputStream& source, std::string& record)
    : wxFilterInputStream(source), m_record(record)
{
    // The length comes from the file (a zip entry's header): beyond the bound the text grows as it is read.
    constexpr wxFileOffset kMostReserved = wxFileOffset(256) << 20;
    const wxFileOffset length = source.GetLength();
    // An unknown length is negative and reserves nothing. The record may already hold text, so the
    // reservation comes on top of its size.
    if (length > 0)
        m_record.reserve(m_record.size() + static_cast<std::size_t>(std::min(length, kMostReserved)));
}

size_t RecordingInputStream::OnSysRead(void* buffer, size_t size)
{
    m_parent_i_stream->Read(buffer, size);
    const size_t read = m_parent_i_stream->LastRead();
    // Only the bytes really delivered are recorded, so a short read leaves no stray bytes in the
    // record. The source's error state is then taken over, so that its end shows through this
    // stream too.
    m_record.append(static_cast<const char*>(buffer), read);
    m_lasterror = m_parent_i_stream->GetLastError();
    return read;
}

// ---- RootArrayElements --------------------------------------------------------------------------------

RootArrayElements::RootArrayElements(const char* name, JsonEventTape* tape)
    : m_name(name), m_nameLength(std::strlen(name)), m_tape(tape)
{
}

// Depth 1 is the inside of the root object, so a member of the same name further down does not arm
// the splitter. Every root key sets the flag anew until the array is found, and the value that
// follows uses it up.
RootArrayElements::Part RootArrayElements::Key(const char* text, rapidjson::SizeType length)
{
    if (m_state == State::Inside)
        return Part::Element;
    if (m_depth == 1 && m_state == State::Before)
        m_armed = length == m_nameLength && std::memcmp(text, m_name, length) == 0;
    return Part::Outside;
}

RootArrayElements::Part RootArrayElements::Scalar()
{
    if (m_state != State::Inside) {
        // The named member held a plain value and no array; a later root member of that name can
        // still arm the splitter.
        m_armed = false;
        return Part::Outside;
    }
    // Inside the array, depth 2 means directly in it, so the scalar is a whole element; deeper
    // down it is only a part of one.
    if (m_depth > 2)
        return Part::Element;
    ++m_elements;
    return Part::ElementEnd;
}

// The depth is raised before it is tested. In {"a":[{"x":[1]}]} with the name "a", the object is
// depth 1 and the array depth 2, which answers ArrayStart; the element's object is depth 3 and its
// inner array depth 4.
RootArrayElements::Part RootArrayElements::Start(bool array)
{
    ++m_depth;
    if (m_state == State::Inside)
        return Part::Element;
    const bool begins = m_armed && array && m_depth == 2;
    m_armed = false;
    if (!begins)
        return Part::Outside;
    m_state = State::Inside;
    return Part::ArrayStart;
}

// The depth is lowered first, so it tells what has been returned to. In the example at Start,
// closing the inner array leaves 3 (Element), closing the object leaves 2 (ElementEnd) and closing
// the outer array leaves 1 (ArrayEnd). The state After is final: a second array of the same name
// is passed over.
RootArrayElements::Part RootArrayElements::End()
{
    --m_depth;
    if (m_state != State::Inside)
        return Part::Outside;
    if (m_depth == 1) {
        m_state = State::After;
        return Part::ArrayEnd;
    }
    if (m_depth > 2)
        return Part::Element;
    ++m_elements;
    return Part::ElementEnd;
}

// ---- ReadRootArrayElements ----------------------------------------------------------------------------

namespace {

// Builds each element of the array into a document of its own and hands it over; every other event is passed
// over. Ends the parse (by answering false) once the array has ended or the receiver answers false.
class ArrayElementHandler {
public:
    typedef char Ch;
    using SizeType = rapidjson::SizeType;
    using Part = RootArrayElements::Part;
    using Each = std::function<bool(const rapidjson::Value&)>;

    // Most elements fit in the first block, which stays for the next one.
    static constexpr std::size_t kFirstBlock = 1 << 20;

    ArrayElementHandler(const char* name, const Each& each)
        : m_split(name), m_each(each), m_block(new char[kFirstBlock]), m_pool(m_block.get(), kFirstBlock),
          m_element(&m_pool), m_builder(m_element)
    {
    }

    // The splitter is asked at each event, even one that is then passed over, because its depth
    // and state depend on seeing them all. The builder call is wrapped so that it runs only when
    // Forward decides to use the event.
    bool Null() { return Forward(m_split.Scalar(), [&] { return m_builder.Null(); }); }
    bool Bool(bool b) { return Forward(m_split.Scalar(), [&] { return m_builder.Bool(b); }); }
    bool Int(int i) { return Forward(m_split.Scalar(), [&] { return m_builder.Int(i); }); }
    bool Uint(unsigned u) { return Forward(m_split.Scalar(), [&] { return m_builder.Uint(u); }); }
    bool Int64(int64_t i) { return Forward(m_split.Scalar(), [&] { return m_builder.Int64(i); }); }
    bool Uint64(uint64_t u) { return Forward(m_split.Scalar(), [&] { return m_builder.Uint64(u); }); }
    bool Double(double d) { return Forward(m_split.Scalar(), [&] { return m_builder.Double(d); }); }
    bool RawNumber(const Ch* text, SizeType length, bool copy)
    {
        return Forward(m_split.Scalar(), [&] { return m_builder.RawNumber(text, length, copy); });
    }
    bool String(const Ch* text, SizeType length, bool copy)
    {
        return Forward(m_split.Scalar(), [&] { return m_builder.String(text, length, copy); });
    }
    bool Key(const Ch* text, SizeType length, bool copy)
    {
        return Forward(m_split.Key(text, length), [&] { return m_builder.Key(text, length, copy); });
    }
    bool StartObject() { return Forward(m_split.Start(false), [&] { return m_builder.StartObject(); }); }
    bool StartArray() { return Forward(m_split.Start(true), [&] { return m_builder.StartArray(); }); }
    bool EndObject(SizeType count) { return Forward(m_split.End(), [&] { return m_builder.EndObject(count); }); }
    bool EndArray(SizeType count) { return Forward(m_split.End(), [&] { return m_builder.EndArray(count); }); }

    // The parser sees the same false answer for a finished array, a receiver that wants no more
    // and a builder that fails; these two flags tell them apart.
    bool Complete() const { return m_complete; }
    bool Stopped() const { return m_stopped; }

private:
    template <class Event>
    bool Forward(Part part, Event event)
    {
        // The closing bracket belongs to the array and not to an element, so the builder does not
        // see it. Answering false ends the parse here, and the text after the array is not
        // examined.
        if (part == Part::ArrayEnd) {
            m_complete = true;
            return false;
        }
        if (part != Part::Element && part != Part::ElementEnd)
            return true;
        // The last event of an element has to reach the builder before the element is handed over.
        if (!event())
            return false;
        return part == Part::ElementEnd ? HandOver() : true;
    }

    bool HandOver()
    {
        // The element's events are all in the document's stack: a generator with nothing left to add lets the
        // document take the one value it built as its own.
        auto built = [](rapidjson::Document&) { return true; };
        m_element.Populate(built);
        // The element lives in the pool that is cleared below, so the receiver must copy whatever
        // it wants to keep beyond this call.
        const bool more = m_each(m_element);
        // The value is dropped before the pool is cleared, so the document never refers to memory
        // given back. Clearing frees the added chunks but keeps the first block for the next
        // element.
        m_element.SetNull();
        m_pool.Clear();
        if (!more)
            m_stopped = true;
        return more;
    }

    // The order of these members matters: the pool works in the block, the document allocates from
    // the pool and the builder fills the document. Each must be built after what it uses and
    // destroyed before it. The callback is held by reference and has to outlive the handler.
    RootArrayElements m_split;
    const Each& m_each;
    std::unique_ptr<char[]> m_block;
    rapidjson::MemoryPoolAllocator<> m_pool;
    rapidjson::Document m_element;
    DocumentBuildHandler m_builder;
    bool m_complete = false;
    bool m_stopped = false;
};

} // namespace

namespace qvt::misc {

ElementsRead ReadRootArrayElements(wxInputStream& in, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each)
{
    WxJsonReadStream stream(in);
    ArrayElementHandler handler(name, each);
    rapidjson::Reader reader;
    reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // The parser's own result says nothing useful here, as ending early counts as an error to it,
    // so the handler is asked instead. Failed covers broken text as well as a missing array or a
    // member of that name that is none. Elements ahead of a break have already been handed over by
    // then.
    if (handler.Complete())
        return ElementsRead::Complete;
    return handler.Stopped() ? ElementsRead::Stopped : ElementsRead::Failed;
}

namespace {

// The tape holds the elements alone: the handler is shown the root object and the array around them.
template <class Replay>
ElementsRead ReadTapedElements(const char* name, const std::function<bool(const rapidjson::Value&)>& each,
                               Replay replay)
{
    ArrayElementHandler handler(name, each);
    // These three calls bring the splitter to the state it has just inside the array, so the taped
    // events count as elements. EndArray is sent only after a full replay, and it is what marks
    // the reading complete. Its count is not used, since the closing event does not go to the
    // builder.
    if (handler.StartObject() && handler.Key(name, static_cast<rapidjson::SizeType>(std::strlen(name)), true) &&
        handler.StartArray() && replay(handler))
        handler.EndArray(0);
    if (handler.Complete())
        return ElementsRead::Complete;
    return handler.Stopped() ? ElementsRead::Stopped : ElementsRead::Failed;
}

} // namespace

ElementsRead ReadRootArrayElements(JsonEventTape& tape, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each)
{
    const ElementsRead read = ReadTapedElements(name, each, [&](ArrayElementHandler& handler) {
        return tape.Replay(handler);
    });
    // The tape ends up empty whichever way the reading ended, ready to be filled again.
    tape.Clear();
    return read;
}

ElementsRead ReadRootArrayElements(JsonEventTape& tape, const char* name,
                                   const std::function<bool(const rapidjson::Value&)>& each,
                                   const std::function<bool()>& keepWaiting)
{
    // A refusal from keepWaiting stops the replay without the handler knowing, which would come
    // out as Failed. The flag remembers it, so that the caller gets Stopped. The tape is not
    // cleared here, since another thread may still be filling it; ReplayLive does that once the
    // tape is closed.
    bool waited = true;
    const ElementsRead read = ReadTapedElements(name, each, [&](ArrayElementHandler& handler) {
        return tape.ReplayLive(handler, [&] { return waited = keepWaiting(); });
    });
    return waited ? read : ElementsRead::Stopped;
}

} // namespace qvt::misc
