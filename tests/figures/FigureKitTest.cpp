// The figure kit the build writes, as the program reads it: every model configuration loads in Cal3D, the lower
// bodies carry their 24 cycles in the order the motion codes blend them, and the parts tables, the equipment list
// and the item files agree with each other.

#include "field/EquipmentConfiguration.h"
#include "figures/CalCoreModelLoader.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/ResourcePaths.h"
#include "support/TestLog.h"

#include <cal3d/coreanimation.h>
#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace {

using qvt::figures::CalCoreModelLoader;

// Makes a full path from one relative to the resource folder. The tests here use it where they
// touch files themselves; the model loader is handed the relative path.
wxString KitPath(const wxString& relative)
{
    return qvt::ResourcePaths::GetPath(relative);
}

// Every ".cfg" directly in a folder of the resource folder.
std::vector<wxString> ConfigurationsIn(const wxString& folder)
{
    std::vector<wxString> files;
    wxArrayString found;
    // With wxDIR_FILES alone wxWidgets does not go down into subfolders, which is why
    // StadiumLights.cfg under "data/Extras/Lights" is listed by hand in the test below.
    wxDir::GetAllFiles(KitPath(folder), &found, "*.cfg", wxDIR_FILES);
    // GetAllFiles gives full paths. Each is put back to folder and file name, because the loader
    // takes the relative form and the scenery test below tells files apart by how their path
    // starts.
    for (const wxString& file : found)
        files.push_back(folder + "/" + wxFileName(file).GetFullName());
    // The order in which a folder lists its files is not fixed, so sorting keeps the test running
    // in the same order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FigureKitTest, EveryModelConfigurationLoadsWithoutAWarning)
{
    std::vector<wxString> files = {"data/LowPolyMarker.cfg", "data/LowPolyMarkerFar.cfg", "data/Male01Bottom.cfg",
                                   "data/Male01Top.cfg",     "data/SallyBottom.cfg",      "data/SallyTop.cfg",
                                   "data/Extras/Lights/StadiumLights.cfg"};
    for (const char* folder : {"data/Extras", "data/Pit"})
        for (const wxString& file : ConfigurationsIn(folder))
            files.push_back(file);
    // The count also guards the loop below: an empty folder would add no files and the test would
    // pass without having loaded one instrument.
    EXPECT_EQ(ConfigurationsIn("data/Pit").size(), 14u);  // the props panel's thirteen instruments and the chair
    // The number of files in "data/Extras" is not fixed, so the seven venues are asked for by
    // name; one that went missing would otherwise just drop out of the list.
    for (const char* venue : {"Stands", "StadiumSide", "StadiumEnd", "BasketballArena", "BasketballArenaFloor",
                              "BasketballArenaCeiling", "BasketballArenaOutside"})
        EXPECT_TRUE(wxFileExists(KitPath(wxString("data/Extras/") + venue + ".cfg"))) << venue;
    for (const wxString& file : files) {
        // A capture made anew for each file, and before its loader, ties every caught line to the
        // file named in the failure message.
        qvt::test::LogCapture log;
        CalCoreModelLoader loader;
        qvt::figures::CoreModelPtr model = loader.LoadCalCoreModel(std::string(file.utf8_str()));
        // An ASSERT, since the lines below follow the pointer. The first model that does not load
        // therefore ends the test, and the files after it are not tried.
        ASSERT_TRUE(model) << file;
        EXPECT_GE(model->getCoreMeshCount(), 1) << file;
        // wxWidgets numbers its log levels from the gravest up: error is 1, warning 2, message 3.
        // "Greater than warning" thus lets plain messages pass and fails on warnings and errors.
        for (const qvt::test::LogLine& line : log.Lines())
            EXPECT_GT(static_cast<int>(line.level), static_cast<int>(wxLOG_Warning)) << file << ": " << line.text;
        // Scenery and props name one material for each of their threads.
        if (!file.StartsWith("data/Extras") && !file.StartsWith("data/Pit"))
            continue;
        for (int mesh = 0; mesh < model->getCoreMeshCount(); ++mesh)
            for (int sub = 0; sub < model->getCoreMesh(mesh)->getCoreSubmeshCount(); ++sub) {
                // Thread ids count from 0, so with two materials threads 0 and 1 pass and 2 fails.
                // The lower bodies could not meet this bound, as their threads are region ids from
                // 4000 up.
                EXPECT_LT(model->getCoreMesh(mesh)->getCoreSubmesh(sub)->getCoreMaterialThreadId(),
                          model->getCoreMaterialCount())
                    << file;
            }
    }
}

TEST(FigureKitTest, BothLowerBodiesCarryThe24CyclesInBlendOrder)
{
    // The place in this list is the animation id the kit must give: Attention is 0, ForwardSmall
    // 2, BackwardSmall 15, CrabLeftBehindLarge 23. A cycle put in the middle of a configuration
    // would shift the id of each one after it.
    const std::vector<std::string> cycles = {
        "Attention",           "MarkTime",            "ForwardSmall",        "ForwardMedium",
        "StrideMedium",        "StrideLarge",         "CrabAheadSmall",      "CrabAheadMedium",
        "CrabAheadLarge",      "CrabRightFrontSmall", "CrabRightFrontMedium", "CrabRightFrontLarge",
        "CrabLeftFrontSmall",  "CrabLeftFrontMedium", "CrabLeftFrontLarge",  "BackwardSmall",
        "BackwardMedium",      "BackwardLarge",       "CrabRightBehindSmall", "CrabRightBehindMedium",
        "CrabRightBehindLarge", "CrabLeftBehindSmall", "CrabLeftBehindMedium", "CrabLeftBehindLarge"};
    for (const char* file : {"data/Male01Bottom.cfg", "data/SallyBottom.cfg"}) {
        CalCoreModelLoader loader;
        qvt::figures::CoreModelPtr lower = loader.LoadCalCoreModel(file);
        ASSERT_TRUE(lower) << file;
        // Must hold before the loop, which indexes the loader's ids with the positions of the list
        // above.
        ASSERT_EQ(loader.GetAnimationIds().size(), 24u) << file;
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            EXPECT_EQ(loader.GetAnimationIds()[i], static_cast<int>(i)) << file;
            const std::string name = "LowerBody/" + cycles[i] + "_cycle.xaf";
            // The name includes its "LowerBody/" folder, and Cal3D answers -1 for a name it does
            // not know. The duration checked next is in seconds: 2 counts x 60 / 120 = 1.
            EXPECT_EQ(lower->getCoreAnimationId(name), static_cast<int>(i)) << file << " " << name;
            // Cycles last two counts at 120 beats a minute, so the tempo scales them all alike.
            EXPECT_FLOAT_EQ(lower->getCoreAnimation(static_cast<int>(i))->getDuration(), 1.0f) << name;
        }
        // Every lower-body submesh is a lower-body region.
        CalCoreMesh* mesh = lower->getCoreMesh(0);
        for (int sub = 0; sub < mesh->getCoreSubmeshCount(); ++sub)
            EXPECT_GE(mesh->getCoreSubmesh(sub)->getCoreMaterialThreadId(), 4000) << file;
    }
}

