// The field state's look-up services: the equipment list, the performer markers (registered by name, loaded on
// first use, tinted for the drill page), and text in the 3D view written with glyph markers.

#include "field/Gui.h"

#include "field/EquipmentConfiguration.h"
#include "field/FigureBatch.h"
#include "figures/PosedFigures.h"
#include "field/GlyphImage.h"
#include "field/MarkerAtlas.h"
#include "field/SpriteBatch.h"
#include "foundation/FilePathGuard.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "performers/PerformerMarker.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>

namespace {

// Field units per pixel of a glyph, and the gap after each glyph.
constexpr float kGlyphUnitsPerPixel = 0.0009375f;
// The gap counts in field units before scaling: a 64 pixel glyph is 64 * 0.0009375 = 0.06 wide and
// advances the text by 0.06 + 0.17 = 0.23, which kGlyphScale then shrinks to 0.1495.
constexpr float kGlyphGap = 0.17f;
// Glyphs are written smaller than the markers they are drawn with.
constexpr float kGlyphScale = 0.65f;

// Handed out when no marker can be found, so that callers of CreatePerformerMarkerBitmap still get
// a bitmap with a size.
wxBitmap EmptyMarkerBitmap()
{
    return wxBitmap(64, 64, 32);
}

} // namespace

// ---- Equipment ----------------------------------------------------------------------------------------------

void Gui::CreateEquipmentTextures()
{
    const wxString path = qvt::ResourcePaths::GetPath("bitmaps/Equipment/Equipment.cfg");
    std::ifstream file(static_cast<const char*>(path.fn_str()), std::ios::in | std::ios::binary);
    // Without the file the equipment list stays as it was; the failure is only noted in the debug
    // log.
    if (!file.is_open()) {
        wxLogDebug("Gui::CreateEquipmentTextures Failed to open Equipment configuration file '" + path + "'.");
        return;
    }
    const EquipmentConfiguration configuration = EquipmentConfiguration::Parse(file, path);
    // The records are taken over before the errors are looked at, so whatever Parse returned is
    // kept even when it also reports a fault. Nothing is cleared first: a second call would append
    // the records again.
    for (const EquipmentRecord& record : configuration.records)
        equipmentTextures.push_back(std::make_unique<EquipmentTexture>(record));
    if (configuration.readError)
        wxLogError("Error while reading from the Equipment configuration file '%s'", path);
    if (!configuration.syntaxError.empty()) {
        std::cout << configuration.syntaxError << std::endl;
        wxLogWarning("Gui::CreateEquipmentTextures %s", configuration.syntaxError);
    }
}

// ---- Performer markers -----------------------------------------------------------------------------------

std::vector<wxString> Gui::GetMarkerFolders()
{
    // LoadPerformerMarker goes through these in order and lets a later folder win, so the last
    // entry overrides the ones before it. The name is appended directly to each entry, hence the
    // closing slashes.
    return {qvt::ResourcePaths::GetPath("bitmaps/Markers/"), qvt::ResourcePaths::GetPath("bitmaps/Markers/Upper/"),
            qvt::ResourcePaths::GetPath("bitmaps/Markers/lower/"),
            qvt::ResourcePaths::GetPath("bitmaps/Markers/Numeric/"), qvt::misc::GetPerformerMarkersDir(true)};
}

// Enters an empty PerformerMarker for each image file, under its bare file name with extension;
// the picture itself is read by FindPerformerMarker on first use. Files of the same name in
// different folders share one entry.
void Gui::RegisterPerformerMarkers()
{
    // Names that failed before get another chance, as their files may have been added since.
    m_missingMarkers.clear();
    prv_ForgetMarkerLookups();
    for (const wxString& folder : {qvt::ResourcePaths::GetPath("bitmaps/Markers"), qvt::misc::GetPerformerMarkersDir(false)}) {
        if (!wxDir::Exists(folder))
            continue;
        wxArrayString files;
        // By default GetAllFiles descends into subfolders, so naming the parent folder is enough
        // here, whereas loading needs each subfolder spelled out.
        wxDir::GetAllFiles(folder, &files, "*.png");
        for (const wxString& file : files) {
            // An existing entry is left alone: a marker that is already loaded stays loaded, and
            // pointers to it stay valid.
            auto& entry = mapPerformerMarkers[wxFileName(file).GetFullName()];
            if (!entry)
                entry = std::make_unique<PerformerMarker>();
        }
    }
}

