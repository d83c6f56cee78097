#pragma once
// The program's own reader of Cal3D material files, for the figures' materials, the uniforms' and the equipment's:
// every file is read as a regular file of bounded size, checked whole, and handed to Cal3D as a built material
// (CalCoreModel::addCoreMaterial); Cal3D's own material loader, which trusts what it reads, never sees a file.
//
// XML material ".xrf": either a header element and then the material,
//   <HEADER MAGIC="XRF" VERSION="1100" />
//   <MATERIAL NUMMAPS="1">
// or the material alone with its version (<MATERIAL VERSION="1000" NUMMAPS="0">). Inside the material:
//   <AMBIENT>r g b a</AMBIENT>, <DIFFUSE>, <SPECULAR>   each part an integer 0 to 255
//   <SHININESS>0.35</SHININESS>                          a decimal
//   <MAP>Jacket.png</MAP> ...                            NUMMAPS of them: the colour map, then alpha maps
// Binary material ".crf" (little-endian): "CRF\0", the version (int32), ambient, diffuse and specular (four bytes
// each), the shininess (float32), the number of maps (int32), and each map's file name as an int32 length and
// that many bytes (the name ends at its first zero byte).
//
// A map's file name is relative to the material's folder; a name that leaves it (absolute, or through "..") is
// refused with the material.

#include <cal3d/corematerial.h>

#include <wx/string.h>

#include <string>
#include <vector>

class CalCoreModel;

namespace qvt::figures {

struct MaterialData {
    CalCoreMaterial::Color ambient{};
    CalCoreMaterial::Color diffuse{};
    CalCoreMaterial::Color specular{};
    float shininess = 0.0f;
    std::vector<std::string> maps;
};

// Material files larger than this are refused unread; no material names more maps than this.
constexpr std::size_t kMostMaterialBytes = std::size_t(1) << 20;
constexpr int kMostMaterialMaps = 16;

// The material in the bytes, binary when `binary`. False, with the reason for the user in `why`, for anything that
// is not a whole material.
bool ParseMaterial(const std::string& bytes, bool binary, MaterialData& material, wxString& why);
// The material file at path: binary when its extension is "crf" (any case), XML otherwise.
bool ReadMaterialFile(const wxString& path, MaterialData& material, wxString& why);

// A Cal3D material of the data, its maps without user data; owned by the caller until a core model takes it.
CalCoreMaterialPtr BuildCoreMaterial(const MaterialData& material, const std::string& fileName);

// Reads the file and adds its material to the core model: its id, or -1 with the reason logged at error level
// ("<who> - the material file \"<path>\" is refused: <why>") and in `why` when asked.
int AddMaterialFile(CalCoreModel& model, const wxString& path, const wxString& who, wxString* why = nullptr);

}  // namespace qvt::figures
