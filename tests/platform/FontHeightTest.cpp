// Fonts sized in pixels come out at the point size the toolkit's own search gives them, the first time and when
// the same request comes again from a font at another size.

#include "platform/FontHeight.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

namespace {

using qvt::platform::SetPixelHeight;
using qvt::platform::WithPixelHeight;

// The toolkit's answer.
int ToolkitPointSize(wxFont font, int pixels)
{
    font.SetPixelSize(wxSize(0, pixels));
    return font.GetPointSize();
}

TEST(FontHeightTest, SizesAreTheToolkitsForEveryFontAndHeight)
{
    const wxFont fonts[] = {
        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
        wxFont(wxFontInfo().Family(wxFONTFAMILY_SWISS).Bold()),
        wxFont(wxFontInfo(24).Family(wxFONTFAMILY_MODERN).Bold()),
        wxFont(wxFontInfo(3).Family(wxFONTFAMILY_ROMAN).Italic()),
        wxFont(wxFontInfo(40).Family(wxFONTFAMILY_SWISS)),
    };
    for (const wxFont& font : fonts) {
        for (int pixels : {6, 10, 11, 12, 15, 16, 20, 28, 80}) {
            const int expected = ToolkitPointSize(font, pixels);
            const wxString what = font.GetNativeFontInfoDesc() + " at " + wxString::Format("%d px", pixels);
            EXPECT_EQ(WithPixelHeight(font, pixels).GetPointSize(), expected) << what;
            // Asked again, from the same font at another size: the answer kept from the first time.
            wxFont other(font);
            other.SetPointSize(font.GetPointSize() + 7);
            SetPixelHeight(other, pixels);
            EXPECT_EQ(other.GetPointSize(), expected) << what << ", asked again";
            EXPECT_EQ(other.GetWeight(), font.GetWeight()) << what;
            EXPECT_EQ(other.GetStyle(), font.GetStyle()) << what;
        }
    }
}

}  // namespace
