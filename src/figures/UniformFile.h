#pragma once
// The files the uniform editor writes for a uniform, as bytes: the uniform file ".uni" and a region's material
// file ".xrf", both with CR LF line ends, and the rules that keep a uniform's files inside its figure's folder.
//
// ".uni" (read by ModelGroup::LoadUniform and LoadUniformProfile; the layout is what other systems expect):
//   #, "# Quorvant Uniform File (.Uni)", #, "# model: <figure>", "# <base>", two empty lines,
//   "Directory = <base>/", empty, "Name = ", empty, "Creator = ", empty,
//   " #Logo image must be in ...", "Logo = ", empty, and with a preview its comment, "Preview = " and an empty line,
//   one "Accessory = <mesh>" per accessory worn, two empty lines,
//   per saved region " #<part> material", "<id>\t=\t<part>_material.xrf" and an empty line,
//   two empty lines and a last "#" without a line end (the readers never read that line).
// Texts are written in UTF-8.
//
// ".xrf": <MATERIAL VERSION="1000" NUMMAPS="n">, then one blank in front of AMBIENT, DIFFUSE and SPECULAR (four
// integers 0 to 255), SHININESS (at most six significant digits, 5.0 written "5") and one MAP per map (a file
// name in the material's folder), and </MATERIAL>; no XML declaration.

#include "figures/MaterialFile.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace qvt::figures {

struct UniformFileRegion {
    wxString part;   // the part's name: its material file is <part>_material.xrf
    int regionId = 0;
};

struct UniformFileText {
    wxString figure;
    wxString base;      // the file name without ".uni": also the material folder's name
    wxString name;
    wxString creator;
    wxString logo;
    wxString preview;   // no preview lines when empty
    std::vector<wxString> accessories;   // meshes, in the order they were hung
    std::vector<UniformFileRegion> regions;  // in the order of the figure's parts
};

std::string FormatUniformFile(const UniformFileText& text);
std::string FormatMaterialFile(const MaterialData& material);

// The material file name and the image names of a region's part.
wxString MaterialFileName(const wxString& part);
// "<part><.ext>" for the colour map, "<part>Alpha<.ext>" for the alpha map; ext is taken from source.
wxString MapFileName(const wxString& part, const wxString& source, bool alpha);

// A name that stays in its folder: not empty, no separator, not "." or "..", no NUL.
bool IsPlainFileName(const wxString& name);
// One plain folder name, with or without its trailing "/".
bool IsPlainFolderName(const wxString& name);

// The first file name of the uniform in the folder that no file takes: "<name>.uni", then "<name>(1).uni",
// "<name>(2).uni" and on.
wxString FreeUniformFileName(const wxString& folder, const wxString& name);

}  // namespace qvt::figures
