// Uniforms on the figures: the load order and names of both figures with their stock uniform, uniform ids and
// the routing of region materials into the two core models, the profiles of a uniform folder (names taken twice),
// and uniforms put on, shared and deleted.

#include "figures/CallyModel.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "support/TestLog.h"

#include <cal3d/coremodel.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

std::string Path(const wxString& path)
{
    return std::string(path.utf8_str());
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string MaterialText(int red)
{
    std::ostringstream text;
    text << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">\r\n <AMBIENT>" << red << " 0 0 255</AMBIENT>\r\n"
         << " <DIFFUSE>" << red << " 0 0 255</DIFFUSE>\r\n <SPECULAR>40 40 40 255</SPECULAR>\r\n"
         << " <SHININESS>0</SHININESS>\r\n <MAP>Cloth.tga</MAP>\r\n</MATERIAL>\r\n";
    return text.str();
}

class UniformTest : public ::testing::Test {
protected:
    // The figure's uniform folder in the user's content folder.
    static wxString Folder(const wxString& figure) { return qvt::misc::GetUniformsDir(true) + figure + "/"; }

    // A uniform file with its material folder "<base>/" holding a material for each of `materials`.
    static void WriteUniform(const wxString& figure, const wxString& base, const std::string& lines,
                             const std::vector<std::string>& materials = {})
    {
        wxFileName::Mkdir(Folder(figure) + base, 0777, wxPATH_MKDIR_FULL);
        std::ofstream(Path(Folder(figure) + base + ".uni"), std::ios::binary)
            << "Directory = " << base << "/\n" << lines;
        int red = 10;
        for (const std::string& material : materials)
            std::ofstream(Path(Folder(figure) + base + "/" + material), std::ios::binary) << MaterialText(red += 20);
    }

    static int MaterialOf(CalModel& model, int coreMesh, int submesh)
    {
        return model.getMesh(coreMesh)->getSubmesh(submesh)->getCoreMaterialId();
    }
};

TEST_F(UniformTest, BothFiguresLoadInOrderUnderTheirNamesAndWearTheirStockUniformFirst)
{
    const struct {
        const char* name;
        std::vector<std::string> accessories;
        std::vector<int> regions;
    } figures[] = {
        {"James", {"Shako_mesh.xmf", "Plume_mesh.xmf", "Sash_mesh.xmf", "Gauntlets_mesh.xmf"},
         {100, 101, 102, 103, 104, 200, 201, 202, 203, 4000, 4001, 4002}},
        {"Sally", {"Headband_mesh.xmf", "Gauntlets_mesh.xmf"}, {100, 101, 102, 103, 104, 200, 203, 4000, 4001, 4002}},
    };
    const AnimationList actions =
        LoadAnimationXML(qvt::ResourcePaths::GetPath("data/LowerBody/lowerAnimations.xml"), "REGION");
    ASSERT_TRUE(actions && !actions->empty());
    qvt::test::LogCapture log;
    ModelControl control;
    for (const auto& f : figures) {
        SCOPED_TRACE(f.name);
        ModelGroup* figure = control.GetModelGroup(f.name);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->GetName(), f.name);

        // The lower body's 24 cycles come first, then the actions of the list in its order.
        CalCoreModel& lower = *figure->GetLowerBodyCoreModel();
        for (std::size_t i = 0; i < actions->size(); ++i) {
            const AnimationEntry& entry = figure->GetLowerBodyAnimations().at((*actions)[i].name);
            EXPECT_EQ(entry.animationId, 24 + static_cast<int>(i)) << entry.name;
        }
        EXPECT_EQ(lower.getCoreAnimationCount(), 24 + static_cast<int>(actions->size()));
        // The upper body's standing pose is its first animation; the items' follow in parts order.
        int previous = 0;
        for (const UniformPart& part : figure->GetUniformParts())
            for (const AnimationEntry& entry : part.animations) {
                EXPECT_GT(entry.animationId, previous) << part.name << " " << entry.name;
                previous = entry.animationId;
            }

        // The stock uniform is the figure's first: id 1 on each figure, read from the program's own folder
        // while the user's has none.
        ASSERT_EQ(figure->GetLoadedUniforms().size(), 1u);
        const Uniform& stock = *figure->GetLoadedUniforms().front();
        EXPECT_EQ(stock.GetId(), 1);
        EXPECT_EQ(stock.GetName(), "Quorvant");
        EXPECT_EQ(stock.GetFileName(), "Quorvant.uni");
        EXPECT_EQ(stock.GetAccessories(), std::vector<wxString>(f.accessories.begin(), f.accessories.end()));
        for (int region : f.regions) {
            CalCoreModel& half = region < 4000 ? *figure->GetUpperBodyCoreModel() : lower;
            const int material = half.getCoreMaterialId(region, 1);
            EXPECT_GE(material, 0) << "region " << region;
            EXPECT_EQ(material, stock.GetRegionMaterialId(region)) << "region " << region;
            EXPECT_NE(material, half.getCoreMaterialId(region, 0)) << "the figure's own material, region " << region;
        }
    }
    EXPECT_FALSE(log.Contains("", wxLOG_Error));
    EXPECT_FALSE(log.Contains("", wxLOG_Warning));
}

