/*
 * Tests the program's settings object together with the text archive it is kept in. A fixture
 * removes the object and the configuration file around each test; tests then change settings,
 * save, and reload through a fresh object, or write an archive by hand and load that. The
 * hand-written archives cover older class versions, damaged input and values unknown to the
 * toolkit, and one test compares a saved file byte for byte. Further tests check a save that fails
 * part way, the choice of display settings by the current view, and the handling of out-of-range
 * arguments. A reload destroys the old object, so whatever is needed from it must be copied first.
 */
#include "foundation/GlobalSettings.h"

#include "foundation/Misc.h"
#include "foundation/ProgramServices.h"
#include "support/FileBytes.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

using qvt::test::LogCapture;
using qvt::test::ReadBytes;

namespace {

std::string ConfigPath() { return GlobalSettings::GetConfigFilePath().ToStdString(); }

// Puts an archive on disk as the program would find it at its next start. Call Reload afterwards,
// since an object that already exists does not see the new bytes.
void WriteConfig(const std::string& bytes)
{
    // The data folder may not exist yet, and opening a file for writing does not create it. With
    // the full flag, missing parents are made too and an existing folder is no error.
    wxFileName::Mkdir(qvt::misc::GetUserDataDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The temporary stream is closed at the end of the statement, so the bytes are on disk when
    // the function returns. Binary mode keeps them exactly as given.
    std::ofstream(ConfigPath(), std::ios::binary) << bytes;
}

// Five camera views of an archive body (count, class headers of CameraView and VECTOR3, then the points).
std::string CameraViews(const std::string& firstEye)
{
    // firstEye holds three numbers with single spaces between them and none at the ends; the
    // view's second point is the origin.
    std::string body = "5 0 0 0 0 " + firstEye + " 0 0 0";
    // Class headers stand only before the first element, so the other four views are just their
    // six numbers, the default view.
    for (int i = 1; i < 5; ++i)
        body += " 0 -0.1 21 0 0 0";
    return body;
}

// Three display settings of class version 0 (eight items each).
std::string DisplaySettingsV0(int firstStyle)
{
    // The count 3 and one class header with version 0, then for each element a performer style, a
    // canvas texture and six switches, all off. Only the first element's style varies; the other
    // two have 42.
    return "3 0 0 " + std::to_string(firstStyle) + " 41 0 0 0 0 0 0 42 41 0 0 0 0 0 0 42 41 0 0 0 0 0 0";
}

// The twenty names of the version-7 group, N0 ... N19.
std::string Version7Names()
{
    std::string body;
    // Each name is preceded by a space and its length, giving " 2 N0" up to " 3 N19". The number
    // tells the name's place in the file, so a check can show which grid name was filled from
    // which place.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "N" + std::to_string(i);
        body += " " + std::to_string(name.size()) + " " + name;
    }
    return body;
}

// Every field set away from its default.
void ChangeEveryField(GlobalSettings& s)
{
    // The values depend on the index, so views stored in the wrong order would be noticed.
    for (int i = 0; i < GlobalSettings::kCameraViewCount; ++i)
        s.SetCameraView(CameraView(VECTOR3(1.5f * i, -2.25f, 30.0f + i), VECTOR3(0.1f, 0.2f * i, 0.3f)), i);
    s.SetAutoScroll(false);
    s.SetAutoOpenLatest(true);
    s.SetAnimationEnabled(false);
    s.SetFlagTexturesEnabled(false);
    s.SetPerformerTexturesEnabled(false);
    s.SetPropTexturesEnabled(false);
    s.SetPrintColourAllPerformers(true);
    s.SetPrintPerformerColour(wxColour(12, 34, 56));
    s.SetSkipHalts(true);
    s.SetAllTextBlack(true);
    s.SetDotSheetFormat(DOT_SHEET_MULTIPLE_QUARTERS);
    s.SetPerformersToPrint(1);
    s.SetShowCountsOut(false);
    s.SetShowRealNames(false);
    s.SetShowStepSize(false);
    s.SetColloquialStepSize(true);
    s.SetExpressiveStepSize(true);
    s.SetShowRehearsalMark(false);
    s.SetShowMeasures(true);
    // Given as a file path; what is kept, and expected after the reload, is the folder
    // /home/ann/shows.
    s.SetLastDirectory("/home/ann/shows/fall.drl");
    s.SetVenueType(VENUE_STANDS);
    s.SetReleaseNotesVersion("3.2.1");
    // Only two of the three elements can be reached by index; the third is handed out only while
    // the drill page is shown.
    for (int e = 0; e < 2; ++e) {
        DisplaySettings* d = s.GetDisplaySettings(e);
        d->SetPerformerStyle(PERFORMER_STYLE_SIMPLE_3D);
        d->SetCanvasTexture(CANVAS_TEXTURE_PAPER);
        d->SetCanvasTexturesEnabled(false);
        d->SetShowGrid(false);
        // Groups and forms are set the opposite way in the two elements, so that they differ from
        // each other and a swap would show.
        d->SetShowGroups(e == 0);
        d->SetShowLabels(false);
        d->SetShowForms(e == 1);
        d->SetShowPathsFrom(false);
        d->SetShowPathsTo(false);
        d->SetShowAllPaths(true);
        d->SetPathColours(false);
        d->SetShowScenery(false);
        d->SetAutoFitPerformers(false);
    }
    AdministrationSettings* admin = s.GetAdministrationSettings();
    // Two files are opened, so that the recent-files list has an order to preserve.
    admin->SetLastOpenedDrill("/home/ann/shows/fall.drl");
    admin->SetLastOpenedDrill("/home/ann/shows/spring show.drl");
    admin->SetCleanShutdown(false);
    admin->SetSendLogs(true);
    admin->SetAskToSendLogs(false);
    // Moves the log index one step on, to the 2 expected after the reload.
    admin->AdvanceLogIndex();
    admin->SetOperativeStatus(true);
    s.SetUseShortGridNames(true);
    s.SetFormatForTallypadNext(true);
    wxPrintData print;
    print.SetOrientation(wxPORTRAIT);
    print.SetPaperId(wxPAPER_A4);
    print.SetPaperSize(wxSize(210, 297));
    // With false the portrait orientation is kept; true would store the data as landscape.
    s.SetPrintData(print, false);
    s.SetAdjustLabelsOnForms(false);
    for (int i = 0; i < GridNames::kCount; ++i)
        s.SetGridName(i, wxString::Format("grid %d", i));
    // Text that tests the length prefixes: eight characters that take nine bytes in UTF-8, and
    // below it a name of length zero.
    s.SetGridName(GRID_BEHIND, wxString::FromUTF8("Derrière"));
    s.SetGridName(GRID_SHORT_BEHIND, "");
    s.SetLabelColour(VECTOR4(0.1f, 0.7f, 0.35f, 0.5f));
}

}  // namespace

