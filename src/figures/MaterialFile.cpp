/*
 * Turns the bytes of a material file into a MaterialData, and that into a core material added to a
 * core model. AddMaterialFile runs the whole path: ReadMaterialFile fetches the bytes,
 * ParseMaterial picks the XML or the binary parser and then checks the map names, and
 * BuildCoreMaterial makes the Cal3D object. The parsers fill their result as they go, so
 * ParseMaterial clears it on failure, and a caller gets a whole material or an empty one. A
 * refusal travels up as false with a reason worded to follow "is refused:".
 */
#include "figures/MaterialFile.h"

#include "foundation/XmlDocument.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace qvt::figures {

namespace {

// A map name stays inside the material's folder.
bool IsContainedName(const std::string& name)
{
    // Both kinds of slash count as separators on every platform. A zero byte is refused because a
    // C string would end there and name another file than the one checked.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Looks at the name one part at a time; only a part that is exactly ".." refuses it, so
    // "a/../b.png" fails and "a..b.png" passes. After the last part start is size + 1, which ends
    // the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ReadColourElement(const XmlElement& material, const char* name, CalCoreMaterial::Color& colour, wxString& why)
{
    const XmlElement* element = material.Child(name);
    if (!element) {
        why = wxString::Format(_("its material has no %s colour"), name);
        return false;
    }
    std::istringstream parts(element->text);
    parts.imbue(std::locale::classic());
    // Read as int, since >> into an unsigned char would take a single character instead of a
    // number.
    int values[4];
    for (int& value : values)
        if (!(parts >> value) || value < 0 || value > 255) {
            why = wxString::Format(_("its %s colour is not four numbers from 0 to 255"), name);
            return false;
        }
    colour = {static_cast<unsigned char>(values[0]), static_cast<unsigned char>(values[1]),
              static_cast<unsigned char>(values[2]), static_cast<unsigned char>(values[3])};
    return true;
}

// False for a missing attribute (null), an empty one, or text after the digits such as "12a". A
// number too large for long comes back as the largest long, which the limit then refuses.
bool ReadWholeNumber(const std::string* text, long most, long& value)
{
    if (!text || text->empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text->c_str(), &end, 10);
    return *end == '\0' && value >= 0 && value <= most;
}

bool ParseXmlMaterial(const std::string& bytes, MaterialData& data, wxString& why)
{
    XmlElement top;
    if (!ReadXmlElements(bytes, top, &why))
        return false;
    const XmlElement* header = top.Child("HEADER");
    const XmlElement* material = top.Child("MATERIAL");
    if (!material) {
        why = _("it holds no material");
        return false;
    }
    long version = 0;
    const std::string* versionText = header ? header->Attribute("VERSION") : material->Attribute("VERSION");
    if (header && (!header->Attribute("MAGIC") || *header->Attribute("MAGIC") != "XRF")) {
        why = _("its header is no material header");
        return false;
    }
    // A header states the version; a material without one may state it (Cal3D reads both).
    if ((header || versionText) && !ReadWholeNumber(versionText, 1000000, version)) {
        why = _("it gives no version");
        return false;
    }
    long mapCount = 0;
    if (!ReadWholeNumber(material->Attribute("NUMMAPS"), kMostMaterialMaps, mapCount)) {
        why = wxString::Format(_("its number of maps is not a number from 0 to %d"), kMostMaterialMaps);
        return false;
    }
    if (!ReadColourElement(*material, "AMBIENT", data.ambient, why) ||
        !ReadColourElement(*material, "DIFFUSE", data.diffuse, why) ||
        !ReadColourElement(*material, "SPECULAR", data.specular, why))
        return false;
    const XmlElement* shininess = material->Child("SHININESS");
    std::istringstream shine(shininess ? shininess->text : std::string());
    // The classic locale keeps the decimal point a point: under one with a decimal comma, "0.35"
    // would be read as 0.
    shine.imbue(std::locale::classic());
    if (!shininess || !(shine >> data.shininess) || !std::isfinite(data.shininess)) {
        why = _("its shininess is not a number");
        return false;
    }
    // Takes the first mapCount maps in file order and ignores further ones; too few are refused
    // below.
    for (const XmlElement& child : material->children)
        if (child.name == "MAP" && static_cast<long>(data.maps.size()) < mapCount) {
            std::string name = child.text;
            // A name of blanks only becomes empty here: npos erases everything, and npos + 1 wraps
            // to 0. ParseMaterial then refuses it.
            name.erase(0, name.find_first_not_of(" \t\r\n"));
            name.erase(name.find_last_not_of(" \t\r\n") + 1);
            data.maps.push_back(name);
        }
    if (static_cast<long>(data.maps.size()) != mapCount) {
        why = wxString::Format(_("it names %ld maps but holds %zu"), mapCount, data.maps.size());
        return false;
    }
    return true;
}

// A cursor over the bytes, which it only refers to, so they must outlive it. A failed read leaves
// the position where it was.
class BinaryReader {
public:
    explicit BinaryReader(const std::string& bytes) : m_bytes(bytes) {}
    bool Bytes(void* out, std::size_t count)
    {
        // m_at never passes the size, so the subtraction cannot wrap, while m_at + count could.
        if (count > m_bytes.size() - m_at)
            return false;
        std::memcpy(out, m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    bool Int(std::int32_t& value)
    {
        unsigned char b[4];
        if (!Bytes(b, 4))
            return false;
        // Put together byte by byte, so the host's byte order does not matter: 4C 04 00 00 gives
        // 0x44C, that is 1100.
        const std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool Float(float& value)
    {
        std::int32_t bits = 0;
        if (!Int(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    std::size_t Left() const { return m_bytes.size() - m_at; }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

bool ParseBinaryMaterial(const std::string& bytes, MaterialData& data, wxString& why)
{
    BinaryReader in(bytes);
    char magic[4];
    std::int32_t version = 0;
    if (!in.Bytes(magic, 4) || std::memcmp(magic, "CRF\0", 4) != 0) {
        why = _("it is no binary material");
        return false;
    }
    // Set ahead so that each early return below on a short read carries it; cleared once the last
    // map is read.
    why = _("it is cut short");
    if (!in.Int(version) || !in.Bytes(&data.ambient, 4) || !in.Bytes(&data.diffuse, 4) ||
        !in.Bytes(&data.specular, 4) || !in.Float(data.shininess))
        return false;
    std::int32_t count = 0;
    if (!in.Int(count))
        return false;
    if (count < 0 || count > kMostMaterialMaps) {
        why = wxString::Format(_("its number of maps is not a number from 0 to %d"), kMostMaterialMaps);
        return false;
    }
    for (std::int32_t map = 0; map < count; ++map) {
        std::int32_t length = 0;
        if (!in.Int(length))
            return false;
        // Checked before the string is made, so a wrong length cannot ask for up to 2 GB; it also
        // means the read below cannot fail.
        if (length < 0 || static_cast<std::size_t>(length) > in.Left())
            return false;
        std::string name(static_cast<std::size_t>(length), '\0');
        in.Bytes(&name[0], name.size());
        // A stored length of 11 for "Jacket.png" and its zero byte becomes a name of 10
        // characters.
        name.resize(std::strlen(name.c_str()));
        data.maps.push_back(name);
    }
    why.clear();
    if (!std::isfinite(data.shininess)) {
        why = _("its shininess is not a number");
        return false;
    }
    return true;
}

}  // namespace

bool ParseMaterial(const std::string& bytes, bool binary, MaterialData& material, wxString& why)
{
    material = MaterialData();
    why.clear();
    if (!(binary ? ParseBinaryMaterial(bytes, material, why) : ParseXmlMaterial(bytes, material, why))) {
        material = MaterialData();
        return false;
    }
    // Checked here, once for both formats, before the material is handed on.
    for (const std::string& map : material.maps)
        if (!IsContainedName(map)) {
            why = wxString::Format(_("its map \"%s\" lies outside the material's folder"), wxString::FromUTF8(map));
            material = MaterialData();
            return false;
        }
    return true;
}

bool ReadMaterialFile(const wxString& path, MaterialData& material, wxString& why)
{
    material = MaterialData();
    std::string bytes;
    if (!platform::ReadRegularFile(path, kMostMaterialBytes, bytes, &why))
        return false;
    return ParseMaterial(bytes, wxFileName(path).GetExt().Lower() == "crf", material, why);
}

CalCoreMaterialPtr BuildCoreMaterial(const MaterialData& data, const std::string& fileName)
{
    CalCoreMaterialPtr material = new CalCoreMaterial();
    material->setAmbientColor(data.ambient);
    material->setDiffuseColor(data.diffuse);
    material->setSpecularColor(data.specular);
    material->setShininess(data.shininess);
    // setMap refuses an index beyond the reserved count, so the room comes first.
    material->reserve(static_cast<int>(data.maps.size()));
    for (std::size_t i = 0; i < data.maps.size(); ++i)
        material->setMap(static_cast<int>(i), CalCoreMaterial::Map{data.maps[i], nullptr});
    material->setFilename(fileName);
    return material;
}

int AddMaterialFile(CalCoreModel& model, const wxString& path, const wxString& who, wxString* why)
{
    MaterialData data;
    wxString reason;
    if (!ReadMaterialFile(path, data, reason)) {
        wxLogError("%s - the material file \"%s\" is refused: %s", who, path, reason);
        if (why)
            *why = reason;
        return -1;
    }
    CalCoreMaterialPtr material = BuildCoreMaterial(data, std::string(path.utf8_str()));
    return model.addCoreMaterial(material.get());
}

}  // namespace qvt::figures
