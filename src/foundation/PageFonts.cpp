#include "foundation/PageFonts.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qvt::misc {

namespace {

bool& ChineseFlag()
{
    static bool chinese = false;
    return chinese;
}

wxString FindCjkFace()
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return wxString();
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    wxString family;
    FcLangSet* covered = nullptr;
    FcChar8* name = nullptr;
    // The best match may be an ordinary face when no CJK face is installed: it must really cover the language.
    if (match && FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
        FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = wxString::FromUTF8(reinterpret_cast<const char*>(name));
    if (match)
        FcPatternDestroy(match);
    FcLangSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

bool IsChineseInterface()
{
    return ChineseFlag();
}

void SetChineseInterface(bool chinese)
{
    ChineseFlag() = chinese;
}

wxString GetCjkFaceName()
{
    static const wxString face = FindCjkFace();
    return face;
}

wxFont MakeCjkPageFont(int pixelHeight, bool bold)
{
    wxFontInfo info(wxSize(0, std::max(1, pixelHeight)));
    info.Family(wxFONTFAMILY_SWISS);
    if (!GetCjkFaceName().empty())
        info.FaceName(GetCjkFaceName());
    if (bold)
        info.Bold();
    return wxFont(info);
}

int PenWidthAtLeastOnePixel(const wxDC& dc, int width)
{
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    const double scale = std::min(std::fabs(sx), std::fabs(sy));
    if (scale <= 0.0)
        return width;
    return std::max(width, static_cast<int>(std::ceil(1.0 / scale)));
}

void SetPageClip(wxDC& dc, const wxRect& rect)
{
    if (auto* graphics = dynamic_cast<wxGCDC*>(&dc)) {
        if (wxGraphicsContext* context = graphics->GetGraphicsContext()) {
            context->ResetClip();
            context->Clip(rect.x, rect.y, rect.width, rect.height);
            return;
        }
    }
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(rect);
}

void ResetPageClip(wxDC& dc)
{
    if (auto* graphics = dynamic_cast<wxGCDC*>(&dc)) {
        if (wxGraphicsContext* context = graphics->GetGraphicsContext()) {
            context->ResetClip();
            return;
        }
    }
    dc.DestroyClippingRegion();
}

}  // namespace qvt::misc
