#include "frame/BarImages.h"

#include "foundation/ImageFile.h"
#include "foundation/ResourcePaths.h"
#include "frame/CommandTable.h"

#include <wx/anybutton.h>
#include <wx/dc.h>

namespace qvt::frame {

void LoadStateImages(std::array<wxImage, 4>& images, const wxString& base, std::initializer_list<int> states)
{
    for (int state : states) {
        wxImage image = qvt::ReadImageFile(qvt::ResourcePaths::GetPath(base + kStateSuffixes[state]));
        if (image.IsOk())
            images[state] = image;
    }
}

void ApplyStateImages(wxAnyButton& button, const std::array<wxImage, 4>& images)
{
    if (images[1].IsOk())
        button.SetBitmapPressed(wxBitmap(images[1]));
    if (images[2].IsOk())
        button.SetBitmapCurrent(wxBitmap(images[2]));
    if (images[3].IsOk())
        button.SetBitmapDisabled(wxBitmap(images[3]));
}

void TileBackground(wxDC& dc, const wxBitmap& strip, int width)
{
    if (!strip.IsOk())
        return;
    for (int x = 0; x <= width; x += strip.GetWidth())
        dc.DrawBitmap(strip, x, 0, false);
}

}  // namespace qvt::frame
