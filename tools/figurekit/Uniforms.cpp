// The stock uniform "Quorvant" of each figure, in the uniform folders the program installs into the user's
// "Uniforms" content folder at start-up ("Uniforms/James/Quorvant.uni", "Uniforms/Sally/Quorvant.uni"), written
// as the uniform editor saves them: the text file with its material folder "Quorvant/" holding one material per
// region and per accessory worn. Every body region is named, so nothing of the figure is left without a material.
// Like every uniform the editor saves, each names its logo "Banner.jpg" (drawn by the artwork generator, beside the
// materials) and its preview "Preview.jpg": the figure standing in the uniform, drawn here from the kit's own
// meshes in the standing pose, as the new-drill wizard's wardrobe shows it.
//
// The look: crimson and black with gold, white gloves and spats, a white shako with a black plume for the band;
// the guard in crimson with a gold skirt, headband and gauntlets.

#include "Body.h"
#include "Kit.h"
#include "Portrait.h"
#include "Rigs.h"

#include <map>
#include <sstream>

namespace kit {

namespace {

struct UniformLook {
    Figure figure;
    std::string name;                           // the figure's name, its uniform folder
    std::map<std::string, Material> garments;   // by part name; other regions keep the figure's own material
    std::vector<std::string> accessories;       // parts worn, in this order
};

std::vector<UniformLook> Looks()
{
    const Material crimson = Plain(164, 24, 42, 0.35);
    const Material gold = Plain(212, 168, 56, 0.55);
    const Material black = Plain(24, 24, 30, 0.25);
    const Material white = Plain(246, 246, 242, 0.2);
    return {
        {Figure::James,
         "James",
         {{"Jacket", crimson}, {"Sleeves", crimson}, {"Gloves", white}, {"Pants", black},
          {"Shoes", Plain(16, 16, 20, 0.8)}, {"Spats", white}, {"Shako", Plain(248, 248, 244, 0.35)},
          {"Plume", Plain(20, 20, 24, 0.1)}, {"Sash", gold}, {"Gauntlets", white}},
         {"Shako", "Plume", "Sash", "Gauntlets"}},
        {Figure::Sally,
         "Sally",
         {{"Top", crimson}, {"Sleeves", crimson}, {"Skirt", gold}, {"Shoes", Plain(20, 20, 24, 0.6)},
          {"Headband", gold}, {"Gauntlets", gold}},
         {"Headband", "Gauntlets"}},
    };
}

// The figure at attention in the uniform: both body halves and the accessories worn, each region in its
// material. The hands stand a little off the sides, so that the guard's hands show beside the flare of her
// skirt and the band's gloves beside the trousers.
Picture Preview(const UniformLook& look, const std::map<int, Material>& threads,
                const std::vector<AccessoryMesh>& worn)
{
    const UpperRig& rig = look.figure == Figure::James ? JamesUpper() : SallyUpper();
    const Mesh bottom = BottomMesh(look.figure);
    const Mesh top = TopMesh(look.figure);
    const std::vector<Key> legs = SolveLegs(StandingLegs());
    UpperPose pose = RestingUpper(rig);
    const double away = look.figure == Figure::James ? 4.0 : 9.0;
    pose.hands[kRight].wrist += Vec3(-away, 0.0, 0.0);
    pose.hands[kLeft].wrist += Vec3(away, 0.0, 0.0);
    const std::vector<Key> upper = SolveUpper(rig, pose);
    std::vector<PosedMesh> meshes = {{&bottom, &Legs().skeleton, legs}, {&top, &rig.skeleton, upper}};
    for (const AccessoryMesh& accessory : worn)
        meshes.push_back({&accessory.mesh, &rig.skeleton, upper});
    return Portrait(meshes, threads);
}

void WriteUniform(Output& out, const UniformLook& look)
{
    const std::string folder = "Uniforms/" + look.name + "/";
    const std::string materials = folder + "Quorvant/";
    std::ostringstream text;
    text << "#\r\n# Quorvant Uniform File (.Uni)\r\n#\r\n# model: " << look.name << "\r\n# Quorvant\r\n\r\n\r\n"
         << "Directory = Quorvant/\r\n\r\nName = Quorvant\r\n\r\nCreator = Quorvant\r\n\r\n"
         << " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\r\nLogo = Banner.jpg\r\n\r\n"
         << " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\r\nPreview = Preview.jpg\r\n\r\n";
    std::map<std::string, AccessoryMesh> accessories;
    for (AccessoryMesh& accessory : Accessories(look.figure))
        accessories.emplace(accessory.name, std::move(accessory));
    std::vector<AccessoryMesh> worn;
    for (const std::string& name : look.accessories) {
        text << "Accessory = " << name << "_mesh.xmf\r\n";
        worn.push_back(accessories.at(name));
    }
    text << "\r\n\r\n";
    std::map<int, Material> threads;
    auto region = [&](const std::string& name, int id, const Material& own) {
        const auto garment = look.garments.find(name);
        const Material& material = garment == look.garments.end() ? own : garment->second;
        out.Text(materials + name + "_material.xrf", UniformMaterialXml(material));
        threads[id] = material;
        text << " #" << name << " material\r\n" << id << "\t=\t" << name << "_material.xrf\r\n\r\n";
    };
    for (const RegionLook& body : Regions(look.figure))
        region(body.name, body.id, body.material);
    for (const std::string& name : look.accessories)
        region(name, accessories.at(name).id, accessories.at(name).material);
    text << "\r\n\r\n#";
    out.Text(folder + "Quorvant.uni", text.str());
    out.Bytes(materials + "Preview.jpg", JpegBytes(Preview(look, threads, worn), 92));
}

void WriteUniforms(Output& out)
{
    for (const UniformLook& look : Looks())
        WriteUniform(out, look);
}

} // namespace

KIT_PIECE(Uniforms, "the stock uniform \"Quorvant\" of James and Sally, installed into the user's Uniforms folder",
          WriteUniforms);

} // namespace kit
