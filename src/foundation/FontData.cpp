#include "foundation/FontData.h"

void SetStringFontData(const wxString& description, wxFont& font)
{
    if (!font.SetNativeFontInfo(description))
        font.SetPointSize(22);
}