// The stock uniforms name their logo and preview as the editor's saves do, and the preview is the figure in the
// uniform: whole, from its hat to its shoes, against the pale room, each band of the body in the colour the
// uniform gives it (not the figure's own colours: James's own jacket is blue, Sally's top purple).
TEST_F(UniformTest, EachStockUniformCarriesItsLogoAndAPictureOfTheFigureInItsColours)
{
    using Pixel = std::function<bool(int r, int g, int b)>;
    const Pixel crimson = [](int r, int g, int b) { return r > 90 && r > 2 * g && r > 2 * b; };
    const Pixel gold = [](int r, int g, int b) { return r > 120 && g > 80 && r > 2 * b && g > b + 40; };
    const Pixel dark = [](int r, int g, int b) { return std::max({r, g, b}) < 80; };
    const struct Band {
        double from, to;  // shares of the figure's height, from the top of the picture's figure down
        const char* what;
        Pixel colour;
    } james[] = {{0.36, 0.46, "jacket", crimson}, {0.70, 0.85, "pants", dark}},
      sally[] = {{0.24, 0.34, "top", crimson}, {0.46, 0.52, "skirt", gold}};
    const struct {
        const char* figure;
        std::vector<Band> bands;
    } figures[] = {{"James", {std::begin(james), std::end(james)}}, {"Sally", {std::begin(sally), std::end(sally)}}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.figure);
        const ModelGroup figure(f.figure);
        const std::unique_ptr<Uniform> stock =
            figure.LoadUniformProfile(qvt::ResourcePaths::GetPath(wxString("Uniforms/") + f.figure + "/Quorvant.uni"));
        ASSERT_TRUE(stock);
        EXPECT_EQ(stock->GetLogo(), "Banner.jpg");
        EXPECT_EQ(stock->GetPreview(), "Preview.jpg");
        const wxString folder = stock->GetFolder() + "/" + stock->GetDirectory();
        wxImage logo, preview;
        ASSERT_TRUE(qvt::ReadUserImage(folder + stock->GetLogo(), logo));
        EXPECT_EQ(logo.GetWidth(), 2 * logo.GetHeight());
        ASSERT_TRUE(qvt::ReadUserImage(folder + stock->GetPreview(), preview));
        ASSERT_EQ(preview.GetWidth() * 9, preview.GetHeight() * 4) << "the wardrobe's 80 by 180";
        const int width = preview.GetWidth(), height = preview.GetHeight();

        // The room: pale and hardly tinted in every corner.
        for (const wxPoint& corner : {wxPoint(0, 0), wxPoint(width - 1, 0), wxPoint(0, height - 1),
                                      wxPoint(width - 1, height - 1)}) {
            const int r = preview.GetRed(corner.x, corner.y), g = preview.GetGreen(corner.x, corner.y),
                      b = preview.GetBlue(corner.x, corner.y);
            EXPECT_GT(std::min({r, g, b}), 180) << corner.x << "," << corner.y;
            EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 60) << corner.x << "," << corner.y;
        }
        // The figure: every pixel clearly coloured or dark, the room's never.
        auto figurePixel = [&](int x, int y) {
            const int r = preview.GetRed(x, y), g = preview.GetGreen(x, y), b = preview.GetBlue(x, y);
            return std::max({r, g, b}) - std::min({r, g, b}) > 70 || std::max({r, g, b}) < 110;
        };
        int top = height, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (figurePixel(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LT(top, bottom);
        EXPECT_GT(top, 0) << "the hat is cut off";
        EXPECT_LT(bottom, height - 1) << "the shoes are cut off";
        EXPECT_GT(bottom - top, height * 3 / 4) << "the figure fills the picture's height";
        for (const Band& band : f.bands) {
            int coloured = 0, shown = 0;
            for (int y = top + static_cast<int>(band.from * (bottom - top));
                 y <= top + static_cast<int>(band.to * (bottom - top)); ++y)
                for (int x = 0; x < width; ++x)
                    if (figurePixel(x, y)) {
                        ++shown;
                        coloured += band.colour(preview.GetRed(x, y), preview.GetGreen(x, y), preview.GetBlue(x, y));
                    }
            EXPECT_GT(coloured, shown * 2 / 3) << band.what << ": " << coloured << " of " << shown;
        }
    }
}