// Both tests of this suite share one ModelControl, so a test that changed a figure would change
// what the other one sees. They only look things up.
class FigureKitFiguresTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test, so the
    // figures are built a single time.
    static void SetUpTestSuite() { s_control = new ModelControl(); }
    static void TearDownTestSuite()
    {
        delete s_control;
        s_control = nullptr;
    }
    static ModelControl* s_control;
};

ModelControl* FigureKitFiguresTest::s_control = nullptr;

// Follows each record of the equipment list by its name to a part of the figure, and from there to
// the material file, the mesh and the animations.
TEST_F(FigureKitFiguresTest, PartsListAndItemFilesAgree)
{
    std::ifstream in(std::string(KitPath("bitmaps/Equipment/Equipment.cfg").utf8_str()));
    const EquipmentConfiguration list = EquipmentConfiguration::Parse(in, "Equipment.cfg");
    ASSERT_TRUE(list.syntaxError.empty()) << list.syntaxError;
    ASSERT_EQ(list.records.size(), 31u);
    // Every id the ensemble presets name is there; a second id of a kind (the flag's 2005) wears the kind's part.
    for (const int id : {1801, 1802, 1812, 1813, 1814, 1815, 1816, 1820, 1901, 1902, 1903, 1905, 1906, 1908, 1930,
                         1940, 1961, 2005, 2030, 2040})
        EXPECT_TRUE(std::any_of(list.records.begin(), list.records.end(),
                                [id](const EquipmentRecord& record) { return record.id == id; }))
            << id;
    std::map<wxString, int> firstIds;
    // emplace leaves an entry alone when the name is already there, so the map holds the id of the
    // first record of each name. Later records of that name are compared with this id, which makes
    // the order of the list count.
    for (const EquipmentRecord& record : list.records)
        firstIds.emplace(record.name, record.id);
    for (const EquipmentRecord& record : list.records) {
        // Ids below 2000 are looked up on James and the rest on Sally: 1961 goes to James, 2005 to
        // Sally.
        const bool james = record.id < 2000;
        ModelGroup* figure = s_control->GetModelGroup(james ? "James" : "Sally");
        ASSERT_TRUE(figure);
        const UniformPart* part = figure->GetUniformPartByName(record.name);
        ASSERT_TRUE(part) << record.name;
        EXPECT_EQ(part->id, firstIds[record.name]) << record.name;
        EXPECT_TRUE(part->IsEquipment()) << record.name;
        EXPECT_TRUE(wxFileExists(KitPath(record.materialPath))) << record.materialPath;
        CalCoreModel* upper = figure->GetUpperBodyCoreModel();
        // Checked before the index is used to fetch the mesh, whose name must then be the one the
        // parts table gives.
        ASSERT_GE(part->meshIndex, 0) << record.name;
        EXPECT_EQ(upper->getCoreMesh(part->meshIndex)->getName(), std::string(part->mesh.utf8_str()));
        for (const AnimationEntry& entry : part->animations)
            EXPECT_GE(entry.animationId, 0) << record.name << " " << entry.name;
        if (james) {
            // The three poses the upper body finds by name.
            for (const char* pose : {"Attention", "Play", "Pop"})
                EXPECT_GE(upper->getCoreAnimationId(std::string(record.name.utf8_str()) + pose + "_animation.xaf"), 0)
                    << record.name << " " << pose;
        } else {
            ASSERT_TRUE(const_cast<UniformPart*>(part)->GetAnimation("Set")) << record.name;
            EXPECT_TRUE(const_cast<UniformPart*>(part)->GetAnimation("Set")->IsRepeat());
            EXPECT_GE(part->animations.size(), 4u) << record.name;
        }
    }
    // The partner meshes sit right before the item's own.
    ModelGroup* james = s_control->GetModelGroup("James");
    ModelGroup* sally = s_control->GetModelGroup("Sally");
    const UniformPart* cymbal = james->GetUniformPartByName("cymbal");
    // The partner is reached by position alone, at meshIndex - 1, so the two meshes must stay
    // neighbours and in this order in the configuration.
    EXPECT_EQ(james->GetUpperBodyCoreModel()->getCoreMesh(cymbal->meshIndex - 1)->getName(), "cymbalLeft18_mesh.xmf");
    const UniformPart* flag = sally->GetUniformPartByName("Flag");
    EXPECT_EQ(flag->mesh, "guardFlagDown_mesh.xmf");
    EXPECT_EQ(sally->GetUpperBodyCoreModel()->getCoreMesh(flag->meshIndex - 1)->getName(), "guardFlag_mesh.xmf");
    // Submesh 0 of a flag is its pole, submesh 1 its cloth.
    EXPECT_EQ(sally->GetUpperBodyCoreModel()->getCoreMesh(flag->meshIndex)->getCoreSubmesh(0)->getCoreMaterialThreadId(),
              2000);
    // The part itself points at the cloth, so the pole with its thread 2000 has to be reached
    // separately.
    EXPECT_EQ(flag->submeshIndex, 1);
}

