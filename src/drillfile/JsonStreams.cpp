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

WxJsonReadStream::WxJsonReadStream(wxInputStream& in, const std::atomic<bool>* abortFlag)
    : m_in(in), m_abort(abortFlag), m_buffer(new char[kBufferSize])
{
    Fill();
}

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
    const std::size_t unread = m_valid - m_next;
    const wxFileOffset position = m_in.TellI();
    if (position != wxInvalidOffset && static_cast<std::size_t>(position) >= unread)
        return static_cast<std::size_t>(position) - unread;
    // Streams that cannot tell their position (some archive entries): count what was read instead.
    return m_consumedBefore + m_next;
}