TEST_F(UniformTest, UniformsTakeTheNextIdAndTheirRegionsGoToTheirBodyHalf)
{
    // 100 (torso) is a thread of the upper body, 4000 (legs) of the lower; 3999 and 4010 are threads of neither.
    WriteUniform("James", "Rain",
                 "Name = Rain\nCreator = Us\nEditable = False\nAccessory = Sash_mesh.xmf\n"
                 "100 = Torso_material.xrf\n4000 =\tLegs_material.xrf\n3999 = Upper_material.xrf\n"
                 "4010 = Lower_material.xrf\n101 = Missing_material.xrf\nPreview = Preview.jpg",
                 {"Torso_material.xrf", "Legs_material.xrf", "Upper_material.xrf", "Lower_material.xrf"});
    ModelControl control;
    ModelGroup& james = *control.GetModelGroup("James");
    CalCoreModel& upper = *james.GetUpperBodyCoreModel();
    CalCoreModel& lower = *james.GetLowerBodyCoreModel();
    const int upperMaterials = upper.getCoreMaterialCount();
    const int lowerMaterials = lower.getCoreMaterialCount();

    const Uniform* rain = james.GetUniformByName("Rain");
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->GetId(), 2);  // the stock uniform is 1
    EXPECT_TRUE(rain->IsEditable());  // only "false" makes it read-only
    EXPECT_EQ(rain->GetPreview(), "");  // a last line without a line feed is not read
    EXPECT_EQ(rain->GetCreator(), "Us");
    EXPECT_EQ(upper.getCoreMaterialCount(), upperMaterials + 2);
    EXPECT_EQ(lower.getCoreMaterialCount(), lowerMaterials + 2);
    const struct {
        int region;
        CalCoreModel* half;
        bool registered;
    } routes[] = {{100, &upper, true}, {4000, &lower, true}, {3999, &upper, false}, {4010, &lower, false}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.region);
        const int material = rain->GetRegionMaterialId(r.region);
        ASSERT_GE(material, 0);
        EXPECT_TRUE(r.half->getCoreMaterial(material));
        EXPECT_EQ(r.half->getCoreMaterialId(r.region, 2), r.registered ? material : -1);
        EXPECT_TRUE(rain->GetRegions().at(r.region).GetColourMapFile().GetFullName() == "Cloth.tga");
    }
    EXPECT_FALSE(rain->HasRegionMaterial(101));  // its file is missing: the line is skipped

    // Ids are never given twice, also to a uniform loaded again after it was deleted.
    EXPECT_TRUE(james.DeleteUniform(2));
    EXPECT_EQ(upper.getCoreMaterialCount(), upperMaterials + 2);  // ids stay; the materials are gone
    EXPECT_FALSE(upper.getCoreMaterial(upperMaterials));
    qvt::test::LogCapture log;
    EXPECT_FALSE(james.DeleteUniform(2));
    EXPECT_TRUE(log.Contains("ModelGroup::DeleteUniform: Uniform with id 2 doesn't exist.", wxLOG_Error));
    ASSERT_TRUE(james.GetUniformByName("Rain"));
    EXPECT_EQ(james.GetUniformIdByName("Rain"), 3);
    // Sally counts her own ids.
    EXPECT_EQ(control.GetModelGroup("Sally")->GetUniformIdByName("Quorvant"), 1);
}

