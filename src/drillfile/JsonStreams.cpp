#include "drillfile/JsonStreams.h"

#include <rapidjson/error/en.h>
#include <rapidjson/istreamwrapper.h>
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>
#include <wx/stream.h>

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

} // namespace qvt::misc

// ---- WxJsonReadStream ---------------------------------------------------------------------------------

WxJsonReadStream::WxJsonReadStream(wxInputStream& in) : m_in(in), m_buffer(new char[kBufferSize])
{
    Fill();
}

void WxJsonReadStream::Fill()
{
    m_consumedBefore += m_valid;
    m_next = 0;
    m_valid = 0;
    if (m_in.Eof())
        return;
    m_in.Read(m_buffer.get(), kBufferSize);
    m_valid = m_in.LastRead();
}

WxJsonReadStream::Ch WxJsonReadStream::Take()
{
    if (m_next >= m_valid)
        return '\0';
    const Ch c = m_buffer[m_next++];
    if (m_next == m_valid && !m_in.Eof())
        Fill();
    return c;
}

std::size_t WxJsonReadStream::Tell() const
{
    const std::size_t unread = m_valid - m_next;
    const wxFileOffset position = m_in.TellI();
    if (position != wxInvalidOffset && static_cast<std::size_t>(position) >= unread)
        return static_cast<std::size_t>(position) - unread;
    // Streams that cannot tell their position (some archive entries): count what was read instead.
    return m_consumedBefore + m_next;
}

// ---- AbortableDocumentHandler -------------------------------------------------------------------------

AbortableDocumentHandler::AbortableDocumentHandler(const std::atomic<bool>* abortFlag,
                                                   rapidjson::Document* document)
    : m_abort(abortFlag), m_document(document), m_allocator(&document->GetAllocator())
{
}

bool AbortableDocumentHandler::Add(rapidjson::Value& value)
{
    if (m_open.empty()) {
        static_cast<rapidjson::Value&>(*m_document) = value.Move();
        return true;
    }
    Open& target = m_open.back();
    if (target.type == rapidjson::kObjectType) {
        if (target.pendingName.empty())
            return true; // no name pending: the value is dropped
        m_values.emplace_back(target.pendingName.c_str(), static_cast<rapidjson::SizeType>(target.pendingName.size()),
                              *m_allocator);
        m_values.emplace_back(std::move(value));
        target.pendingName.clear();
    } else {
        m_values.emplace_back(std::move(value));
    }
    return true;
}

bool AbortableDocumentHandler::Start(rapidjson::Type type)
{
    const bool root = m_open.empty();
    if (root) {
        // The document shows the root's kind from the start, as it would while a parse builds it.
        if (type == rapidjson::kObjectType)
            m_document->SetObject();
        else
            m_document->SetArray();
    }
    m_open.push_back(Open{type, m_values.size(), root, std::string()});
    return true;
}

bool AbortableDocumentHandler::End()
{
    if (m_open.empty())
        return false;
    const Open finished = std::move(m_open.back());
    m_open.pop_back();

    rapidjson::Value container(finished.type);
    const std::size_t count = m_values.size() - finished.first;
    if (finished.type == rapidjson::kArrayType) {
        container.Reserve(static_cast<rapidjson::SizeType>(count), *m_allocator);
        for (std::size_t i = finished.first; i < m_values.size(); ++i)
            container.PushBack(m_values[i], *m_allocator);
    } else {
        for (std::size_t i = finished.first; i + 1 < m_values.size(); i += 2)
            container.AddMember(m_values[i], m_values[i + 1], *m_allocator);
    }
    m_values.resize(finished.first);

    if (finished.root) {
        static_cast<rapidjson::Value&>(*m_document) = container.Move();
        return true;
    }
    return Add(container);
}

bool AbortableDocumentHandler::Null()
{
    if (Aborted())
        return false;
    rapidjson::Value value;
    return Add(value);
}

bool AbortableDocumentHandler::Bool(bool b)
{
    if (Aborted())
        return false;
    rapidjson::Value value(b);
    return Add(value);
}

bool AbortableDocumentHandler::Int(int i)
{
    if (Aborted())
        return false;
    rapidjson::Value value(i);
    return Add(value);
}

bool AbortableDocumentHandler::Uint(unsigned u)
{
    if (Aborted())
        return false;
    rapidjson::Value value(u);
    return Add(value);
}

bool AbortableDocumentHandler::Int64(int64_t i)
{
    if (Aborted())
        return false;
    rapidjson::Value value(i);
    return Add(value);
}

bool AbortableDocumentHandler::Uint64(uint64_t u)
{
    if (Aborted())
        return false;
    rapidjson::Value value(u);
    return Add(value);
}

bool AbortableDocumentHandler::Double(double d)
{
    if (Aborted())
        return false;
    rapidjson::Value value(d);
    return Add(value);
}

bool AbortableDocumentHandler::RawNumber(const Ch* text, rapidjson::SizeType length, bool copy)
{
    return String(text, length, copy);
}

bool AbortableDocumentHandler::String(const Ch* text, rapidjson::SizeType length, bool)
{
    if (Aborted())
        return false;
    rapidjson::Value value(text, length, *m_allocator);
    return Add(value);
}

bool AbortableDocumentHandler::StartObject()
{
    if (Aborted())
        return false;
    return Start(rapidjson::kObjectType);
}

bool AbortableDocumentHandler::Key(const Ch* text, rapidjson::SizeType length, bool)
{
    if (Aborted())
        return false;
    if (!m_open.empty())
        m_open.back().pendingName.assign(text, length);
    return true;
}

bool AbortableDocumentHandler::EndObject(rapidjson::SizeType)
{
    if (Aborted())
        return false;
    return End();
}

bool AbortableDocumentHandler::StartArray()
{
    if (Aborted())
        return false;
    return Start(rapidjson::kArrayType);
}

bool AbortableDocumentHandler::EndArray(rapidjson::SizeType)
{
    if (Aborted())
        return false;
    return End();
}
