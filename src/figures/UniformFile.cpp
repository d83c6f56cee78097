/*
 * Builds the text of a uniform's ".uni" file and of a region's material file, and derives the
 * names that go with them. The two formatters only return strings, so saving is left to the
 * caller. A region's line takes its file name from MaterialFileName; a material saved under any
 * other name would not be found through that line. Of the name rules, only FreeUniformFileName
 * looks at the disk.
 */
#include "figures/UniformFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <locale>
#include <sstream>

namespace qvt::figures {

namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

void Colour(std::ostringstream& out, const char* element, const CalCoreMaterial::Color& colour)
{
    // Cal3D keeps the channels as bytes, which a stream would write as characters; the casts make
    // 255 come out as digits.
    out << " <" << element << ">" << int(colour.red) << ' ' << int(colour.green) << ' ' << int(colour.blue) << ' '
        << int(colour.alpha) << "</" << element << ">\r\n";
}

}  // namespace

std::string FormatUniformFile(const UniformFileText& text)
{
    std::ostringstream out;
    out << "#\r\n# Quorvant Uniform File (.Uni)\r\n#\r\n# model: " << Utf8(text.figure) << "\r\n# "
        << Utf8(text.base) << "\r\n\r\n\r\nDirectory = " << Utf8(text.base) << "/\r\n\r\nName = " << Utf8(text.name)
        << "\r\n\r\nCreator = " << Utf8(text.creator) << "\r\n\r\n"
        << " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\r\nLogo = " << Utf8(text.logo)
        << "\r\n\r\n";
    if (!text.preview.empty())
        out << " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\r\nPreview = "
            << Utf8(text.preview) << "\r\n\r\n";
    for (const wxString& mesh : text.accessories)
        out << "Accessory = " << Utf8(mesh) << "\r\n";
    out << "\r\n\r\n";
    for (const UniformFileRegion& region : text.regions)
        out << " #" << Utf8(region.part) << " material\r\n"
            << region.regionId << "\t=\t" << Utf8(MaterialFileName(region.part)) << "\r\n\r\n";
    out << "\r\n\r\n#";
    return out.str();
}

std::string FormatMaterialFile(const MaterialData& material)
{
    std::ostringstream out;
    // Keeps the decimal point whatever the global locale is: a shininess of 12.5 is never written
    // as 12,5.
    out.imbue(std::locale::classic());
    out << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" << material.maps.size() << "\">\r\n";
    Colour(out, "AMBIENT", material.ambient);
    Colour(out, "DIFFUSE", material.diffuse);
    Colour(out, "SPECULAR", material.specular);
    out << " <SHININESS>" << material.shininess << "</SHININESS>\r\n";
    for (const std::string& map : material.maps)
        out << " <MAP>" << map << "</MAP>\r\n";
    out << "</MATERIAL>\r\n";
    return out.str();
}

wxString MaterialFileName(const wxString& part)
{
    return part + "_material.xrf";
}

wxString MapFileName(const wxString& part, const wxString& source, bool alpha)
{
    // GetExt leaves out the dot, so it is put back only with an extension: Head and face.png give
    // HeadAlpha.png, a source named face gives HeadAlpha.
    const wxString ext = wxFileName(source).GetExt();
    return part + (alpha ? "Alpha" : "") + (ext.empty() ? wxString() : "." + ext);
}

bool IsPlainFileName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos &&
           name.find(wxUniChar(0)) == wxString::npos;
}

bool IsPlainFolderName(const wxString& name)
{
    wxString bare = name;
    // Only one separator is taken off: "Coat/" passes, while "Coat//" still holds one and "/"
    // becomes empty, so both are refused.
    if (bare.EndsWith("/") || bare.EndsWith("\\"))
        bare.RemoveLast();
    return IsPlainFileName(bare);
}

wxString FreeUniformFileName(const wxString& folder, const wxString& name)
{
    wxString file = name + ".uni";
    // A folder of that name counts as taken too. Nothing is created here, so the name stays free
    // until the caller saves.
    for (int counter = 1; wxFileName(folder, file).Exists(); ++counter)
        file = name + wxString::Format("(%d).uni", counter);
    return file;
}

}  // namespace qvt::figures
