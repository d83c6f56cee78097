// The drum-set and flag lists over the user's content folders: exact extensions, profiles without loading, full
// lookups that load, defaults and their fallbacks, duplicates, removal by name (the last of a name), rescans that
// leave no materials behind, the flag a guard asked for her carry at every step wears, and the default packages
// written at start-up.

#include "figures/DefaultEquipment.h"
#include "figures/EquipmentTestSupport.h"
#include "figures/DrumSetSingleton.h"
#include "figures/EquipmentPackage.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "figures/UniformPart.h"
#include "foundation/Misc.h"
#include "platform/FileRefusals.h"
#include "support/FileBytes.h"
#include "support/TestLog.h"

#include <cal3d/coremodel.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

namespace {

using qvt::test::MaterialsIn;
using qvt::test::PackageEntries;
using qvt::test::Rezip;
using qvt::test::Solid;

class EquipmentPackageListTest : public ::testing::Test {
protected:
    // A drum-set package named `name` saved as `file` in the Drums folder.
    static void SaveDrumSet(const wxString& name, const wxString& file)
    {
        DrumSet set;
        set.SetName(name);
        set.SetBanner(Solid(16, 8, 40, 40, 215));
        set.SetTexture(Solid(32, 32, 90, 90, 165), "Tenor");
        wxFileName::Mkdir(qvt::misc::GetDrumsDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(set.SaveDrumSet(qvt::misc::GetDrumsDir(true) + file));
    }
    static void SaveFlag(const wxString& name, const wxString& file)
    {
        Flag flag;
        flag.SetName(name);
        flag.SetTexture(Solid(32, 32, 200, 200, 55));
        flag.SetShape(Solid(32, 32, 255, 255, 255));
        flag.SetBanner(Solid(16, 8, 10, 10, 245));
        wxFileName::Mkdir(qvt::misc::GetFlagsDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(flag.SaveFlag(wxFileName(qvt::misc::GetFlagsDir(true) + file)));
    }

    ModelControl m_figures;
};

TEST_F(EquipmentPackageListTest, DrumSetsAreListedByProfileAndLoadedOnFirstUse)
{
    DrumSetSingleton* empty = DrumSetSingleton::GetInstance();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->GetDefaultDrumSetProfile(), nullptr);
    EXPECT_EQ(empty->GetDefaultDrumSet(), nullptr);
    DrumSetSingleton::DestroyInstance();

    SaveDrumSet("Alpha", "a.drum");
    SaveDrumSet("Beta", "b.drum");
    SaveDrumSet("Alpha", "c.drum");  // a second package of the first one's name
    SaveDrumSet("Gamma", "d.DRUM");  // not the exact extension
    qvt::test::WriteBytes(std::string(qvt::misc::GetDrumsDir(true).utf8_str()) + "e.drum", "no zip");
    qvt::test::LogCapture log;
    DrumSetSingleton* list = DrumSetSingleton::GetInstance();
    ASSERT_EQ(list->GetDrumSetCount(), 2);
    EXPECT_TRUE(log.Contains("c.drum could not be loaded.", wxLOG_Error));
    EXPECT_TRUE(log.Contains("e.drum could not be loaded.", wxLOG_Error));
    EXPECT_FALSE(log.Contains("d.DRUM"));
    // The duplicate test loaded the first "Alpha"; "Beta" is still a profile.
    EXPECT_TRUE(list->GetDrumSetProfileAt(0)->IsLoaded());
    EXPECT_FALSE(list->GetDrumSetProfileByName("Beta")->IsLoaded());
    EXPECT_EQ(list->GetDrumSetProfileAt(-1), nullptr);
    EXPECT_EQ(list->GetDrumSetProfileAt(2), nullptr);
    // No "Quorvant Blue": the first listed is the default.
    EXPECT_EQ(list->GetDefaultDrumSetProfile()->GetName(), "Alpha");
    DrumSet* beta = list->GetDrumSetByName("Beta");
    ASSERT_TRUE(beta);
    EXPECT_TRUE(beta->IsLoaded());
    EXPECT_GE(beta->GetDrum("Tenor")->GetCoreMaterialId(), 0);

    // A package deleted after listing: its profile is still there, its full lookup gives none.
    list->RemoveDrumSetByName("Beta");
    EXPECT_EQ(list->GetDrumSetCount(), 1);
    SaveDrumSet("Delta", "f.drum");
    list->LoadDrumSetProfiles();
    ASSERT_EQ(list->GetDrumSetCount(), 3);  // Beta and Delta come back at the end; Alpha is reported again
    wxRemoveFile(qvt::misc::GetDrumsDir(true) + "f.drum");
    EXPECT_TRUE(list->GetDrumSetProfileByName("Delta"));
    EXPECT_EQ(list->GetDrumSetByName("Delta"), nullptr);
    list->RemoveDrumSetByName("Nobody");
    EXPECT_EQ(list->GetDrumSetCount(), 3);
}

TEST_F(EquipmentPackageListTest, FlagsAreListedAndRescansLeaveNoMaterials)
{
    FlagSingleton* none = FlagSingleton::GetInstance();
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_EQ(none->GetDefaultFlag(), nullptr);
    FlagSingleton::DestroyInstance();

    SaveFlag("Silk", "a.flag");
    SaveFlag("Flag1", "b.flag");
    SaveFlag("Silk", "c.flag");
    SaveFlag("Loud", "d.FLAG");
    FlagSingleton* list = FlagSingleton::GetInstance();
    ASSERT_EQ(list->GetFlagCount(), 2);
    EXPECT_EQ(list->GetDefaultFlagProfile()->GetName(), "Flag1");
    CalCoreModel* sally = qvt::figures::FigureUpperBody("Sally", true);
    ASSERT_TRUE(sally);
    Flag* flag = list->GetDefaultFlag();
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->IsLoaded());
    const int loaded = MaterialsIn(sally);