TEST_F(FigureKitFiguresTest, BodyRegionsAreTheThreadsOfTheirHalvesAndWearTheirOwnMaterial)
{
    for (const char* name : {"James", "Sally"}) {
        ModelGroup* figure = s_control->GetModelGroup(name);
        ASSERT_TRUE(figure) << name;
        std::set<int> ids;
        for (const UniformPart& part : figure->GetUniformParts()) {
            // Parts with a negative id are left out of the uniqueness check; several of them may
            // share the same one.
            if (part.id >= 0) {
                EXPECT_TRUE(ids.insert(part.id).second) << name << " " << part.name << " twice";
            }
            if (!part.IsRegion())
                continue;
            // 4000 is the border between the halves: ids from there up belong to the lower body,
            // those below to the upper.
            CalCoreModel* half = part.id >= 4000 ? figure->GetLowerBodyCoreModel() : figure->GetUpperBodyCoreModel();
            EXPECT_EQ(part.meshIndex, 0) << name << " " << part.name;  // the body mesh of its half
            // The region's id serves as the material thread, looked up in material set 0. Cal3D
            // answers -1 when the thread or the set does not exist.
            EXPECT_GE(half->getCoreMaterialId(part.id, 0), 0) << name << " " << part.name;
        }
        // A set counts an id as 0 or 1, so the sum reaches 2 only if 4000 and 4001 are both there.
        EXPECT_GE(ids.count(4000) + ids.count(4001), 2u) << name;
        // The lower-body actions, loaded after the cycles, by name.
        for (const char* action : {"None", "Kneel", "Lunge", "Plie", "Jump"})
            EXPECT_GE(figure->GetLowerBodyAnimations().at(action).animationId, 24) << name << " " << action;
        // Core animation 0 of the upper body is the standing pose that "None" takes.
        EXPECT_EQ(figure->GetUpperBodyCoreModel()->getCoreAnimation(0)->getName(),
                  std::string(name == std::string("James") ? "Male01" : "Sally") + "/Stand_animation.xaf");
    }
}

} // namespace
