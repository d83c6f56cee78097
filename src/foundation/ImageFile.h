#pragma once
// Every image the program reads, its own and the user's, goes through one decoder here: the whole file is read
// through one descriptor (platform/RegularFile.h, a bound on its bytes), its kind is taken from its content, the
// size its header declares is checked against kMostImageSide before any pixel memory is taken, and only then is it
// decoded: GIF by giflib (GifImage.h), TGA by the program's own reader (TgaImage.h), PNG, JPEG and BMP by the
// toolkit's handlers over the bytes in memory. Kinds whose size cannot be told before decoding are refused.
//
// The program's own images (tool-bar buttons, toggles, panel backgrounds, the splash) are read whole into memory
// for speed as well: reading them the toolkit's way, through a buffered file stream, cost more than decoding them
// (each handler asked whether it can read the file seeks back and measures the file's length anew).

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

namespace qvt {

// Neither side of an image the program reads may be larger than this (64 million pixels at most).
constexpr int kMostImageSide = 8192;
// Image files larger than this are refused unread.
constexpr std::size_t kMostImageBytes = std::size_t(64) << 20;

// What an image file's header says: its kind, by content (PNG, GIF, JPEG, BMP; TGA only when `tga` is asked,
// having no signature), and the size it declares. False for bytes that are none of these or whose header is cut.
struct ImageHeader {
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    long width = 0;
    long height = 0;
};
bool ReadImageHeader(const unsigned char* data, std::size_t size, bool tga, ImageHeader& header);

// Decodes an image held in memory. `type` asks for a kind (wxBITMAP_TYPE_ANY: any kind read here, by content;
// wxBITMAP_TYPE_TGA: TGA). False, with an empty image and the reason for the user in `why`, when the bytes are
// no image of a kind read here, declare a side above kMostImageSide, or do not decode.
bool DecodeImage(const std::string& bytes, wxBitmapType type, wxImage& image, wxString* why = nullptr);

// A user's image file (a uniform's colour map, a picture chosen for a flag or a drum): of any kind read here, by
// its content, or TGA when its extension is "tga". False, with the reason in `why`, for a file that is missing,
// is no regular file, is too large or does not decode.
bool ReadUserImage(const wxString& path, wxImage& image, wxString* why = nullptr);

// The image at path, by its extension (.gif, .png, .bmp, .jpg or .jpeg; any kind by content for another name). A
// missing or unreadable file, or one that is no image, gives an invalid image and says nothing; a damaged GIF is
// logged with its path (GifImage.h).
wxImage ReadImageFile(const wxString& path);
// The same as a bitmap; an invalid bitmap where there is no image.
wxBitmap ReadBitmapFile(const wxString& path);
// The program's own image at the path relative to its resource folder (ResourcePaths), as ReadBitmapFile reads it.
wxBitmap ReadResourceBitmap(const wxString& relative);

}  // namespace qvt