// Reads the marker from each folder that has the file, without stopping at the first. The last
// file found decides both the entry and the result: if a good file is followed by one that Create
// rejects, the entry is erased and false is returned. False also comes back when no folder has the
// file, but then the entry is untouched.
bool Gui::LoadPerformerMarker(const wxString& requested)
{
    const wxString name = qvt::FilePathGuard::RestrictBareName(requested, "Gui::LoadPerformerMarker");
    bool loaded = false;
    // Replacing or erasing an entry below destroys the old marker, so the lookups that hold plain
    // pointers to it must be emptied first.
    prv_ForgetMarkerLookups();
    for (const wxString& folder : GetMarkerFolders()) {
        const wxString path = folder + name;
        if (name.empty() || !wxFileName::FileExists(path))
            continue;
        auto marker = std::make_unique<PerformerMarker>();
        // The new marker is built aside and moved into the map only once Create has succeeded, so
        // a half-made marker does not get registered.
        loaded = marker->Create(path);
        if (loaded)
            mapPerformerMarkers[name] = std::move(marker);
        else
            mapPerformerMarkers.erase(name);
    }
    return loaded;
}

// Looks in four places, cheapest first: the lookup by the name as requested, the loaded markers,
// the names known to be missing, and last the disk. The map keeps ownership; the pointer returned
// holds only until that marker is loaded anew. Returns null when the marker can't be had.
PerformerMarker* Gui::FindPerformerMarker(const wxString& requested)
{
    const auto known = m_markerLookup.find(requested);
    if (known != m_markerLookup.end())
        return known->second;
    // Marker names come from drill files: only a bare file name may reach the marker folders.
    const wxString name = qvt::FilePathGuard::RestrictBareName(requested, "Gui::FindPerformerMarker");
    PerformerMarker* marker = nullptr;
    const auto found = mapPerformerMarkers.find(name);
    // Registered entries that have not been loaded yet exist but are not created, and fall through
    // to the load. The map is asked before the missing names, so a marker loaded directly in the
    // meantime is found although its name failed earlier.
    if (found != mapPerformerMarkers.end() && found->second && found->second->IsCreated())
        marker = found->second.get();
    else if (m_missingMarkers.count(name))
        return nullptr;
    else if (!LoadPerformerMarker(name)) {
        // Remembering the failure keeps a missing marker from searching the folders on each frame.
        // The name is forgotten again by RegisterPerformerMarkers.
        m_missingMarkers.insert(name);
        return nullptr;
    } else
        marker = mapPerformerMarkers[name].get();
    // This has to come after the load, which empties the lookup. Failures are not stored here;
    // m_missingMarkers covers them.
    m_markerLookup[requested] = marker;
    return marker;
}

// Empties the caches that refer to markers by plain pointer. Call it before a marker in
// mapPerformerMarkers is replaced or erased. The glyphs in m_madeGlyphs are owned separately and
// survive, as do the names in m_missingMarkers.
void Gui::prv_ForgetMarkerLookups()
{
    m_markerLookup.clear();
    m_glyphLookup.clear();
    // These are keyed by the marker's address: a new marker allocated where an old one stood would
    // otherwise be given the old one's tinted bitmap.
    m_tintedMarkers.clear();
    if (m_markerAtlas)
        m_markerAtlas->Forget();
}