    // Unloaded, its profile is gone until a full lookup loads it again (without its picture).
    list->UnloadFlagByName("Flag1");
    EXPECT_EQ(list->GetFlagProfileByName("Flag1"), nullptr);
    EXPECT_EQ(MaterialsIn(sally), loaded - 2);
    EXPECT_EQ(list->GetFlagByName("Flag1"), flag);
    EXPECT_FALSE(flag->GetTexture().IsOk());
    EXPECT_EQ(MaterialsIn(sally), loaded);

    // Rescanning, as the flag editor does after every new flag, gives the materials back each time.
    for (int i = 0; i < 3; ++i) {
        list->LoadFlagProfiles();
        list->GetFlagByName("Flag1");
        list->GetFlagByName("Silk");
        EXPECT_EQ(MaterialsIn(sally), loaded) << "rescan " << i;
    }
    list->RemoveFlagByName("Silk");
    EXPECT_EQ(list->GetFlagCount(), 1);
    EXPECT_EQ(MaterialsIn(sally), loaded - 2);
    EXPECT_EQ(list->GetFlagAt(1), nullptr);
    EXPECT_EQ(list->GetFlagAt(-1), nullptr);
}

// A guard is asked for her carry at every step, and the same carry asked again changes nothing on her; but the flag
// she wears is the flag of her name as the list has it now, also when the list was read again since.
TEST_F(EquipmentPackageListTest, AGuardAskedForHerCarryAgainWearsTheFlagOfHerNameAsItIsNow)
{
    SaveFlag("Flag1", "a.flag");
    SaveFlag("Silk", "b.flag");
    FlagSingleton* list = FlagSingleton::GetInstance();
    ASSERT_EQ(m_figures.NewModelSetInstance("Sally"), 0);
    ModelSetInstance* guard = m_figures.GetCurrentModelSetInstance();
    m_figures.SetEquipment("Flag");
    const UniformPart* part = m_figures.GetCurrentModelGroup()->GetUniformPartByName("Flag");
    ASSERT_TRUE(part);
    // The cloth's material on the lowered flag, which the carry "Set" puts on.
    const auto cloth = [&] {
        CalMesh* mesh = guard->upper->GetCalModel()->getMesh(part->meshIndex);
        return mesh && mesh->getSubmeshCount() > 1 ? mesh->getSubmesh(1)->getCoreMaterialId() : -2;
    };
    m_figures.PlayEquipmentAnimation("Set", 0.0f);
    const int first = list->GetFlagByName("Flag1")->GetFlagMaterialId();
    EXPECT_EQ(cloth(), first);
    m_figures.PlayEquipmentAnimation("Set", 0.0f);
    EXPECT_EQ(cloth(), first);

    // Read again, as the flag editor does after every new flag: "Silk" takes its materials first, and the flag of
    // her name comes back with others.
    list->LoadFlagProfiles();
    list->GetFlagByName("Silk");
    const int again = list->GetFlagByName("Flag1")->GetFlagMaterialId();
    ASSERT_NE(again, first);
    m_figures.PlayEquipmentAnimation("Set", 0.0f);
    EXPECT_EQ(cloth(), again);

    // After a move of her own the carry is put on again, and with it the flag.
    list->LoadFlagProfiles();
    list->GetFlagByName("Silk");
    m_figures.PlayEquipmentAnimation("Spin", 0.0f);
    for (int step = 0; step < 30 && !guard->runningActions.empty(); ++step)
        m_figures.UpdateAnimation(0.25f, qvt::figures::kUpperBody);
    ASSERT_TRUE(guard->runningActions.empty());
    EXPECT_EQ(cloth(), list->GetFlagByName("Flag1")->GetFlagMaterialId());
}

TEST_F(EquipmentPackageListTest, DefaultPackagesAreWrittenOnceAndBecomeTheDefaults)
{
    ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
    const wxString drums = qvt::misc::GetDrumsDir(true) + "Quorvant Blue.drum";
    const wxString flags = qvt::misc::GetFlagsDir(true) + "Flag1.flag";
    ASSERT_TRUE(wxFileName::FileExists(drums));
    ASSERT_TRUE(wxFileName::FileExists(flags));
    for (const wxString& file : {drums, flags})
        EXPECT_EQ(std::system(("unzip -tqq '" + std::string(file.utf8_str()) + "' > /dev/null").c_str()), 0);
    // A package the user has is never replaced while it reads whole.
    const std::string whole = qvt::test::ReadBytes(std::string(drums.utf8_str()));
    qvt::test::WriteBytes(std::string(flags.utf8_str()), whole);
    ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
    EXPECT_EQ(qvt::test::ReadBytes(std::string(flags.utf8_str())), whole);
    EXPECT_TRUE(qvt::platform::QueuedRefusals().empty());
    // One cut short is put aside, written anew, and the user is told.
    qvt::test::WriteBytes(std::string(flags.utf8_str()), whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
    EXPECT_EQ(qvt::test::ReadBytes(std::string((flags + ".damaged").utf8_str())), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(std::system(("unzip -tqq '" + std::string(flags.utf8_str()) + "' > /dev/null").c_str()), 0);
    ASSERT_EQ(qvt::platform::QueuedRefusals().size(), 1u);
    EXPECT_TRUE(qvt::platform::QueuedRefusals()[0].StartsWith(flags + ": ")) << qvt::platform::QueuedRefusals()[0];
    EXPECT_TRUE(qvt::platform::QueuedRefusals()[0].EndsWith("It was kept as \"Flag1.flag.damaged\" and the default "
                                                            "written anew."));

    DrumSet* blue = DrumSetSingleton::GetInstance()->GetDefaultDrumSet();
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->GetName(), "Quorvant Blue");
    for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"})
        EXPECT_GE(blue->GetDrum(drum)->GetCoreMaterialId(), 0) << drum;
    Flag* flag = FlagSingleton::GetInstance()->GetDefaultFlag();
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->GetName(), "Flag1");
    EXPECT_GE(flag->GetPoleMaterialId(), 0);
}

}  // namespace
