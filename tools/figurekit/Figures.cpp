// The figures' upper bodies and everything the parts tables tie together: for each figure its "Top.cfg", the
// body mesh (core mesh 0), the standing pose (core animation 0), the base material of each body region, the
// accessories, the equipment meshes, materials and animation lists, and "ModelParts.cfg"; and the equipment list
// "bitmaps/Equipment/Equipment.cfg" with the flag pole's material.
//
// Parts table order matters to the program: a part's mesh index is the core mesh that carries its Id, and the
// program reaches the second cymbal plate and the upright flag as the core mesh just before the item's own, so
// "cymbalLeft18" comes right before "cymbal" and "FlagUp" right before "Flag".

#include "Body.h"
#include "Equipment.h"
#include "Kit.h"

#include <sstream>

namespace kit {

namespace {

struct FigureFiles {
    Figure figure;
    std::string name;    // "James"
    std::string folder;  // "Male01"
};

void Part(std::ostringstream& out, const std::string& name, int id, const std::string& accessory,
          const std::string& mesh, const std::string& animations = std::string())
{
    out << "\nName = " << name << "\n";
    if (id >= 0)
        out << "Id = " << id << "\n";
    out << "Accessory = " << accessory << "\n"
        << "Mesh = " << mesh << "\n";
    if (!animations.empty())
        out << "Animations = " << animations << "\n";
}

void WriteFigure(Output& out, const FigureFiles& f)
{
    const UpperRig& rig = f.figure == Figure::James ? JamesUpper() : SallyUpper();
    const std::string base = "data/" + f.folder + "/";
    out.Write(base + "Top_skeleton.xsf", rig.skeleton);
    out.Write(base + "Top_mesh.xmf", TopMesh(f.figure));
    out.Write(base + "Stand_animation.xaf", StandingUpper(rig));

    Configuration top;
    top.path = "data/";
    top.skeleton = f.folder + "/Top_skeleton.xsf";
    top.meshes = {f.folder + "/Top_mesh.xmf"};
    top.animations = {f.folder + "/Stand_animation.xaf"};
    out.Text("data/" + f.folder + "Top.cfg",
             top.Text("The upper body of " + f.name + ": core mesh 0 is the body, core animation 0 the standing pose."));

    std::ostringstream parts;
    parts << "# The parts of " << f.name << ": body regions (Accessory No), accessories worn with uniforms (the\n"
          << "# area they are worn on) and equipment (Equip, with its animation list). Id is the material thread of\n"
          << "# the part's submesh; <Name>_material.xrf in this folder is the part's own material.\n";
    for (const RegionLook& region : Regions(f.figure)) {
        const bool lower = region.id >= 4000;
        Part(parts, region.name, region.id, "No", f.folder + (lower ? "/Bottom_mesh.xmf" : "/Top_mesh.xmf"));
        out.Write(base + region.name + "_material.xrf", region.material);
    }
    for (const AccessoryMesh& accessory : Accessories(f.figure)) {
        const std::string mesh = accessory.name + "_mesh.xmf";
        Part(parts, accessory.name, accessory.id, accessory.area, mesh);
        out.Write(base + mesh, accessory.mesh);
        out.Write(base + accessory.name + "_material.xrf", accessory.material);
    }
    {
        // Empty hands, the item of a performer without equipment: James's upper body takes its standing pose for
        // it by the name "None"; Sally carries it like any item, with a "Set" loop of hands at the sides.
        const bool james = f.figure == Figure::James;
        const int id = james ? 1999 : 2099;
        const std::string mesh = james ? "None_mesh.xmf" : "guardNone_mesh.xmf";
        out.Write(base + mesh, EmptyHandsMesh(rig, id));
        std::string list;
        if (!james) {
            list = "NoneAnimations.xml";
            out.Write(base + "guardNoneSet_animation.xaf", StandingUpper(rig));
            out.Text(base + list, AnimationListXml("EQUIPMENT", {{"Set", "guardNoneSet_animation.xaf", true, 0.3}}));
        }
        Part(parts, "None", id, "Equip", mesh, list);
    }
    for (const Item& item : Items()) {
        if (Carrier(item) != f.figure)
            continue;
        const ItemModel model = BuildItem(item);
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            const auto& [file, mesh] = model.meshes[i];
            out.Write(base + file, mesh);
            if (i + 1 < model.meshes.size())  // the partner mesh loaded just before the item's own
                Part(parts, item.name == "cymbal" ? "cymbalLeft18" : item.name + "Up", -1, "Equip", file);
        }
        for (const ItemAnimation& animation : model.animations)
            out.Write(base + animation.file, animation.animation);
        const std::string list = item.name + "Animations.xml";
        std::vector<ListEntry> entries;
        for (const ItemAnimation& animation : model.animations)
            entries.push_back({animation.name, animation.file, animation.repeat, animation.fadeIn});
        out.Text(base + list, AnimationListXml("EQUIPMENT", entries));
        Part(parts, item.name, item.id, "Equip", model.meshes.back().first, list);
        out.Write(base + item.name + "_material.xrf", item.material);
        if (item.carry == Carry::Flag)
            out.Write(base + "guardFlagPole_material.xrf", Plain(196, 198, 206, 0.8));
    }
    out.Text(base + "ModelParts.cfg", parts.str());
}

std::string EquipmentList()
{
    std::ostringstream text;
    text << "# Quorvant equipment: what the figures can carry.\n"
            "# One entry per run of keys from DrillEnum to height; scale comes before width and height.\n"
            "# Ids below 2000 are carried by James, ids above 2000 by Sally; name is the figure's part that\n"
            "# carries the item, materialPath the item's material.\n";
    // The ensemble presets name the guard's flag line 2005: the same flag, under the id of its kind of flag.
    std::vector<Item> entries = Items();
    for (const Item& item : Items())
        if (item.carry == Carry::Flag) {
            entries.push_back(item);
            entries.back().id = 2005;
        }
    for (const Item& item : entries) {
        const std::string folder = Carrier(item) == Figure::James ? "data/Male01/" : "data/Sally/";
        const std::string mesh = item.carry == Carry::Flag ? "guardFlagDown_mesh.xmf" : item.name + "_mesh.xmf";
        text << "\nDrillEnum = " << item.id << "\n"
             << "name = " << item.name << "\n"
             << "path = " << folder << mesh << "\n"
             << "materialPath = " << folder << item.name << "_material.xrf\n"
             << "root1 = " << item.root1 << "\n"
             << "root2 = " << item.root2 << "\n"
             << "scale = 1\n"
             << "width = " << Number(item.iconWidth) << "\n"
             << "height = " << Number(item.iconHeight) << "\n";
    }
    return text.str();
}

void WriteFigures(Output& out)
{
    WriteFigure(out, {Figure::James, "James", "Male01"});
    WriteFigure(out, {Figure::Sally, "Sally", "Sally"});
    out.Text("bitmaps/Equipment/Equipment.cfg", EquipmentList());
    // The flag packages dress their pole from this material.
    out.Write("bitmaps/Equipment/guardFlagPole_material.xrf", Plain(196, 198, 206, 0.8));
}

} // namespace

KIT_PIECE(Figures, "James's and Sally's upper bodies, parts, equipment and the equipment list", WriteFigures);

} // namespace kit