wxBitmap Gui::CreatePerformerMarkerBitmap(const wxString& name, const wxColour& colour)
{
    if (mapPerformerMarkers.empty())
        return EmptyMarkerBitmap();
    PerformerMarker* marker = FindPerformerMarker(name);
    if (!marker) {
        wxLogError("Gui::CreatePerformerMarkerBitmap marker does not exist: %s", name);
        // The first marker by name stands in; entries whose file is gone are passed over.
        std::vector<wxString> names;
        // The names are copied first because FindPerformerMarker can erase an entry whose file
        // won't load, which would invalidate an iterator walking the map.
        for (const auto& entry : mapPerformerMarkers)
            names.push_back(entry.first);
        for (const wxString& candidate : names)
            if ((marker = FindPerformerMarker(candidate)) != nullptr)
                break;
        if (!marker) {
            wxLogError("Gui::CreatePerformerMarkerBitmap mapPerformerMarkers is empty");
            return EmptyMarkerBitmap();
        }
    }
    // Black means untinted: the marker's own bitmap is returned, without the masking done below.
    if (colour.Red() == 0 && colour.Green() == 0 && colour.Blue() == 0)
        return marker->GetBitmap();
    // Packed as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000. The colour's alpha plays no part, and
    // colours that differ only in alpha share one bitmap.
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour.Red() << 16 | colour.Green() << 8 | colour.Blue());
    const auto key = std::make_pair(static_cast<const PerformerMarker*>(marker), rgb);
    const auto tinted = m_tintedMarkers.find(key);
    if (tinted != m_tintedMarkers.end())
        return tinted->second;

    // The marker's dark parts in the colour, everything else transparent.
    wxImage image = marker->GetImage().Copy();
    // The copy's mask is dropped so that the alpha written below alone decides what shows.
    image.SetMask(false);
    image.InitAlpha();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Only the red channel is read and only an exact 0 counts as shape; a pixel with red 1
            // already turns transparent.
            const bool shape = image.GetRed(x, y) == 0;
            if (shape)
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            // Alpha is either 255 or 0, so the threshold of 128 further down splits the two
            // without borderline pixels.
            image.SetAlpha(x, y, shape ? 255 : 0);
        }
    // White is the mask colour, unless the performer is white: then the toolkit picks one the marker lacks.
    if (colour.Red() == 255 && colour.Green() == 255 && colour.Blue() == 255)
        image.ConvertAlphaToMask(128);
    else
        image.ConvertAlphaToMask(255, 255, 255, 128);
    // The bitmap is made once for each marker and colour; later calls return from the lookup above
    // until the caches are emptied.
    return m_tintedMarkers.emplace(key, wxBitmap(image)).first->second;
}

// ---- Text written with glyph markers -----------------------------------------------------------------------

wxString Gui::GetCharMarkerName(wxUniChar character)
{
    static const std::map<wxUniChar, const char*> kNamed = {
        {'&', "and"}, {'*', "ast"}, {'@', "at"},  {'^', "crt"}, {'$', "dlr"}, {'!', "ex"},
        {'(', "lbr"}, {'%', "per"}, {'#', "pnd"}, {'.', "prd"}, {')', "rbr"},
    };
    wxString name;
    // Capitals, digits, plus and minus name their own file, while small letters are doubled: 'A'
    // gives "A.png" and 'a' gives "aa.png". The two stay apart even where file names ignore case.
    if ((character >= '0' && character <= '9') || character == '+' || character == '-'
        || (character >= 'A' && character <= 'Z'))
        name = wxString(character);
    else if (character >= 'a' && character <= 'z')
        name = wxString(character) + wxString(character);
    else {
        const auto named = kNamed.find(character);
        // Characters without a file share the asterisk's name, as '[' does. FindCharMarker relies
        // on this to tell which glyphs must be made.
        name = named != kNamed.end() ? named->second : "ast";
    }
    return name + ".png";
}

PerformerMarker* Gui::FindCharMarker(wxUniChar character)
{
    const auto known = m_glyphLookup.find(character);
    if (known != m_glyphLookup.end())
        return known->second;
    const wxString name = GetCharMarkerName(character);
    PerformerMarker* glyph = name == "ast.png" && character != '*' ? prv_MakeGlyph(character) : nullptr;
    if (!glyph)
        glyph = FindPerformerMarker(name);
    // Stored only after the search, since loading a marker empties this lookup.
    if (glyph)
        m_glyphLookup[character] = glyph;
    return glyph;
}

