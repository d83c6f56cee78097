/*
 * Puts a structural check between a GIF stream and the wxWidgets decoder. ReadGifBytes drains the
 * stream into memory, GifRefusal judges the size and then lets GifWalk step through the blocks,
 * and an empty string from it means accepted. LoadFile logs a refusal and fails, or hands the same
 * bytes to the base handler; DoGetImageCount takes the same path but answers 0 without logging.
 * InstallImageHandlers must have run for wxImage to use any of this.
 */
#include "foundation/CheckedGifHandler.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qvt {

namespace {

constexpr std::size_t kGifHeaderBytes = 13;  // signature and logical screen descriptor
constexpr unsigned char kGifExtension = 0x21;
constexpr unsigned char kGifImage = 0x2C;
constexpr unsigned char kGifTrailer = 0x3B;

// Walks the blocks of a GIF without decoding them; `at` is where the next byte is read.
class GifWalk {
public:
    GifWalk(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    wxString Check()
    {
        if (m_size < kGifHeaderBytes ||
            (std::memcmp(m_data, "GIF87a", 6) != 0 && std::memcmp(m_data, "GIF89a", 6) != 0))
            return _("it is no GIF image");
        m_at = kGifHeaderBytes;
        if (!SkipColourTable(m_data[10]))
            return CutShort();
        bool hasImage = false;
        for (;;) {
            if (m_at >= m_size)
                return CutShort();
            switch (m_data[m_at++]) {
            case kGifExtension:
                // The label byte is passed over unread. An extension's fixed fields are themselves
                // a length-prefixed block, so one loop passes every kind of extension.
                if (!Skip(1) || !SkipDataBlocks())
                    return CutShort();
                break;
            case kGifImage: {
                if (!Skip(9))
                    return CutShort();
                // The last of the nine descriptor bytes just skipped tells whether a local colour
                // table follows. A code size byte must come after it, so a file ending here is
                // refused too.
                if (!SkipColourTable(m_data[m_at - 1]) || m_at >= m_size)
                    return CutShort();
                const unsigned codeSize = m_data[m_at++];
                if (codeSize < 2 || codeSize > 8)
                    return _("its image data is damaged");
                if (!SkipDataBlocks())
                    return CutShort();
                hasImage = true;
                break;
            }
            // Bytes after the trailer are not examined. A file made of extensions alone gets this
            // far and is refused for having no image.
            case kGifTrailer: return hasImage ? wxString() : _("it holds no image");
            default: return _("it is damaged");
            }
        }
    }

private:
    static wxString CutShort() { return _("it is cut short"); }

    bool Skip(std::size_t count)
    {
        // m_at never passes m_size, so the subtraction cannot wrap, whereas m_at + count could
        // overflow.
        if (count > m_size - m_at)
            return false;
        m_at += count;
        return true;
    }
    bool SkipColourTable(unsigned char packed)
    {
        // Bit 7 says a table is present and the low three bits give its size at three bytes an
        // entry: 0x80 skips 3 << 1 = 6 bytes, 0xF7 skips 3 << 8 = 768.
        return (packed & 0x80) == 0 || Skip(std::size_t(3) << ((packed & 0x07) + 1));
    }
    // Data blocks: a length byte, that many bytes, ..., a length of 0.
    bool SkipDataBlocks()
    {
        for (;;) {
            if (m_at >= m_size)
                return false;
            const std::size_t length = m_data[m_at++];
            if (length == 0)
                return true;
            if (!Skip(length))
                return false;
        }
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The rest of the stream, up to one byte beyond the bound.
std::vector<unsigned char> ReadGifBytes(wxInputStream& stream)
{
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    // Reading goes on until the size exceeds the bound, so that GifRefusal can tell a file of
    // exactly 64 MiB from a larger one. The last block may carry the total up to 65536 bytes past
    // it.
    while (bytes.size() <= CheckedGifHandler::kMostBytes) {
        stream.Read(block, sizeof block);
        const std::size_t read = stream.LastRead();
        if (read == 0)
            break;
        bytes.insert(bytes.end(), block, block + read);
    }
    return bytes;
}

// The file a stream reads, for the log: the toolkit opens an image file through a buffer over a file stream
// and hands the handler no name, so it is asked of the system by the file's descriptor. Empty for any other
// stream.
wxString StreamFileName(wxInputStream& stream)
{
    wxInputStream* source = &stream;
    // Buffers and other filters may be nested, so they are peeled off until the innermost stream
    // is reached.
    while (auto* filter = dynamic_cast<wxFilterInputStream*>(source))
        source = filter->GetFilterInputStream();
    int fd = -1;
    if (auto* file = dynamic_cast<wxFileInputStream*>(source); file && file->GetFile())
        fd = file->GetFile()->fd();
    else if (auto* ffile = dynamic_cast<wxFFileInputStream*>(source); ffile && ffile->GetFile() && ffile->GetFile()->fp())
        fd = fileno(ffile->GetFile()->fp());
    if (fd < 0)
        return wxString();
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), name, sizeof name);
    // readlink adds no terminator, hence the explicit length. A result that fills the buffer may
    // be truncated and counts as no name.
    return length > 0 && static_cast<std::size_t>(length) < sizeof name ? wxString(name, *wxConvFileName, length)
                                                                        : wxString();
}

}  // namespace

wxString CheckGifStructure(const unsigned char* data, std::size_t size)
{
    return GifWalk(data, size).Check();
}

wxString GifRefusal(const unsigned char* data, std::size_t size)
{
    // Size comes first: an oversized file was read only in part, and the walk would wrongly call
    // it cut short.
    if (size > CheckedGifHandler::kMostBytes)
        return _("it is larger than any image the program reads");
    return CheckGifStructure(data, size);
}

void LogGifRefusal(const wxString& shown, const wxString& refusal)
{
    // EnableLogging returns the previous state, which is put back afterwards so a caller's silence
    // outlasts this one message.
    const bool logging = wxLog::EnableLogging(true);
    wxLogWarning("CheckedGifHandler::LoadFile - the GIF image %s is refused before decoding: %s; a blank image is used",
                 shown, refusal);
    wxLog::EnableLogging(logging);
}

bool CheckedGifHandler::LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index)
{
    const std::vector<unsigned char> bytes = ReadGifBytes(stream);
    const wxString refusal = GifRefusal(bytes.data(), bytes.size());
    if (!refusal.empty()) {
        const wxString file = StreamFileName(stream);
        LogGifRefusal(file.empty() ? wxString("read from a stream") : "\"" + file + "\"", refusal);
        return false;
    }
    // The check has used up the stream, so the decoder reads from the buffer, which has to outlive
    // this memory stream.
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    return wxGIFHandler::LoadFile(image, memory, verbose, index);
}

int CheckedGifHandler::DoGetImageCount(wxInputStream& stream)
{
    const std::vector<unsigned char> bytes = ReadGifBytes(stream);
    if (!GifRefusal(bytes.data(), bytes.size()).empty())
        return 0;
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    return wxGIFHandler::DoGetImageCount(memory);
}

void InstallImageHandlers()
{
    wxInitAllImageHandlers();
    wxImageHandler* gif = wxImage::FindHandler(wxBITMAP_TYPE_GIF);
    if (dynamic_cast<CheckedGifHandler*>(gif))
        return;
    // The stock handler is removed before the insertion because wxImage keeps one handler per
    // type; it then owns the new one.
    if (gif)
        wxImage::RemoveHandler(gif->GetName());
    wxImage::InsertHandler(new CheckedGifHandler());
}

}  // namespace qvt
