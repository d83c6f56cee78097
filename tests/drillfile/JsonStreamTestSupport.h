#pragma once
// Toolkit streams with faults, for the JSON stream tests: an input stream that hands out at most a few
// bytes per read and cannot tell its position, and an output stream that takes only so many bytes.

#include <wx/stream.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>

namespace qvt::test {

// Reads `text` at most `chunk` bytes per read, like a pipe or an archive entry, and cannot tell its position.
// `onRead`, when set, runs before each read with the number of bytes delivered so far.
class ChunkyInputStream : public wxInputStream {
public:
    ChunkyInputStream(std::string text, size_t chunk) : m_text(std::move(text)), m_chunk(chunk) {}

    size_t Delivered() const { return m_position; }
    std::function<void(size_t)> onRead;

    // Nothing more is ready at once, so that a read hands out one chunk instead of filling the whole request.
    bool CanRead() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (onRead)
            onRead(m_position);
        const size_t n = std::min({size, m_chunk, m_text.size() - m_position});
        std::memcpy(buffer, m_text.data() + m_position, n);
        m_position += n;
        if (n == 0 && size > 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string m_text;
    size_t m_chunk;
    size_t m_position = 0;
};

// Takes at most `capacity` bytes in all; a write beyond that is short, and the stream does not flag it
// unless `flagError` (a short write some streams leave unreported).
class ShortOutputStream : public wxOutputStream {
public:
    ShortOutputStream(size_t capacity, bool flagError) : m_capacity(capacity), m_flagError(flagError) {}

    const std::string& Text() const { return m_text; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_capacity - m_text.size());
        m_text.append(static_cast<const char*>(buffer), n);
        if (n < size && m_flagError)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    std::string m_text;
    size_t m_capacity;
    bool m_flagError;
};

} // namespace qvt::test