// Draws a glyph for a character that has no marker file and keeps it in m_madeGlyphs, which owns
// it. The name is the code point, such as U+005B for '['.
PerformerMarker* Gui::prv_MakeGlyph(wxUniChar character)
{
    auto& made = m_madeGlyphs[character];
    if (!made) {
        auto glyph = std::make_unique<PerformerMarker>();
        const wxString name = wxString::Format("U+%04X", static_cast<unsigned int>(character.GetValue()));
        if (!glyph->Create(name, qvt::field::MakeGlyphImage(character), wxString(character))) {
            // The empty slot is removed so that a later call tries again. The reference made
            // refers to that slot and must not be used afterwards.
            m_madeGlyphs.erase(character);
            return nullptr;
        }
        made = std::move(glyph);
    }
    return made.get();
}

// Loads the common glyphs ahead of drawing. Each first load empties m_glyphLookup, so what remains
// ready is the loaded markers in mapPerformerMarkers; a character looked up later is resolved from
// there without reading its file.
void Gui::prv_LoadGlyphMarkers()
{
    const wxString glyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]!@#$%^&*()";
    for (const wxUniChar character : glyphs)
        FindCharMarker(character);
}

std::vector<std::pair<PerformerMarker*, float>> Gui::prv_LayOutGlyphs(const wxString& text)
{
    std::vector<std::pair<PerformerMarker*, float>> laid;
    float total = 0.0f;
    for (const wxUniChar character : text)
        if (PerformerMarker* glyph = FindCharMarker(character)) {
            laid.emplace_back(glyph, 0.0f);
            total += glyph->GetImage().GetWidth() * kGlyphUnitsPerPixel + kGlyphGap;
        }
    if (laid.empty())
        return laid;
    // Half the first glyph's advance leads from the left edge of the text to the first centre.
    const float first = laid.front().first->GetImage().GetWidth() * kGlyphUnitsPerPixel;
    float x = (first + kGlyphGap) / 2.0f - total / 2.0f;
    for (auto& [glyph, centre] : laid) {
        centre = kGlyphScale * x;
        x += glyph->GetImage().GetWidth() * kGlyphUnitsPerPixel + kGlyphGap;
    }
    return laid;
}

// Writes the text without a plate, centred on the current origin and in the current colour. Empty
// text is skipped silently; text of which no character has a glyph is logged.
void Gui::DrawGLChars(const wxString& text)
{
    if (text.empty())
        return;
    const auto glyphs = prv_LayOutGlyphs(text);
    if (glyphs.empty()) {
        wxLogWarning("Gui::DrawGLChars markerVector is empty");
        return;
    }
    for (const auto& [glyph, centre] : glyphs)
        prv_DrawMarker(*glyph, centre, 0.0f, kGlyphScale);
}

