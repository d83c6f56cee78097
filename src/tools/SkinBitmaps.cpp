/*
 * Looks each path up in one map, loading the image on the first request and answering later ones
 * from the map until it is cleared.
 */
#include "tools/SkinBitmaps.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <map>
#include <memory>

namespace qvt::tools {

namespace {
// Emptied before the toolkit shuts down; bitmaps must not outlive it.
std::unique_ptr<std::map<wxString, wxBitmap>> g_cache;
}

const wxBitmap& SkinBitmap(const wxString& path)
{
    if (!g_cache)
        g_cache = std::make_unique<std::map<wxString, wxBitmap>>();
    auto found = g_cache->find(path);
    if (found != g_cache->end())
        return found->second;
    wxBitmap bitmap;
    if (wxFileExists(path)) {
        wxLogNull quiet;
        wxImage image(path);
        if (image.IsOk())
            bitmap = wxBitmap(image);
    }
    // A failed load is stored too, so a missing file is not tried again.
    return g_cache->emplace(path, bitmap).first->second;
}

void ClearSkinBitmaps()
{
    g_cache.reset();
}

}  // namespace qvt::tools
