#pragma once
// The glue between RapidJSON and the toolkit's streams (files, memory, zip entries):
// - WxOutputStreamBuf / WxInputStreamBuf: std::streambuf over a wxOutputStream / wxInputStream, so that
//   RapidJSON's standard-stream wrappers can write to and read from them;
// - qvt::misc::WriteJsonRapid / ParseJsonRapid: a whole document to or from a toolkit stream;
// - WxJsonReadStream: a RapidJSON input stream reading a toolkit stream in 65536-byte blocks (large drills);
// - AbortableDocumentHandler: a SAX handler that builds a document and refuses every event once a shared
//   abort flag is set, which stops the parse (the parse thread's cancel).

#include <rapidjson/document.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

class wxInputStream;
class wxOutputStream;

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

} // namespace qvt::misc

// RapidJSON read-only input stream over a toolkit stream (not owned), read in blocks of 65536 bytes. Bytes of
// UTF-8 text; Peek/Take give 0 at the end of the input.
class WxJsonReadStream {
public:
    typedef char Ch;
    static constexpr std::size_t kBufferSize = 65536;

    explicit WxJsonReadStream(wxInputStream& in);
    WxJsonReadStream(const WxJsonReadStream&) = delete;
    WxJsonReadStream& operator=(const WxJsonReadStream&) = delete;

    Ch Peek() const { return m_next < m_valid ? m_buffer[m_next] : '\0'; }
    Ch Take();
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
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_valid = 0;
    std::size_t m_consumedBefore = 0; // bytes of the stream read into earlier blocks
};

// SAX handler that builds a document, refusing every event (which stops RapidJSON's reader with its
// termination error) once the abort flag is set. The document it builds is the one a document parse gives,
// except that an object member whose name is empty is left out.
class AbortableDocumentHandler {
public:
    typedef char Ch;

    AbortableDocumentHandler(const std::atomic<bool>* abortFlag, rapidjson::Document* document);
    AbortableDocumentHandler(const AbortableDocumentHandler&) = delete;
    AbortableDocumentHandler& operator=(const AbortableDocumentHandler&) = delete;

    bool Null();
    bool Bool(bool b);
    bool Int(int i);
    bool Uint(unsigned u);
    bool Int64(int64_t i);
    bool Uint64(uint64_t u);
    bool Double(double d);
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool copy);
    bool String(const Ch* text, rapidjson::SizeType length, bool copy);
    bool StartObject();
    bool Key(const Ch* text, rapidjson::SizeType length, bool copy);
    bool EndObject(rapidjson::SizeType memberCount);
    bool StartArray();
    bool EndArray(rapidjson::SizeType elementCount);

private:
    // One container under construction: its kind, where its elements begin on the value stack (an object's
    // as name and value pairs), whether it is the document itself, and its pending member name (empty: none).
    struct Open {
        rapidjson::Type type;
        std::size_t first;
        bool root;
        std::string pendingName;
    };

    bool Aborted() const { return m_abort != nullptr && m_abort->load(); }
    bool Add(rapidjson::Value& value);
    bool Start(rapidjson::Type type);
    bool End();

    const std::atomic<bool>* m_abort;
    rapidjson::Document* m_document;
    rapidjson::Document::AllocatorType* m_allocator;
    // Finished values waiting for their container to close, so that every array is allocated at its size.
    std::vector<rapidjson::Value> m_values;
    std::vector<Open> m_open;
};