// Writes the text on a rounded plate that contrasts with it, gathered into the batches when
// possible and drawn at once otherwise. On both paths the text's colour is left as the current GL
// colour.
void Gui::DrawLabelText(const wxString& text, const VECTOR4& colour)
{
    const auto glyphs = prv_LayOutGlyphs(text);
    if (glyphs.empty())
        return;
    // The letters fill about six tenths of a glyph's square, centred; the plate leaves a margin around them.
    const float half = kGlyphScale * PerformerMarker::HalfExtent(64);
    // Measured from the outermost glyph centres: for a single glyph the plate runs from -0.75 to
    // 0.75 of half, which leaves a middle part between the two ends of 0.35 each.
    const float left = glyphs.front().second - 0.75f * half, right = glyphs.back().second + 0.75f * half;
    const float top = 0.9f * half, bottom = -0.8f * half, radius = 0.35f * half;
    // Weighted brightness of the text: pure red gives 0.3 and gets the light plate, pure green
    // gives 0.59 and gets the dark one.
    const bool darkText = 0.3f * colour[0] + 0.59f * colour[1] + 0.11f * colour[2] < 0.5f;
    if (darkText)
        glColor4f(0.96f, 0.97f, 0.93f, 0.85f);
    else
        glColor4f(0.07f, 0.09f, 0.07f, 0.75f);
    // While batching, the atlas exists, as BeginSpriteBatch creates it before setting the flag. If
    // it has no plate, the polygon below is drawn instead.
    const auto plate = prv_IsBatching() ? m_markerAtlas->FindPlate() : std::nullopt;
    if (plate) {
        // Gathered with the other plates, which go out before every glyph: the plate's cell in three quads, its
        // rounded ends as they are and its middle stretched between them.
        const qvt::field::SpriteState state = qvt::field::SpriteBatch::CurrentState();
        const float u0 = plate->u0 + qvt::field::MarkerAtlas::kPlateRadius * (plate->u1 - plate->u0);
        const float u1 = plate->u1 - qvt::field::MarkerAtlas::kPlateRadius * (plate->u1 - plate->u0);
        qvt::field::TextureRegion leftEnd = *plate, middle = *plate, rightEnd = *plate;
        // Neighbouring quads share their cut in the texture, so the outline runs on across the
        // joins.
        leftEnd.u1 = middle.u0 = u0;
        middle.u1 = rightEnd.u0 = u1;
        const float cy = (top + bottom) / 2.0f, hy = (top - bottom) / 2.0f;
        // The ends are one radius wide, hence centred half a radius inward; the middle spans left
        // + radius to right - radius.
        m_plateBatch->Add(state, leftEnd, left + radius / 2.0f, cy, radius / 2.0f, hy);
        m_plateBatch->Add(state, middle, (left + right) / 2.0f, cy, (right - left) / 2.0f - radius, hy);
        m_plateBatch->Add(state, rightEnd, right - radius / 2.0f, cy, radius / 2.0f, hy);
        // Set only now, since the state captured above had to carry the plate's colour. Glyphs
        // that can't be batched are drawn with this colour directly.
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        // The glyphs stand where the plate does, in the text's colour: the state is not read again for each.
        qvt::field::SpriteState glyphState = state;
        glGetFloatv(GL_CURRENT_COLOR, glyphState.colour.data());
        for (const auto& [glyph, centre] : glyphs)
            prv_DrawMarker(*glyph, centre, 0.0f, kGlyphScale, &glyphState);
        return;
    }
    // Five points at steps of 22.5 degrees round each corner, 20 in all, counter-clockwise from
    // the top right. The outline must stay convex, as GL_POLYGON requires.
    glBegin(GL_POLYGON);
    const struct {
        float x, y, from;
    } corners[] = {{right - radius, top - radius, 0.0f},
                   {left + radius, top - radius, 90.0f},
                   {left + radius, bottom + radius, 180.0f},
                   {right - radius, bottom + radius, 270.0f}};
    for (const auto& corner : corners)
        for (int step = 0; step <= 4; ++step) {
            const float angle = static_cast<float>(qvt::misc::DegToRad(corner.from + 22.5f * step));
            glVertex3f(corner.x + radius * std::cos(angle), corner.y + radius * std::sin(angle), 0.0f);
        }
    glEnd();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    for (const auto& [glyph, centre] : glyphs)
        prv_DrawMarker(*glyph, centre, 0.0f, kGlyphScale);
}

void Gui::DrawPerformerMarker(const wxString& name, const VECTOR3& /*position*/)
{
    // A missing marker is reported on the first draw only; the performers ask for it on every frame.
    const bool reported = m_missingMarkers.count(name) != 0;
    // This call records a failed name in m_missingMarkers, which is why the set was read
    // beforehand.
    PerformerMarker* marker = FindPerformerMarker(name);
    if (!marker) {
        if (!reported)
            wxLogWarning("DrawPerformerMarker failed.  Marker does not exist!");
        return;
    }
    prv_DrawMarker(*marker, 0.0f, 0.0f, 1.0f);
}

