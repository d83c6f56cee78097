#pragma once
// One entry of a figure's parts table "ModelParts.cfg" (in the figure's model folder): a body region, an
// accessory or an equipment item.
//
// Lines in the program's key-value syntax (foundation/KeyValueLines.h; a last line without a line feed is not
// read). "Name" starts a part (colour white, material set 0, colour off); "Id" (a leading decimal integer, 0
// without one), "Accessory", "Mesh", "DefaultTexture" and "Animations" (an animation list in the model folder,
// root "EQUIPMENT", whose entries are appended) fill the part started last. Any other key, or a line without
// "=", ends the read as a syntax error (the parts read so far stay); keys before the first "Name" are ignored.
//
// Id is the Cal3D material thread of the part's submeshes: below 4000 (outside 1800 to 2099) upper-body regions
// and accessories, 1800 to 2099 equipment, 4000 and up lower-body regions. Accessory is "No" for a region of the
// body, "Equip" for an equipment item, and otherwise names where an accessory is worn.

#include "figures/AnimationEntry.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <istream>
#include <vector>

class UniformPart {
public:
    wxString name;
    wxString accessory;
    wxString mesh;
    wxString defaultTexture;
    int meshIndex = -1;
    int submeshIndex = -1;
    int id = -1;
    int equipmentMaterialId = -1;
    int materialSet = -1;
    wxColour colour;
    bool colourOff = false;
    std::vector<AnimationEntry> animations;

    bool IsRegion() const { return accessory == "No"; }
    bool IsEquipment() const { return accessory == "Equip"; }
    // The first animation of that name (case-sensitive); null when there is none.
    AnimationEntry* GetAnimation(const wxString& animationName);

    enum class ReadResult { Read, Syntax, ReadError };
    // Appends the parts of a table to `parts`; listFolder is the folder of the animation lists ("data/Male01").
    // On Syntax, faultLine is the line's number.
    static ReadResult ReadParts(std::istream& in, const wxString& listFolder, std::vector<UniformPart>& parts,
                                int& faultLine);
};
