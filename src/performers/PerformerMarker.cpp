/*
 * Turns an image, loaded from disk or handed over in memory, into a finished marker. Both ways in
 * capture the alpha channel for the texture first and only then mask the image, because masking
 * discards that channel. The symbol comes last, worked out from the file name or given by the
 * caller.
 */
#include "performers/PerformerMarker.h"

#include "foundation/ImageAlpha.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <map>

bool PerformerMarker::Create(const wxString& fileName)
{
    const wxFileName file(fileName);
    if (!file.FileExists()) {
        wxLogError("PerformerMarker::Create File %s does not exist", file.GetFullPath());
        return false;
    }
    // Set before loading, so a failed load leaves the new name behind while isCreated keeps its
    // earlier value.
    name = file.GetName();
    if (!CreateTexture(image, file.GetFullPath(), texture, displayList))
        return false;
    prv_Finish();
    SetSymbolFromName(name);
    return true;
}

bool PerformerMarker::Create(const wxString& markerName, const wxImage& shape, const wxString& standsFor)
{
    if (!shape.IsOk())
        return false;
    name = markerName;
    image = shape.Copy();
    if (!prv_TakeShape(image, texture, displayList))
        return false;
    prv_Finish();
    symbol = standsFor;
    return true;
}

void PerformerMarker::prv_Finish()
{
    prv_MaskImage();
    bitmap = wxBitmap(image);
    isCreated = true;
}

// Pixels with alpha below 128 become white, white becomes the mask colour, the alpha channel goes.
void PerformerMarker::prv_MaskImage()
{
    if (!image.HasAlpha())
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.GetAlpha(x, y) < 128)
                image.SetRGB(x, y, 255, 255, 255);
    // The mask alone now carries the shape: alpha 127 has turned white and drops out, alpha 128
    // keeps its colour.
    image.ClearAlpha();
    image.SetMaskColour(255, 255, 255);
}

void PerformerMarker::SetSymbolFromName(const wxString& text)
{
    static const std::map<wxString, wxString> kNamed = {
        {"and", "&"}, {"ast", "*"}, {"at", "@"}, {"crt", "^"}, {"dlr", "$"}, {"ex", "!"},
        {"lbr", "("}, {"per", "%"}, {"pnd", "#"}, {"prd", "."}, {"rbr", ")"},
    };
    const wxString bare = wxFileName(text).GetName();
    if (bare.length() == 1) {
        symbol = bare;
        return;
    }
    // An unlisted longer name leaves the symbol as it was.
    const auto named = kNamed.find(bare);
    if (named != kNamed.end())
        symbol = named->second;
}
