#pragma once
// A performer marker: a small image (a letter, a digit or a symbol) that stands for a performer on the field,
// drawn in the performer's colour. Its alpha channel is the shape: the 3D view draws it as an alpha texture in
// the current GL colour, the drill page as a masked bitmap. Markers are also the glyphs the 3D view writes with;
// a marker named after a character stands for it ("A.png" for A, "pnd.png" for #).
//
// The GL texture and display list are made with the image when a GL context is current, otherwise on the first
// draw; both stay with the context.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

class PerformerMarker {
public:
    PerformerMarker() = default;
    PerformerMarker(const PerformerMarker&) = delete;
    PerformerMarker& operator=(const PerformerMarker&) = delete;

    // Loads the marker from the file: its name, image, masked bitmap, symbol and (with a context) GL texture and
    // list. False when the file does not exist, cannot be read, or the texture cannot be built.
    bool Create(const wxString& fileName);
    // The marker from an image made in memory (a shape in its alpha channel), under the name, standing for the
    // symbol; as Create otherwise. False when the image is not valid or the texture cannot be built.
    bool Create(const wxString& markerName, const wxImage& shape, const wxString& standsFor);
    // Loads the image file and, with a current context, builds the alpha texture and the display list drawing
    // it as a quad of 0.140625 field units per 64 pixels of half size.
    bool CreateTexture(wxImage& target, const wxString& path, unsigned int& texture, unsigned int& list);
    // The character a file name stands for: its single character, or one of the names of the table
    // ("and" &, "ast" *, "at" @, "crt" ^, "dlr" $, "ex" !, "lbr" (, "per" %, "pnd" #, "prd" ., "rbr" )).
    void SetSymbolFromName(const wxString& name);

    // Calls the display list, building it first when the marker was made without a context.
    void CallList();

    bool IsCreated() const { return isCreated; }
    const wxString& GetName() const { return name; }
    const wxString& GetSymbol() const { return symbol; }
    const wxImage& GetImage() const { return image; }
    const wxBitmap& GetBitmap() const { return bitmap; }
    unsigned int GetTexture() const { return texture; }
    unsigned int GetDisplayList() const { return displayList; }

    // Half extents of the quad for an image of that size, field units.
    static float HalfExtent(int pixels) { return 0.140625f * pixels / 64.0f; }

private:
    bool prv_BuildGL(unsigned int& texture, unsigned int& list);
    // Takes the loaded image's alpha channel as the shape of the texture, building it now when a context allows.
    bool prv_TakeShape(wxImage& target, unsigned int& texture, unsigned int& list);
    // The masked image and bitmap of a marker whose texture is made or pending.
    void prv_Finish();
    void prv_MaskImage();

    bool isCreated = false;
    wxString name;
    wxString symbol;
    wxImage image;
    wxBitmap bitmap;
    unsigned int texture = 0;
    unsigned int displayList = 0;
    // The alpha channel kept until the texture is built (the image itself is masked once loaded).
    std::vector<unsigned char> m_pendingAlpha;
    int m_width = 0;
    int m_height = 0;
};