// Each test starts with no settings object and no configuration file.
class GlobalSettingsTest : public ::testing::Test {
protected:
    // Cleaning before as well as after means that neither a leftover of an earlier run nor a
    // failed test affects the next one.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        // With the object gone and the file removed, the next GetInstance builds its settings from
        // the defaults alone.
        GlobalSettings::DestroyInstance();
        wxRemoveFile(GlobalSettings::GetConfigFilePath());
    }

    // A fresh object reading the file on disk.
    static GlobalSettings& Reload()
    {
        // References and pointers obtained from the previous object are invalid from here on,
        // including those to its display and administration settings.
        GlobalSettings::DestroyInstance();
        return *GlobalSettings::GetInstance();
    }
};

TEST_F(GlobalSettingsTest, WithoutAConfigFileEveryFieldHasItsDefault)
{
    // Opened before the first GetInstance, because the object reads its file when it is created
    // and its messages would be missed otherwise.
    LogCapture log;
    GlobalSettings& s = *GlobalSettings::GetInstance();

    EXPECT_EQ(s.GetCameraView(4), CameraView(VECTOR3(0, -0.1f, 21), VECTOR3(0, 0, 0)));
    EXPECT_TRUE(s.GetAutoScroll());
    EXPECT_FALSE(s.GetAutoOpenLatest());
    EXPECT_TRUE(s.GetAnimationEnabled() && s.GetFlagTexturesEnabled() && s.GetPerformerTexturesEnabled() &&
                s.GetPropTexturesEnabled());
    EXPECT_FALSE(s.GetPrintColourAllPerformers());
    EXPECT_EQ(s.GetPrintPerformerColour(), wxColour(0, 0, 0, 255));
    EXPECT_TRUE(s.GetLegacyFlag());
    EXPECT_EQ(s.GetDotSheetFormat(), DOT_SHEET_MULTIPLE_PERFORMERS);
    EXPECT_EQ(s.GetVenueType(), VENUE_STADIUM);
    EXPECT_EQ(s.GetReleaseNotesVersion(), "");
    // The two elements have different default styles: a flat marquee in the first and full
    // performers in the second.
    EXPECT_EQ(s.GetDisplaySettings(0)->GetPerformerStyle(), PERFORMER_STYLE_2D_MARQUEE);
    EXPECT_EQ(s.GetDisplaySettings(1)->GetPerformerStyle(), PERFORMER_STYLE_FULL);
    EXPECT_EQ(s.GetLastDirectory(), qvt::misc::GetDrillsDir(true));
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(s.GetPrintData().GetPaperSize(), wxSize(216, 279));
    EXPECT_EQ(s.GetGridName(GRID_SIDELINE_FRONT), "Front Sideline");
    EXPECT_EQ(s.GetGridName(GRID_SHORT_FRONT_HASH), "FH");
    EXPECT_EQ(s.GetLabelColour(), VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(s.GetAdministrationSettings()->GetRecentFileCount(), 0u);
    // A missing file is the normal first start and must not produce any message.
    EXPECT_TRUE(log.Lines().empty());
    // Reading creates nothing; the file appears with the first save.
    EXPECT_FALSE(wxFileExists(GlobalSettings::GetConfigFilePath()));
}

TEST_F(GlobalSettingsTest, SaveThenLoadReproducesEveryField)
{
    GlobalSettings& before = *GlobalSettings::GetInstance();
    ChangeEveryField(before);
    // Copies, since these objects belong to the settings that the reload destroys.
    const AdministrationSettings adminBefore = *before.GetAdministrationSettings();
    const DisplaySettings display0 = *before.GetDisplaySettings(0);
    const DisplaySettings display1 = *before.GetDisplaySettings(1);
    const GridNames namesBefore = before.GetGridNames();  // `before` is gone with the reload
    ASSERT_TRUE(before.Save());

    // Starts after the save, so an empty log speaks for the load alone.
    LogCapture log;
    GlobalSettings& s = Reload();
    EXPECT_TRUE(log.Lines().empty());
    for (int i = 0; i < GlobalSettings::kCameraViewCount; ++i)
        EXPECT_EQ(s.GetCameraView(i), CameraView(VECTOR3(1.5f * i, -2.25f, 30.0f + i), VECTOR3(0.1f, 0.2f * i, 0.3f)));
    EXPECT_FALSE(s.GetAutoScroll());
    EXPECT_TRUE(s.GetAutoOpenLatest());
    EXPECT_FALSE(s.GetAnimationEnabled());
    EXPECT_FALSE(s.GetFlagTexturesEnabled());
    EXPECT_FALSE(s.GetPerformerTexturesEnabled());
    EXPECT_FALSE(s.GetPropTexturesEnabled());
    EXPECT_TRUE(s.GetPrintColourAllPerformers());
    EXPECT_EQ(s.GetPrintPerformerColour(), wxColour(12, 34, 56));
    EXPECT_TRUE(s.GetSkipHalts());
    EXPECT_TRUE(s.GetAllTextBlack());
    EXPECT_EQ(s.GetDotSheetFormat(), DOT_SHEET_MULTIPLE_QUARTERS);
    EXPECT_EQ(s.GetPerformersToPrint(), 1);
    EXPECT_FALSE(s.GetShowCountsOut());
    EXPECT_FALSE(s.GetShowRealNames());
    EXPECT_FALSE(s.GetShowStepSize());
    EXPECT_TRUE(s.GetColloquialStepSize());
    EXPECT_TRUE(s.GetExpressiveStepSize());
    EXPECT_FALSE(s.GetShowRehearsalMark());
    EXPECT_TRUE(s.GetShowMeasures());
    EXPECT_EQ(s.GetLastDirectory(), "/home/ann/shows");
    EXPECT_EQ(s.GetVenueType(), VENUE_STANDS);
    EXPECT_EQ(s.GetReleaseNotesVersion(), "3.2.1");
    EXPECT_EQ(*s.GetDisplaySettings(0), display0);
    EXPECT_EQ(*s.GetDisplaySettings(1), display1);
    // Guards the two comparisons above: if the changes had not taken effect, equal defaults would
    // pass them.
    EXPECT_NE(display0, DisplaySettings());

    const AdministrationSettings& admin = *s.GetAdministrationSettings();
    EXPECT_FALSE(admin.GetCleanShutdown());
    EXPECT_TRUE(admin.GetSendLogs());
    EXPECT_FALSE(admin.GetAskToSendLogs());
    EXPECT_EQ(admin.GetLogIndex(), 2);
    EXPECT_TRUE(admin.GetOperativeStatus());
    ASSERT_EQ(admin.GetRecentFileCount(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(admin.GetRecentFilePath(i), adminBefore.GetRecentFilePath(i));
        // Compared as ISO text, which goes down to whole seconds, so a lost fraction of a second
        // does not count.
        EXPECT_EQ(admin.GetRecentFileDate(i).FormatISOCombined(), adminBefore.GetRecentFileDate(i).FormatISOCombined());
    }

    EXPECT_TRUE(s.GetUseShortGridNames());
    EXPECT_TRUE(s.GetFormatForTallypadNext());
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(s.GetPrintData().GetPaperSize(), wxSize(210, 297));
    EXPECT_FALSE(s.GetAdjustLabelsOnForms());
    for (int i = 0; i < GridNames::kCount; ++i)
        EXPECT_EQ(s.GetGridName(i), namesBefore[i]) << i;
    // Exact equality can be asked for because floats are written with ten significant digits, and
    // nine are enough to bring back the same float.
    EXPECT_EQ(s.GetLabelColour(), VECTOR4(0.1f, 0.7f, 0.35f, 0.5f));
}

// The reader of every later build depends on this layout: the version-9 names stand before the version-8
// colour, the print colour is narrow text, and the archive header says library version 20.
TEST_F(GlobalSettingsTest, DefaultFileHasTheVersion20Layout)
{
    GlobalSettings& s = *GlobalSettings::GetInstance();
    // The default folder depends on the user's machine; a fixed path makes the file's text
    // predictable.
    s.SetLastDirectory("/x/y/z.drl");
    ASSERT_TRUE(s.Save());

    // The nine decimals show the float nearest to -0.1, hence -1.000000015e-01.
    const std::string camera = "0.000000000e+00 -1.000000015e-01 2.100000000e+01 "
                               "0.000000000e+00 0.000000000e+00 0.000000000e+00";
    // After the library version 20 comes the settings' own class header, "0 20", whose second
    // number is the class version. Then follow the count of 5 views and the headers of the two
    // nested classes.
    std::string expected = "22 serialization::archive 20 0 20 5 0 0 0 0 " + camera;
    for (int i = 1; i < 5; ++i)
        expected += " " + camera;
    // The display settings are at class version 5 here, with thirteen items in each element
    // instead of the eight of version 0. The digits before each text are its length, as in "5
    // black" and "14 Front Sideline". The 0 after "2 FH" is the short-names switch, and the four
    // names after it are the version-9 group.
    expected += " 1 1 1 1"
                " 3 0 5 42 40 1 1 1 1 1 1 1 1 0 1 1 40 40 1 1 1 1 1 1 1 1 0 1 1 42 40 1 1 1 1 1 1 1 1 0 1 1"
                " 0 5 black"
                " 2"
                " 0 0 0 "                       // releaseNotesVersion, after the text class header
                " 0 4 0 1 1 1 0 0 0 0 0"        // administration: flags, index, then an empty list
                " 14 Front Sideline 13 Back Sideline 11 Stage Right 10 Stage Left 6 Inside 7 Outside"
                " 8 In Front 6 Behind 9 Back Hash 10 Front Hash 2 FS 2 BS 4 St.R 4 St.L 2 In 3 Out 1 F 1 B"
                " 2 BH 2 FH 0"
                " 11 Stage Front 10 Stage Back 4 St.F 4 St.B"
                " 0 0 2.000000030e-01 2.000000030e-01 2.000000030e-01 1.000000000e+00"
                " 1 0 2 1 216 279 0 1 1 1 1 0 1 1 0 0 0 0 1 4 /x/y 0\n";
    EXPECT_EQ(ReadBytes(ConfigPath()), expected);
}

TEST_F(GlobalSettingsTest, OlderFilesLoadTheirGroupsAndKeepDefaultsForTheRest)
{
    struct Case {
        const char* name;
        std::string body;
        // A plain function pointer is enough, since the lambdas below capture nothing; each one
        // receives the freshly loaded settings.
        void (*check)(GlobalSettings&);
    };
    const Case cases[] = {
        // Version 1: the extra bool after animationEnabled is skipped.
        {"v1", "0 1 " + CameraViews("1 2 3") + " 0 1 0 1 0 " + DisplaySettingsV0(41),
         [](GlobalSettings& s) {
             EXPECT_EQ(s.GetCameraView(0).GetEye(), VECTOR3(1, 2, 3));
             EXPECT_FALSE(s.GetAnimationEnabled());
             // The items after the views are 0 1 0 1 0: animation off, the skipped 1, then
             // performers off, flags on and props off. If the extra item were not skipped,
             // performer textures would come out on.
             EXPECT_FALSE(s.GetPerformerTexturesEnabled());
             EXPECT_TRUE(s.GetFlagTexturesEnabled());
             EXPECT_FALSE(s.GetPropTexturesEnabled());
             EXPECT_EQ(s.GetDisplaySettings(0)->GetPerformerStyle(), 41);
             EXPECT_EQ(s.GetDisplaySettings(0)->GetCanvasTexture(), CANVAS_TEXTURE_PAPER);
             // Items the version-0 display record lacks keep their defaults.
             EXPECT_TRUE(s.GetDisplaySettings(0)->GetAutoFitPerformers());
             EXPECT_TRUE(s.GetDisplaySettings(1)->GetCanvasTexturesEnabled());
             // A version-1 file ends before the print colour, so this is the default.
             EXPECT_FALSE(s.GetPrintColourAllPerformers());
         }},
        // Version 2: the print colour, still with the extra bool.
        {"v2", "0 2 " + CameraViews("0 -0.1 21") + " 1 0 0 0 1 " + DisplaySettingsV0(42) + " 1 14 rgb(0, 128, 0)",
         [](GlobalSettings& s) {
             EXPECT_FALSE(s.GetPerformerTexturesEnabled());
             EXPECT_TRUE(s.GetPropTexturesEnabled());
             EXPECT_TRUE(s.GetPrintColourAllPerformers());
             // The colour is stored as text of 14 characters, either in the rgb() form used here
             // or as a name such as "red" in the next case.
             EXPECT_EQ(s.GetPrintPerformerColour(), wxColour(0, 128, 0));
             EXPECT_EQ(s.GetVenueType(), VENUE_STADIUM);
         }},
        // Version 6: no extra bool any more; administration settings of version 3 (paths only).
        {"v6", "0 6 " + CameraViews("0 -0.1 21") + " 1 0 1 1 " + DisplaySettingsV0(42) + " 0 3 red 1 0 0 5 2.1.0" +
                   " 0 3 0 0 0 3 1 0 0 2 0 6 /a.drl 6 /b.drl",
         [](GlobalSettings& s) {
             EXPECT_FALSE(s.GetPerformerTexturesEnabled());
             EXPECT_EQ(s.GetPrintPerformerColour(), *wxRED);
             EXPECT_EQ(s.GetVenueType(), VENUE_STANDS);
             EXPECT_EQ(s.GetReleaseNotesVersion(), "2.1.0");
             const AdministrationSettings& admin = *s.GetAdministrationSettings();
             EXPECT_FALSE(admin.GetSendLogs());
             EXPECT_FALSE(admin.GetCleanShutdown());
             EXPECT_EQ(admin.GetLogIndex(), 3);
             EXPECT_TRUE(admin.GetOperativeStatus());
             // The file lists /a.drl first, yet index 0 gives /b.drl: the last entry of the stored
             // list is the first one handed out.
             EXPECT_EQ(admin.GetRecentFilePath(0), "/b.drl");
             // Entries of this version consist of a path only, so there is no date to restore.
             EXPECT_FALSE(admin.GetRecentFileDate(1).IsValid());
             // Later groups keep their defaults.
             EXPECT_TRUE(s.GetAutoScroll());
             EXPECT_EQ(s.GetLastDirectory(), qvt::misc::GetDrillsDir(true));
             EXPECT_EQ(s.GetGridName(GRID_SIDELINE_FRONT), "Front Sideline");
             EXPECT_EQ(s.GetLabelColour(), VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
         }},
        // Version 8: twenty names and the short-names switch, then the colour; no version-9 names.
        {"v8", "0 8 " + CameraViews("0 -0.1 21") + " 1 1 1 1 " + DisplaySettingsV0(42) + " 0 5 black 2 0 0 0 " +
                   " 0 4 0 1 1 1 0 0 0 0 0" + Version7Names() + " 1 0 0 0.5 0.25 0.125 1",
         [](GlobalSettings& s) {
             // The first ten places in the file hold the long names and the next ten the short
             // ones, so N4 is Inside and N11 is the short back sideline.
             EXPECT_EQ(s.GetGridName(GRID_SIDELINE_FRONT), "N0");
             EXPECT_EQ(s.GetGridName(GRID_INSIDE), "N4");
             EXPECT_EQ(s.GetGridName(GRID_SHORT_SIDELINE_BACK), "N11");
             EXPECT_EQ(s.GetGridName(GRID_SHORT_STAGE_LEFT), "N13");
             EXPECT_EQ(s.GetGridName(GRID_SHORT_FRONT_HASH), "N19");
             // The stage front and back names belong to the version-9 group, which this file does
             // not have.
             EXPECT_EQ(s.GetGridName(GRID_STAGE_FRONT), "Stage Front");
             EXPECT_EQ(s.GetGridName(GRID_SHORT_STAGE_BACK), "St.B");
             EXPECT_TRUE(s.GetUseShortGridNames());
             // These fractions are exact in binary, so they compare equal without rounding.
             EXPECT_EQ(s.GetLabelColour(), VECTOR4(0.5f, 0.25f, 0.125f, 1.0f));
             EXPECT_TRUE(s.GetLegacyFlag());
             EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteConfig("22 serialization::archive 20 " + c.body);
        LogCapture log;
        GlobalSettings& s = Reload();
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        c.check(s);
    }
}

TEST_F(GlobalSettingsTest, DamagedFileLogsKeepsDefaultsAndIsLeftAloneUntilTheNextSave)
{
    // A full file, cut after the fourth grid name.
    {
        GlobalSettings& s = *GlobalSettings::GetInstance();
        // Each name carries its index, which lets the cut below be found by searching for the text
        // of one name.
        for (int i = 0; i < GridNames::kCount; ++i)
            s.SetGridName(i, wxString::Format("G%d", i));
        s.SetVenueType(VENUE_STANDS);
        ASSERT_TRUE(s.Save());
    }
    const std::string full = ReadBytes(ConfigPath());
    // Keeps everything up to the length of G6. In the file, index 6 (Inside) comes directly after
    // index 3 (Stage Left), because the stage front and back names stand in a later group. The cut
    // therefore falls after four names, although the search is for G6.
    const std::string cut = full.substr(0, full.find(" 2 G6 ") + 1);

    struct Case {
        const char* name;
        std::string file;
        // Only the fixed beginning of the message is compared; the error text that follows it is
        // left open.
        std::string message;
    };
    const Case cases[] = {
        {"cut off", cut, "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
        {"newer class version", "22 serialization::archive 20 0 21 " + CameraViews("1 2 3"),
         "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
        {"not an archive", "Quorvant settings", "Cannot load GlobalSettings Config file caught "
                                                "boost::archive::archive_exception. error="},
        // A recent-files count far beyond any memory: refused before anything is allocated for it.
        {"absurd count", "22 serialization::archive 20 0 6 " + CameraViews("0 -0.1 21") + " 1 1 1 1 " +
                             DisplaySettingsV0(42) + " 0 5 black 2 0 0 0  0 4 0 1 1 1 0 0 0 10000000000000 0",
         "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
        // A text length beyond what the file holds, and beyond what a string can hold.
        {"long length", "22 serialization::archive 20 0 2 " + CameraViews("0 -0.1 21") + " 1 1 1 1 1 " +
                            DisplaySettingsV0(42) + " 0 2000000000 black",
         "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
        {"impossible length", "22 serialization::archive 20 0 2 " + CameraViews("0 -0.1 21") + " 1 1 1 1 1 " +
                                  DisplaySettingsV0(42) + " 0 10000000000000000000 black",
         "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
        // A class inside the settings written by a newer program.
        {"newer nested class", "22 serialization::archive 20 0 20 5 0 1 0 0 0 0 0 0 0 0",
         "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteConfig(c.file);
        // Created after the file is written and before the reload, so that it holds the messages
        // of this load alone.
        LogCapture log;
        GlobalSettings& s = Reload();
        EXPECT_TRUE(log.Contains(c.message, wxLOG_Error));
        // One failed load gives exactly one message, whatever the cause of the failure.
        EXPECT_EQ(log.Lines().size(), 1u);
        // Loading must not write: the user's damaged file stays as it was found.
        EXPECT_EQ(ReadBytes(ConfigPath()), c.file);
        // The last short name and a late switch stand behind the point of failure in these files,
        // or the whole file is unreadable, so both show their defaults.
        EXPECT_EQ(s.GetGridName(GRID_SHORT_FRONT_HASH), "FH");
        EXPECT_TRUE(s.GetAutoScroll());
    }

    // What was read before the cut stays.
    WriteConfig(cut);
    GlobalSettings& s = Reload();
    // The venue is stored before the grid names and so was read before the input ended. Loading
    // does not undo what was already taken over.
    EXPECT_EQ(s.GetVenueType(), VENUE_STANDS);
    EXPECT_EQ(s.GetGridName(GRID_STAGE_LEFT), "G3");
    EXPECT_EQ(s.GetGridName(GRID_INSIDE), "Inside");
    EXPECT_EQ(ReadBytes(ConfigPath()), cut);

    // The next save writes the whole file again.
    ASSERT_TRUE(s.Save());
    // Opened after the save, to show that the rewritten file loads without complaint.
    LogCapture log;
    EXPECT_EQ(Reload().GetGridName(GRID_STAGE_LEFT), "G3");
    EXPECT_TRUE(log.Lines().empty());
}

// A print orientation or paper that the toolkit does not know keeps its default; the rest of the file loads.
TEST_F(GlobalSettingsTest, UnknownPrintOrientationAndPaperKeepTheirDefaults)
{
    // The folder is stored behind the print data, so finding it again at the end shows that
    // reading went on past the unknown values.
    GlobalSettings::GetInstance()->SetLastDirectory("/x/y/z.drl");
    ASSERT_TRUE(GlobalSettings::GetInstance()->Save());
    std::string file = ReadBytes(ConfigPath());
    // Orientation 2 (landscape), paper 1 (letter) and the size in millimetres, exactly as a
    // default file holds them.
    const std::string print = " 2 1 216 279 ";
    // Stops here if the layout has changed; replace would otherwise throw on a position that was
    // not found.
    ASSERT_NE(file.find(print), std::string::npos);
    // Neither 12 as an orientation nor 500 as a paper is known to the toolkit, while the size of
    // 100 by 200 is ordinary.
    file.replace(file.find(print), print.size(), " 12 500 100 200 ");
    WriteConfig(file);

    LogCapture log;
    GlobalSettings& s = Reload();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    // The size is taken over from the file even though the paper beside it was not.
    EXPECT_EQ(s.GetPrintData().GetPaperSize(), wxSize(100, 200));
    EXPECT_EQ(s.GetLastDirectory(), "/x/y");
}

TEST_F(GlobalSettingsTest, FailedSaveLeavesTheOldFileByteIdentical)
{
    GlobalSettings& s = *GlobalSettings::GetInstance();
    ASSERT_TRUE(s.Save());
    const std::string old = ReadBytes(ConfigPath());
    // The file has to be longer than the 512 bytes allowed below, or the write would not fail.
    ASSERT_GT(old.size(), 600u);

    // The disk "fills up" after 512 bytes: writing the new file fails part way.
    s.SetReleaseNotesVersion("9.9");
    // Long names make the new file larger still, so the limit is certainly reached before the end.
    for (int i = 0; i < GridNames::kCount; ++i)
        s.SetGridName(i, wxString('x', 40));
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when the limit is passed. While it is ignored, the
    // write fails with an error that Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the present limits and lowers only the soft one; with the hard limit untouched,
    // the old value can be restored without special rights.
    struct rlimit small = previous;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // The result is kept and checked later. Between lowering and restoring the limit there must be
    // no check that could leave the test early, because the limit applies to every file the
    // process writes.
    const bool saved = s.Save();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("GlobalSettings::Save: Exception caught while saving: errorcode=", wxLOG_Error));
    EXPECT_EQ(ReadBytes(ConfigPath()), old);
    // Nothing is left beside it.
    wxArrayString files;
    // The stars on both sides also match a temporary name with something added before or after, so
    // a count of 1 means that only the settings file itself is there.
    wxDir::GetAllFiles(qvt::misc::GetUserDataDir(false), &files, "*Quorvant.cfg*");
    EXPECT_EQ(files.size(), 1u);
    // The settings in memory are unchanged, and a later save goes through.
    EXPECT_EQ(s.GetReleaseNotesVersion(), "9.9");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(Reload().GetReleaseNotesVersion(), "9.9");
}

TEST_F(GlobalSettingsTest, CurrentDisplaySettingsFollowTheViewShown)
{
    // Stands in for the program's windows. Each method passes its number out through the reference
    // and returns whether the panel or camera exists, so the test can put together any view it
    // needs.
    struct FakeViews : qvt::ProgramServices {
        bool hasPanel = true;
        int mode = 0;
        bool hasCamera = true;
        int viewType = 0;
        bool GetMainPanelDisplayMode(int& m) const override { m = mode; return hasPanel; }
        bool GetCameraViewType(int& v) const override { v = viewType; return hasCamera; }
    };
    GlobalSettings& s = *GlobalSettings::GetInstance();
    // The third place stays empty until the drill page is shown, since no index leads to that
    // element.
    DisplaySettings* elements[3] = {s.GetDisplaySettings(0), s.GetDisplaySettings(1), nullptr};
    // Before any view exists the first element answers.
    EXPECT_EQ(s.GetCurrentDisplaySettings(), elements[0]);

    FakeViews views;
    // Installs the fake views for the rest of this scope; views is declared first and so outlives
    // the installation.
    qvt::ScopedProgramServices installed(views);
    views.mode = qvt::display_mode::kDrillPage;
    elements[2] = s.GetCurrentDisplaySettings();
    EXPECT_NE(elements[2], elements[0]);
    EXPECT_NE(elements[2], elements[1]);
    EXPECT_EQ(elements[2]->GetPerformerStyle(), PERFORMER_STYLE_2D_MARQUEE);
    // The drill page's element is reachable only through the view; any index but 1 gives element 0.
    EXPECT_EQ(s.GetDisplaySettings(2), elements[0]);
    EXPECT_EQ(s.GetDisplaySettings(-1), elements[0]);

    struct Row {
        int mode;
        int cameraViewType;
        bool hasCamera;
        // Index into elements of the settings expected for this combination.
        int element;
    };
    // The main panel's mode decides first: 701 gives element 1, 702 to 704 give element 0, and 700
    // gives the drill page's element 2. For another mode, such as 99, the camera's view type is
    // asked instead, where 701 again gives element 1. Without a camera the answer is element 0.
    const Row rows[] = {
        {701, 0, true, 1}, {702, 0, true, 0}, {703, 0, true, 0}, {704, 0, true, 0}, {700, 0, true, 2},
        {99, 701, true, 1}, {99, 702, true, 0}, {99, 0, false, 0},
    };
    for (const Row& r : rows) {
        views.mode = r.mode;
        views.viewType = r.cameraViewType;
        views.hasCamera = r.hasCamera;
        EXPECT_EQ(s.GetCurrentDisplaySettings(), elements[r.element]) << r.mode << " " << r.cameraViewType;
        // The free function must give the same element as the member.
        EXPECT_EQ(GetCurrentDisplaySettings(), elements[r.element]);
    }
    // The canvas-texture switch of the settings is that of the current element.
    views.mode = 701;
    s.SetCanvasTexturesEnabled(false);
    EXPECT_FALSE(elements[1]->GetCanvasTexturesEnabled());
    EXPECT_TRUE(elements[0]->GetCanvasTexturesEnabled());
    EXPECT_FALSE(s.GetCanvasTexturesEnabled());
}

TEST_F(GlobalSettingsTest, OutOfRangeArgumentsChangeNothing)
{
    GlobalSettings& s = *GlobalSettings::GetInstance();
    const CameraView view(VECTOR3(1, 2, 3), VECTOR3(4, 5, 6));
    // 4 is the last valid index; 5 and -1 lie just outside on either side and are refused with
    // false.
    EXPECT_TRUE(s.SetCameraView(view, 4));
    EXPECT_FALSE(s.SetCameraView(view, 5));
    EXPECT_FALSE(s.SetCameraView(view, -1));
    EXPECT_EQ(s.GetCameraView(4), view);
    EXPECT_EQ(s.GetCameraView(0), CameraView());
    // Reading outside the range gives the default view, not the one just stored at index 4.
    EXPECT_EQ(s.GetCameraView(-1), CameraView(VECTOR3(0, -0.1f, 21), VECTOR3(0, 0, 0)));
    EXPECT_EQ(s.GetCameraView(5), CameraView());

    // Only 1 and 2 are venues; other numbers are ignored, so the default stays.
    for (int venue : {0, 3, -1})
        s.SetVenueType(venue);
    EXPECT_EQ(s.GetVenueType(), VENUE_STADIUM);
    // A valid number still gets through, which shows that the setter ignored the others because of
    // their values.
    s.SetVenueType(1);
    EXPECT_EQ(s.GetVenueType(), VENUE_STANDS);
}

TEST_F(GlobalSettingsTest, LastDirectoryIsTheFolderOfTheChosenFile)
{
    GlobalSettings& s = *GlobalSettings::GetInstance();
    s.SetLastDirectory("/home/ann/shows/fall.drl");
    EXPECT_EQ(s.GetLastDirectory(), "/home/ann/shows");
    // A bare file name has no folder part.
    s.SetLastDirectory("fall.drl");
    // The folder set before is not kept: with an empty folder part the getter answers with the
    // default drills folder.
    EXPECT_EQ(s.GetLastDirectory(), qvt::misc::GetDrillsDir(true));
}

TEST_F(GlobalSettingsTest, PrintDataOrientation)
{
    GlobalSettings& s = *GlobalSettings::GetInstance();
    wxPrintData portraitA4;
    portraitA4.SetOrientation(wxPORTRAIT);
    portraitA4.SetPaperId(wxPAPER_A4);

    // With true the data is stored as landscape whatever orientation it came with; the paper is
    // kept.
    s.SetPrintData(portraitA4, true);
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(s.GetDotSheetPrintData().GetOrientation(), wxPORTRAIT);
    // Asked a second time, because producing the portrait data for dot sheets must not change what
    // is stored.
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);

    s.SetPrintData(portraitA4, false);
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxPORTRAIT);
    // Resets orientation, paper and size together to landscape letter.
    s.SetDefaultPrintData();
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(s.GetPrintData().GetPaperSize(), wxSize(216, 279));
}
