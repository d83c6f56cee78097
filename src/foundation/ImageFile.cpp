#include "foundation/ImageFile.h"

#include "foundation/CheckedGifHandler.h"
#include "foundation/ResourcePaths.h"
#include "platform/RegularFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

namespace qvt {

namespace {

wxBitmapType TypeByExtension(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "gif")
        return wxBITMAP_TYPE_GIF;
    if (extension == "png")
        return wxBITMAP_TYPE_PNG;
    if (extension == "bmp")
        return wxBITMAP_TYPE_BMP;
    if (extension == "jpg" || extension == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    return wxBITMAP_TYPE_ANY;
}

// The whole file, or nothing for one that is not there, cannot be read or is larger than any image read here.
std::vector<unsigned char> ReadWhole(const wxString& path)
{
    if (!platform::IsRegularFile(path))
        return {};
    wxFFile file;
    if (!file.Open(path, "rb"))
        return {};
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<unsigned long long>(length) > CheckedGifHandler::kMostBytes)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return {};
    return bytes;
}

}  // namespace

wxImage ReadImageFile(const wxString& path)
{
    wxLogNull quiet;  // a missing or foreign file only leaves its window without the image
    wxImage image;
    const std::vector<unsigned char> bytes = ReadWhole(path);
    if (bytes.empty())
        return image;
    const wxBitmapType type = TypeByExtension(path);
    if (type == wxBITMAP_TYPE_GIF) {
        const wxString refusal = GifRefusal(bytes.data(), bytes.size());
        if (!refusal.empty()) {
            LogGifRefusal("\"" + path + "\"", refusal);
            return image;
        }
    }
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    if (!image.LoadFile(memory, type))
        return wxImage();
    return image;
}

wxBitmap ReadBitmapFile(const wxString& path)
{
    const wxImage image = ReadImageFile(path);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap ReadResourceBitmap(const wxString& relative)
{
    return ReadBitmapFile(ResourcePaths::GetPath(relative));
}

}  // namespace qvt