TEST_F(UniformTest, ANameTakenTwiceIsNumberedInTheListAndTheFilesStayAsTheyAre)
{
    for (const char* base : {"a", "b", "c"})
        WriteUniform("Sally", base, "Name = Guard\n");
    WriteUniform("Sally", "0", "Name =Guard(1)\n");  // listed first: the number it holds is taken
    WriteUniform("Sally", "E", "Name = Capitals\n");
    wxRenameFile(Folder("Sally") + "E.uni", Folder("Sally") + "E.UNI");
    std::ofstream(Path(Folder("Sally") + "f.uni"), std::ios::binary) << "Directory = f/\nName\n";
    const std::string before = ReadBytes(Folder("Sally") + "b.uni");

    qvt::test::LogCapture log;
    ModelControl control;
    const ModelGroup& sally = *control.GetModelGroup("Sally");
    std::vector<wxString> names, files;
    for (const auto& profile : sally.GetUniforms()) {
        names.push_back(profile->GetName());
        files.push_back(profile->GetFileName());
    }
    EXPECT_EQ(names, (std::vector<wxString>{"Guard(1)", "Guard", "Guard(2)", "Guard(3)"}));
    EXPECT_EQ(files, (std::vector<wxString>{"0.uni", "a.uni", "b.uni", "c.uni"}));
    EXPECT_TRUE(log.Contains("the uniform name 'Guard' of b.uni is taken; it is listed as 'Guard(2)'"));
    EXPECT_TRUE(log.Contains("ModelGroup::LoadUniformProfiles uniform f.uni doesn't exist", wxLOG_Warning));
    EXPECT_EQ(ReadBytes(Folder("Sally") + "b.uni"), before);

    // A listed name loads the file under it; the name stays the listed one.
    const Uniform* second = control.GetModelGroup("Sally")->GetUniformByName("Guard(2)");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetFileName(), "b.uni");
    EXPECT_EQ(second->GetName(), "Guard(2)");

    // Renaming in a file (for the uniform editor): with or without a blank after "=".
    EXPECT_TRUE(ModelGroup::RenameUniformInFile(Folder("Sally") + "0.uni", "Guard(1)", "Flags"));
    EXPECT_NE(ReadBytes(Folder("Sally") + "0.uni").find("Name = Flags\n"), std::string::npos);
    EXPECT_FALSE(ModelGroup::RenameUniformInFile(Folder("Sally") + "b.uni", "Nobody", "Flags"));
    EXPECT_EQ(ReadBytes(Folder("Sally") + "b.uni"), before);
}

TEST_F(UniformTest, AnInstanceWearsItsUniformAndASharedMaterialOutlivesTheUniformThatLoadedIt)
{
    WriteUniform("James", "Blue", "Name = Blue\nAccessory = Shako_mesh.xmf\n100 = Torso_material.xrf\n"
                                  "4000 = Legs_material.xrf\n",
                 {"Torso_material.xrf", "Legs_material.xrf"});
    WriteUniform("James", "Red", "Name = Red\n100 = Torso_material.xrf\n4000 = Legs_material.xrf\n",
                 {"Torso_material.xrf", "Legs_material.xrf"});
    ModelControl control;
    ASSERT_EQ(control.NewModelSetInstance("James"), 0);
    ModelGroup& james = *control.GetCurrentModelGroup();
    ModelSetInstance& instance = *james.GetModelSetInstance(0);
    CalModel& upper = *instance.upper->GetCalModel();
    CalModel& lower = *instance.lower->GetCalModel();
    const std::size_t bare = upper.getVectorMesh().size();  // the body and the item

    // Only a loaded uniform is put on by name; the profile alone is not enough.
    {
        qvt::test::LogCapture log;
        james.SetUniformByName(0, "Blue");
        EXPECT_TRUE(log.Contains("ModelGroup::SetUniformByName: Uniform Blue doesn't exist for James", wxLOG_Error));
        EXPECT_EQ(instance.uniformId, -1);
    }
    ASSERT_TRUE(control.SetUniformByName("James", 0, "Blue"));
    const Uniform& blue = *james.GetUniformByName("Blue");
    EXPECT_EQ(instance.uniformId, blue.GetId());
    EXPECT_EQ(upper.getVectorMesh().size(), bare + 1);  // the shako
    const UniformPart& jacket = *james.GetUniformPartByName("Jacket");
    const UniformPart& pants = *james.GetUniformPartByName("Pants");
    EXPECT_EQ(MaterialOf(upper, jacket.meshIndex, jacket.submeshIndex), blue.GetRegionMaterialId(100));
    EXPECT_EQ(MaterialOf(lower, pants.meshIndex, pants.submeshIndex), blue.GetRegionMaterialId(4000));
    // A region the uniform does not name wears the figure's own material; the item keeps its own.
    const UniformPart& hands = *james.GetUniformPartByName("Gloves");
    EXPECT_EQ(MaterialOf(upper, hands.meshIndex, hands.submeshIndex),
              james.GetUpperBodyCoreModel()->getCoreMaterialId(102, 0));

    // The stock uniform: its four accessories in place of the shako alone.
    ASSERT_TRUE(control.SetUniformByName("James", 0, "Quorvant"));
    EXPECT_EQ(upper.getVectorMesh().size(), bare + 4);
    ASSERT_TRUE(control.SetUniformByName("James", 0, "Blue"));
    EXPECT_EQ(upper.getVectorMesh().size(), bare + 1);

    // Red takes Blue's torso and legs: deleting Blue keeps both, and Blue's wearer goes back to the figure's own.
    Uniform& red = *james.GetUniformByName("Red");
    const int torso = blue.GetRegionMaterialId(100), legs = blue.GetRegionMaterialId(4000);
    const int redTorso = red.GetRegionMaterialId(100);
    red.SetRegionMaterial(100, "Torso_material.xrf", torso, false);
    red.SetRegionMaterial(4000, "Legs_material.xrf", legs, false);
    EXPECT_TRUE(james.DeleteUniform(blue.GetId()));
    EXPECT_TRUE(james.GetUpperBodyCoreModel()->getCoreMaterial(torso));
    EXPECT_TRUE(james.GetLowerBodyCoreModel()->getCoreMaterial(legs));
    EXPECT_TRUE(james.GetUpperBodyCoreModel()->getCoreMaterial(redTorso));  // Red's own, not Blue's
    EXPECT_EQ(instance.uniformId, -1);
    EXPECT_EQ(upper.getVectorMesh().size(), bare);
    EXPECT_EQ(MaterialOf(upper, jacket.meshIndex, jacket.submeshIndex),
              james.GetUpperBodyCoreModel()->getCoreMaterialId(100, 0));
    // Once Red goes too, nothing holds them.
    EXPECT_TRUE(james.DeleteUniform(red.GetId()));
    EXPECT_FALSE(james.GetUpperBodyCoreModel()->getCoreMaterial(torso));
    EXPECT_FALSE(james.GetLowerBodyCoreModel()->getCoreMaterial(legs));
}