void Gui::prv_DrawMarker(PerformerMarker& marker, float cx, float cy, float scale, const qvt::field::SpriteState* state)
{
    const wxImage& image = marker.GetImage();
    // Images taller than 64 pixels are moved down by 150 * 0.0009375 = 0.140625 units before
    // scaling.
    const float offset = image.GetHeight() > 64 ? -150.0f * kGlyphUnitsPerPixel : 0.0f;
    const bool atlasSize =
        image.GetWidth() == qvt::field::MarkerAtlas::kImageSize && image.GetHeight() == qvt::field::MarkerAtlas::kImageSize;
    if (atlasSize && prv_IsBatching()) {
        // A texture the atlas can't supply falls through to the marker's display list.
        if (const auto region = m_markerAtlas->Find(marker.GetTexture())) {
            const float hx = PerformerMarker::HalfExtent(image.GetWidth());
            const float hy = PerformerMarker::HalfExtent(image.GetHeight());
            m_spriteBatch->Add(state ? *state : qvt::field::SpriteBatch::CurrentState(), *region, cx,
                               cy + scale * offset, scale * hx, scale * hy);
            return;
        }
    }
    glPushMatrix();
    glTranslatef(cx, cy, 0.0f);
    glScalef(scale, scale, 1.0f);
    // Applied inside the scaling, so the marker moves by scale * offset, matching the position
    // given to the batch above.
    glTranslatef(0.0f, offset, 0.0f);
    marker.CallList();
    glPopMatrix();
}

// ---- Gathered markers ------------------------------------------------------------------------------------------

void Gui::BeginSpriteBatch()
{
    // The helpers are created on the first pass and kept for later ones.
    if (!m_markerAtlas)
        m_markerAtlas = std::make_unique<qvt::field::MarkerAtlas>();
    if (!m_spriteBatch)
        m_spriteBatch = std::make_unique<qvt::field::SpriteBatch>();
    if (!m_plateBatch)
        m_plateBatch = std::make_unique<qvt::field::SpriteBatch>();
    if (!m_figureBatch)
        m_figureBatch = std::make_unique<qvt::field::FigureBatch>();
    if (!m_posedFigures)
        m_posedFigures = std::make_unique<qvt::figures::PosedFigures>();
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    // In selection mode GL ties hits to the names on its stack while primitives are issued;
    // gathered markers would be drawn after their names were gone, so they are drawn at once.
    m_batching = renderMode == GL_RENDER;
    m_figureFormRead = false;
    if (m_batching) {
        GLint matrixMode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        // The detail is read under an identity modelview, so the caller's transform has no part in
        // it. The matrix and the matrix mode are both put back.
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        m_batchDetail = qvt::performers::ReadFigureDetail();
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(matrixMode));
    }
}

void Gui::FlushSpriteBatch()
{
    // Cleared first, so that anything drawn from here on goes straight to GL. The null checks
    // below allow a flush before the first BeginSpriteBatch.
    m_batching = false;
    if (m_posedFigures)
        m_posedFigures->Flush();
    prv_FlushFigureBatch();
    // The label plates go out before the glyphs written on them.
    if (m_plateBatch)
        m_plateBatch->Flush();
    if (m_spriteBatch)
        m_spriteBatch->Flush();
}

void Gui::prv_FlushFigureBatch()
{
    // With nothing gathered the form is not fetched at all.
    if (!m_figureBatch || m_figureBatch->IsEmpty())
        return;
    // The marker's far form as it stands this pass (read again every pass, in case the model was reloaded), not
    // at each of the pass's flushes.
    if (!m_figureFormRead) {
        std::vector<float> vertices;
        std::vector<unsigned int> indices;
        GetMarkerForm(vertices, indices, true);
        m_figureBatch->SetForm(std::move(vertices), std::move(indices));
        m_figureFormRead = true;
    }
    m_figureBatch->Flush();
}

bool Gui::prv_IsBatching() const
{
    if (!m_batching)
        return false;
    // What a display list compiles must be drawn into it.
    GLint compiling = 0;
    // GL reports 0 here when no display list is being compiled. The flag is tested first, which
    // spares the query outside a pass.
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    return compiling == 0;
}

void Gui::DrawMarkerModel(const VECTOR3& /*position*/)
{
    RenderMarker();
}
