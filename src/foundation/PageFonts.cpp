/*
 * Serves printed pages with fonts, line strokes, pen widths and clips that suit both plain device
 * contexts and graphics contexts. The interface flag, the CJK face and the sized fonts are
 * function-local statics, shared for the whole run. A LineBatch gathers end points and padded
 * rectangles through Add, and its drawing goes through Flush, whether asked for directly, by
 * FlushUnder or by the destructor. Clips go straight to the graphics context where there is one,
 * so a clip set by SetPageClip has to be lifted by ResetPageClip.
 */
#include "foundation/PageFonts.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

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
    // The pattern keeps its own copy of the language set, which is why both are destroyed
    // separately below.
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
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
    // covered and name point into match, so it may go only after family has copied the text.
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
    // An empty result is kept too: a face installed during the run is not noticed.
    static const wxString face = FindCjkFace();
    return face;
}

// Does not consult the interface flag; the caller decides when this font applies.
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

wxFont WithPixelHeight(const wxFont& font, int pixelHeight)
{
    if (!font.IsOk() || pixelHeight <= 0)
        return font;
    static std::unordered_map<wxString, wxFont> sized;
    // The description carries the font's own size as well, so one face at 10 and at 12 points
    // makes two entries for the same pixel height.
    const wxString key = font.GetNativeFontInfoDesc() + wxString::Format("|%d", pixelHeight);
    auto found = sized.find(key);
    if (found == sized.end()) {
        wxFont made = font;
        made.SetPixelSize(wxSize(0, pixelHeight));
        found = sized.emplace(key, made).first;
    }
    return found->second;
}

LineBatch::LineBatch(wxDC& dc) : m_dc(dc)
{
    if (auto* graphics = dynamic_cast<wxGCDC*>(&dc))
        m_context = graphics->GetGraphicsContext();
}

void LineBatch::Add(int x1, int y1, int x2, int y2)
{
    m_ends.emplace_back(x1, y1);
    m_ends.emplace_back(x2, y2);
    double sx = 1.0;
    double sy = 1.0;
    m_dc.GetUserScale(&sx, &sy);
    const double device = std::min(std::fabs(sx), std::fabs(sy));
    // With a pen 10 wide and a scale of 0.5 the margin is 5 + ceil(2 / 0.5) = 9 logical units.
    const int margin = m_dc.GetPen().GetWidth() / 2 + (device > 0.0 ? static_cast<int>(std::ceil(2.0 / device)) : 2);
    const wxRect reach = wxRect(wxPoint(std::min(x1, x2), std::min(y1, y2)), wxPoint(std::max(x1, x2), std::max(y1, y2)))
                             .Inflate(margin);
    m_reach.push_back(reach);
    // Flush leaves m_allReach as it was, so the first line of a new batch must replace it, not
    // join it.
    m_allReach = m_reach.size() == 1 ? reach : m_allReach.Union(reach);
}

void LineBatch::FlushUnder(const wxRect& rect)
{
    if (m_ends.empty() || !m_allReach.Intersects(rect))
        return;
    // The union also spans the gaps between lines, so each line is tested before flushing.
    for (const wxRect& reach : m_reach)
        if (reach.Intersects(rect)) {
            Flush();
            // Flush has emptied m_reach, so the loop must not go on.
            return;
        }
}

void LineBatch::Flush()
{
    if (m_ends.empty())
        return;
    if (m_context) {
        wxGraphicsPath path = m_context->CreatePath();
        for (std::size_t i = 0; i + 1 < m_ends.size(); i += 2) {
            path.MoveToPoint(m_ends[i].x, m_ends[i].y);
            path.AddLineToPoint(m_ends[i + 1].x, m_ends[i + 1].y);
        }
        m_context->StrokePath(path);
    } else {
        for (std::size_t i = 0; i + 1 < m_ends.size(); i += 2)
            m_dc.DrawLine(m_ends[i], m_ends[i + 1]);
    }
    m_ends.clear();
    m_reach.clear();
}

int PenWidthAtLeastOnePixel(const wxDC& dc, int width)
{
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    const double scale = std::min(std::fabs(sx), std::fabs(sy));
    if (scale <= 0.0)
        return width;
    // At a scale of 0.3 one pixel needs ceil(3.33) = 4 units: a width of 2 becomes 4, a width of 6
    // stays.
    return std::max(width, static_cast<int>(std::ceil(1.0 / scale)));
}

void SetPageClip(wxDC& dc, const wxRect& rect)
{
    if (auto* graphics = dynamic_cast<wxGCDC*>(&dc)) {
        if (wxGraphicsContext* context = graphics->GetGraphicsContext()) {
            // Clip intersects with the clip in force, so without this reset successive rectangles
            // could only shrink the area.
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
