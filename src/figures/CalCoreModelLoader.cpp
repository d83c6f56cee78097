/*
 * Turns a model configuration file into a Cal3D core model with GL textures for its material maps.
 * The file is parsed as a whole first; then its entries are handled in file order, with skeletons,
 * meshes and animations checked before Cal3D opens them. Materials get their textures only after
 * the last entry, followed by scaling and the bounding boxes. The first failing entry ends the
 * load with null, while a texture that cannot be read just yields 0. The texture readers are
 * static and can be used without a loader object.
 */
#include "figures/CalCoreModelLoader.h"

#include "figures/CalFileCheck.h"
#include "figures/MaterialFile.h"
#include "figures/ModelConfiguration.h"
#include "foundation/GLContext.h"
#include "foundation/GLTexture.h"
#include "foundation/ResourcePaths.h"
#include "foundation/TextureSize.h"
#include "foundation/TgaImage.h"
#include "platform/FileRefusals.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/corematerial.h>
#include <cal3d/error.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <cstdint>
#include <fstream>

namespace qvt::figures {

namespace {

// Cal3D's account of its last failure, then its code, line and file under the tag of the step that failed.
void LogCalError(int tag)
{
    // Cal3D remembers only its last error, so this has to run before another Cal3D call can
    // replace it. The callers' tags are 1 for an animation, 3 for the skeleton and 4 for a mesh.
    wxLogError("%s", wxString::FromUTF8(CalError::getLastErrorDescription() + " " + CalError::getLastErrorText()));
    wxLogError(" CalError Code%d: %i", tag, static_cast<int>(CalError::getLastErrorCode()));
    wxLogError(" CalError Line%d: %i", tag, CalError::getLastErrorLine());
    wxLogError(" CalError File%d: %s", tag, wxString::FromUTF8(CalError::getLastErrorFile()));
}

wxString Text(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

// The extension from the last ".", lower case; empty without one.
std::string Extension(const std::string& file)
{
    // "skin.TGA" gives "tga". A dot in a folder name with none in the file name gives a text with
    // a slash in it, which matches no known extension.
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos)
        return std::string();
    std::string ext = file.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

unsigned int Upload(int internalFormat, unsigned int format, int width, int height, const void* pixels, int tag)
{
    // glTexImage2D fills whichever texture is bound, so this relies on NewTexture leaving the new
    // name bound. Only level 0 is uploaded, which is complete because the filter is linear without
    // mipmaps.
    const unsigned int name = gl::NewTexture(gl::TextureWrap::Repeat, gl::TextureFilter::Linear);
    wxLogDebug("glGenTextures%d %d", tag, static_cast<int>(name));
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// Colour formats by bytes per pixel: luminance, luminance and alpha, RGB, RGBA.
unsigned int FormatOfDepth(int depth)
{
    // The depth must be 1 to 4, as nothing is checked here; ReadRawTexture refuses other depths.
    // Depth 3 picks index 2, GL_RGB.
    static const unsigned int formats[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    return formats[depth - 1];
}

// The first byte of each pixel, as an alpha channel.
std::vector<unsigned char> FirstBytes(const unsigned char* pixels, std::size_t count, int depth)
{
    // Pixel i starts at byte i * depth: with depth 4 the bytes 0, 4, 8 and so on are taken.
    std::vector<unsigned char> alpha(count);
    for (std::size_t i = 0; i < count; ++i)
        alpha[i] = pixels[i * static_cast<std::size_t>(depth)];
    return alpha;
}

std::int32_t LittleEndian(const unsigned char* p)
{
    // The bytes are widened to unsigned before shifting, so a high top byte does not shift into a
    // sign bit, and the result does not depend on the machine's byte order. The bytes 0, 1, 0, 0
    // give 256.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads a ".raw" map, logging a failure in the words of the colour or the alpha loader.
bool ReadRawMap(const std::string& file, CalCoreModelLoader::RawImage& raw, bool alpha)
{
    const CalCoreModelLoader::RawResult read = CalCoreModelLoader::ReadRawTexture(file, raw);
    if (read == CalCoreModelLoader::RawResult::Missing)
        wxLogWarning(alpha ? "Texture file '%s' not found" : "Texture file '%s'' not found.", Text(file));
    else if (read == CalCoreModelLoader::RawResult::Damaged) {
        wxLogWarning("Memory allocation for texture '%s' failed.", Text(file));
        platform::TellRefusedFile(Text(file), _("its header declares more pixels than the file holds"));
    }
    return read == CalCoreModelLoader::RawResult::Ok;
}

bool ReadTgaMap(const std::string& file, TgaImage& tga)
{
    if (tga.Load(file))
        return true;
    wxLogWarning("FAIL load tga: %s", Text(file));
    // A file that is not there leaves only the warning above; the refusal is told just for a
    // regular file that exists but could not be read as a TGA.
    if (platform::IsRegularFile(Text(file)))
        platform::TellRefusedFile(Text(file),
                                  wxString::Format(_("it is no TGA image the program reads (true colour or grey, at "
                                                     "most %d pixels a side), or it is damaged"),
                                                   TgaImage::kMaxSide));
    return false;
}

} // namespace

std::string CalCoreModelLoader::ResolvePath(const std::string& fileName)
{
    // Empty and absolute names come back unchanged, so a path that is already resolved to an
    // absolute one can pass through again without harm.
    const wxString name = Text(fileName);
    if (name.empty() || wxFileName(name).IsAbsolute())
        return fileName;
    return std::string(ResourcePaths::GetPath(name).utf8_str());
}

CalCoreModelLoader::RawResult CalCoreModelLoader::ReadRawTexture(const std::string& fileName, RawImage& image)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return RawResult::Missing;
    in.seekg(0, std::ios::end);
    // A failed seek or tell gives -1, which the test for fewer than 12 bytes also catches.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    unsigned char header[12];
    if (size < 12 || !in.read(reinterpret_cast<char*>(header), sizeof header))
        return RawResult::Damaged;
    const std::int32_t width = LittleEndian(header), height = LittleEndian(header + 4), depth = LittleEndian(header + 8);
    if (width <= 0 || height <= 0 || depth <= 0 || depth > 4)
        return RawResult::Damaged;
    // The pixels the header asks for must be in the file before any memory is taken for them.
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                                static_cast<std::uint64_t>(depth);
    // The product cannot overflow 64 bits, as two sides below 2^31 and a depth of at most 4 stay
    // under 2^64. A 64 x 64 map of depth 3 needs 12288 bytes after the 12-byte header; surplus
    // bytes at the end are accepted.
    if (bytes > static_cast<std::uint64_t>(size - 12))
        return RawResult::Damaged;
    image.width = width;
    image.height = height;
    image.depth = depth;
    image.pixels.resize(static_cast<std::size_t>(bytes));
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(bytes))) {
        // The sizes and buffer were already filled in, so they are reset here; the earlier Damaged
        // returns come before the image is touched.
        image = RawImage();
        return RawResult::Damaged;
    }
    return RawResult::Ok;
}

unsigned int CalCoreModelLoader::LoadTexture(const std::string& fileName)
{
    // Tested before the file is opened, so a model can be loaded without a window; its maps then
    // simply have no texture.
    if (!gl::HasCurrentContext())
        return 0;
    // The extension alone chooses the reader; the contents are not looked at to find the kind of
    // image.
    const std::string ext = Extension(fileName);
    if (ext == "raw") {
        RawImage raw;
        if (!ReadRawMap(fileName, raw, false))
            return 0;
        // ReadRawMap succeeded, so the depth lies within the 1 to 4 that FormatOfDepth requires.
        // The same format serves for the pixels and for the stored texture.
        const unsigned int format = FormatOfDepth(raw.depth);
        return Upload(static_cast<int>(format), format, raw.width, raw.height, raw.pixels.data(), 1);
    }
    if (ext == "tga") {
        TgaImage tga;
        if (!ReadTgaMap(fileName, tga))
            return 0;
        // The reader gives four bytes a pixel for true colour (alpha 255 where the file has none) and one byte
        // for greyscale; a 24-bit file becomes an RGB texture, a 32-bit file an RGBA texture.
        const bool grey = tga.GetBitsPerPixel() == 8;
        const unsigned int format = grey ? GL_LUMINANCE : GL_RGBA;
        const int internal = grey ? GL_LUMINANCE : tga.GetHeader().pixelDepth == 32 ? GL_RGBA : GL_RGB;
        return Upload(internal, format, tga.GetWidth(), tga.GetHeight(), tga.GetData(), 2);
    }
    wxImage image;
    VECTOR2 fraction;
    // Only the image is used here; the fraction the call also fills in is dropped.
    if (!LoadImageForTexture(Text(fileName), image, fraction)) {
        wxLogWarning("UNABLE TO LOAD Uniform Texture file");
        return 0;
    }
    return Upload(GL_RGB, GL_RGB, image.GetWidth(), image.GetHeight(), image.GetData(), 3);
}

unsigned int CalCoreModelLoader::LoadTextureAlpha(const std::string& fileName)
{
    if (!gl::HasCurrentContext())
        return 0;
    const std::string ext = Extension(fileName);
    if (ext == "raw") {
        RawImage raw;
        if (!ReadRawMap(fileName, raw, true))
            return 0;
        // Whatever the map's depth, it is reduced to one byte a pixel, because GL_ALPHA reads
        // exactly one.
        const std::vector<unsigned char> alpha =
            FirstBytes(raw.pixels.data(), static_cast<std::size_t>(raw.width) * static_cast<std::size_t>(raw.height),
                       raw.depth);
        return Upload(GL_ALPHA, GL_ALPHA, raw.width, raw.height, alpha.data(), 4);
    }
    if (ext == "tga") {
        TgaImage tga;
        if (!ReadTgaMap(fileName, tga))
            return 0;
        // The depth is that of the decoded pixels: 8 bits give 1 and 32 bits give 4. In an RGBA
        // pixel the first byte is red, so the alpha of the texture comes from the red channel and
        // not from the file's own alpha.
        const int depth = tga.GetBitsPerPixel() / 8;
        const std::vector<unsigned char> alpha = FirstBytes(
            tga.GetData(), static_cast<std::size_t>(tga.GetWidth()) * static_cast<std::size_t>(tga.GetHeight()), depth);
        return Upload(GL_ALPHA, GL_ALPHA, tga.GetWidth(), tga.GetHeight(), alpha.data(), 5);
    }
    return 0;
}

CoreModelPtr CalCoreModelLoader::LoadCalCoreModel(const std::string& fileName)
{
    // Cleared before anything can fail, so ids of a previous file are not taken for this one's.
    m_animationIds.clear();
    std::ifstream file(ResolvePath(fileName), std::ios::binary);
    if (!file) {
        wxLogWarning("Failed to open model configuration file '%s'", Text(fileName));
        return nullptr;
    }
    // Syntax faults on any line are found here, before a model exists or a kit file is opened.
    const ModelConfiguration configuration = ModelConfiguration::Parse(file);
    switch (configuration.fault) {
    case ModelConfiguration::Fault::None:
        break;
    case ModelConfiguration::Fault::ReadError:
        wxLogWarning("Error while reading from the model configuration file '%s'", Text(fileName));
        return nullptr;
    case ModelConfiguration::Fault::MissingEquals:
        wxLogWarning("%s, (%i): Invalid syntax", Text(fileName), configuration.faultLine);
        return nullptr;
    case ModelConfiguration::Fault::UnknownKey:
        wxLogError("CalCoreModelLoader::LoadCalCoreModel Invalid syntax in file %s (%i)", Text(fileName),
                   configuration.faultLine);
        return nullptr;
    }

    CoreModelPtr model(new CalCoreModel("dummy"));
    // A path given to the constructor wins over the file's path lines. Otherwise a path line acts
    // on the entries after it: "data/a/" followed by a mesh "body.xmf" gives "data/a/body.xmf",
    // while entries before the line are resolved without that prefix.
    std::string prefix = m_path;
    using Key = ModelConfiguration::Key;
    for (const ModelConfiguration::Entry& entry : configuration.entries) {
        wxLogStatus("New reading line '%s'...", Text(entry.value));
        const std::string full = ResolvePath(prefix + entry.value);
        // Cal3D is given a file of the kit only when it passed the check; materials it is never given.
        if (entry.key == Key::Skeleton || entry.key == Key::Animation || entry.key == Key::Mesh) {
            // The bone count is that of the model so far, so the skeleton line must come before
            // the meshes and animations. Until then the count is 0 and a mesh or animation that
            // refers to a bone is refused.
            const wxString why = CheckCalFile(Text(full), SkeletonBoneCount(*model));
            if (!why.empty()) {
                wxLogError("CalCoreModelLoader::LoadCalCoreModel %s - the file \"%s\" is refused: %s", Text(fileName),
                           Text(full), why);
                return nullptr;
            }
        }
        switch (entry.key) {
        case Key::Scale:
            break;  // applied after the last line
        case Key::Path:
            if (m_path.empty())
                prefix = entry.value;
            break;
        case Key::Skeleton:
            if (!model->loadCoreSkeleton(full)) {
                LogCalError(3);
                return nullptr;
            }
            break;
        case Key::Animation: {
            wxLogStatus("Loading animation '%s'...", Text(full));
            const int id = model->loadCoreAnimation(full, entry.value);
            if (id == -1) {
                LogCalError(1);
                return nullptr;
            }
            // Entries run in file order, so position n in this list belongs to the file's
            // animation line n, counted from 0.
            m_animationIds.push_back(id);
            break;
        }
        case Key::Mesh:
            wxLogStatus("Loading mesh '%s'...", Text(entry.value));
            if (model->loadCoreMesh(full, entry.value) == -1) {
                LogCalError(4);
                return nullptr;
            }
            break;
        case Key::Material:
            wxLogStatus("Loading material '%s'...", Text(entry.value));
            if (AddMaterialFile(*model, Text(full), "CalCoreModelLoader::LoadCalCoreModel") == -1)
                return nullptr;
            break;
        }
    }
    // Everything else hangs on the skeleton: a file without one is not a model.
    if (!model->getCoreSkeleton()) {
        wxLogError("CalCoreModelLoader::LoadCalCoreModel %s names no skeleton", Text(fileName));
        return nullptr;
    }
    // Done after the loop, so the prefix is the one in force after the last line, and it serves
    // all materials alike, wherever their lines stood.
    for (int id = 0; id < model->getCoreMaterialCount(); ++id) {
        CalCoreMaterial* material = model->getCoreMaterial(id);
        if (!material)
            continue;
        // The material's file name field receives the path prefix, not the name of a file.
        material->setFilename(prefix);
        AttachMapTextures(*material, prefix);
    }
    // Scaling acts on what the model already holds, so it waits until the skeleton, meshes and
    // animations are loaded. A scale of exactly 1 would change nothing and is skipped.
    const double scale = configuration.Scale();
    if (scale != 1.0)
        model->scale(static_cast<float>(scale));
    // This comes after the scaling because the boxes are computed from the mesh vertices and must
    // match their final size.
    model->getCoreSkeleton()->calculateBoundingBoxes(model.get());
    return model;
}

} // namespace qvt::figures