// A performer's figure goes with the performer: an instance released by its owner leaves its slot empty (no other
// instance's index moves) for the next new one, and a uniform no instance wears any more is unloaded with its last
// wearer (its materials gone with it unless another loaded uniform holds them), the stock uniform never.
TEST_F(UniformTest, InstancesGoWithTheirOwnersAndTheLastWearerTakesItsUniformAlong)
{
    WriteUniform("James", "Blue", "Name = Blue\n100 = Torso_material.xrf\n4000 = Legs_material.xrf\n",
                 {"Torso_material.xrf", "Legs_material.xrf"});
    ModelControl control;
    int first = 0, second = 0, third = 0;  // the owners
    const struct {
        const int* owner;
        const char* uniform;
    } made[] = {{&first, "Blue"}, {&second, "Blue"}, {&third, "Quorvant"}};
    for (const auto& m : made) {
        const int index = control.NewModelSetInstance("James");
        control.SetCurrentInstanceOwner(m.owner);
        ASSERT_TRUE(control.SetUniformByName("James", index, m.uniform));
    }
    ModelGroup& james = *control.GetCurrentModelGroup();
    const ModelSetInstance* last = james.GetModelSetInstance(2);
    const int blueTorso = james.GetUniformByName("Blue")->GetRegionMaterialId(100);

    control.ReleaseInstancesOf(&first);
    EXPECT_EQ(james.GetModelSetInstance(0), nullptr);
    EXPECT_EQ(james.GetModelSetInstance(2), last) << "no other index moves";
    EXPECT_TRUE(james.IsUniformLoaded("Blue")) << "the second still wears it";
    EXPECT_EQ(control.NewModelSetInstance("James"), 0) << "the empty slot is taken again";

    control.ReleaseInstancesOf(&second);
    EXPECT_FALSE(james.IsUniformLoaded("Blue"));
    EXPECT_FALSE(james.GetUpperBodyCoreModel()->getCoreMaterial(blueTorso));
    control.ReleaseInstancesOf(&third);
    EXPECT_EQ(james.GetNumberOfInstances(), 1) << "the empty slots at the end go";
    EXPECT_TRUE(james.IsUniformLoaded("Quorvant"));
    control.ReleaseInstancesOf(&third);  // nothing left of it: nothing happens
    EXPECT_EQ(james.GetNumberOfInstances(), 1);
}

} // namespace
