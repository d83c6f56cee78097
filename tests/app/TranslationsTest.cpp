// The language of the interface: which folders of "Translations" count as installed languages, the catalogs the
// build compiles from our own .po files (every name shown from the content files in the template, the Spanish
// catalog applied with numbers still in the classic form), and the stored choice.

#include "app/wxTranslationHelper.h"

#include "foundation/Misc.h"
#include "frame/CommandTable.h"
#include "sets/DrillSetListSingleton.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "uniforms/UniformEditor.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

void Touch(const std::string& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
    wxFFile(path, "w");
}

int CountLines(const qvt::test::LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log.Lines())
        count += line.text.find(text) != std::string::npos;
    return count;
}

// One recognised language with its catalog, one recognised language without it, one folder named after no
// language, and a file among the folders.
TEST(Translations, OnlyARecognisedFolderWithItsCatalogIsInstalled)
{
    qvt::test::TempDir dir("translations");
    Touch(dir.File("es/Quorvant.mo"));
    wxFileName::Mkdir(dir.File("nl"), 0777, wxPATH_MKDIR_FULL);
    Touch(dir.File("nl/Other.mo"));
    Touch(dir.File("marching/Quorvant.mo"));
    Touch(dir.File("Quorvant.pot"));
    qvt::test::LogCapture log;
    wxArrayString names;
    wxArrayInt identifiers;
    wxTranslationHelper::FindLanguages(dir.Path(), names, identifiers);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Spanish");
    EXPECT_EQ(identifiers[0], wxLANGUAGE_SPANISH);
    EXPECT_EQ(CountLines(log, "wxTranslationHelper: MO file exists, adding language: \"Spanish\""), 1);
    EXPECT_EQ(CountLines(log, "wxTranslationHelper: MO file NOT found: \"" + dir.File("nl/Quorvant.mo") + "\""), 1);
    EXPECT_EQ(CountLines(log, "wxTranslationHelper: No language info found for directory: \"marching\""), 1);
    EXPECT_EQ(CountLines(log, "Quorvant.pot"), 0) << "a file is no language folder";

    // No folder at all: no language, and the folder is logged as not found.
    log.Clear();
    wxTranslationHelper::FindLanguages(dir.File("missing"), names, identifiers);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(log.Contains("wxTranslationHelper: Directory found = \"\""));
}

// The template the build collects from src/ holds every name that is shown from the content files, exactly.
TEST(Translations, EveryNameOfTheContentFilesIsInTheTemplate)
{
    const char* const names[] = {
        "Percussion", "Marching", "Winds", "Brass", "Woodwinds", "Guard", "Weapons", "Flags", "Dance", "snare",
        "tenorDrums", "cymbal", "bass18", "bass20", "bass22", "bass24", "bass26", "bass28", "bass30", "bass32",
        "trumpet", "mellophone", "baritone", "tenorTrombone", "trombone", "tuba", "euphonium", "sousaphone",
        "flugel", "clarinet", "bassClarinet", "flute", "altoSax", "tenorSax", "baritoneSax", "piccolo", "Saber",
        "Rifle", "Flag",
        "Curve_1", "Curve_2", "Curve_Flare", "Funky_1", "Funky_2", "Funky_3", "Funky_4", "Sicle", "SlghtCurve",
        "Standard", "Swallowtail", "Pennant", "Wave",
        "Head", "Shako", "Busby", "Helmet", "Aussie01", "Aussie02", "Collar", "Sash Right", "Sash Left",
        "ShirtFront", "ShirtBack", "Shoulder Wings", "ArmLeft", "ArmRight", "Gauntlets Winds", "Gauntlets Drums",
        "Hands", "LegLeft", "LegRight", "Shoes", "Jacket", "Top", "Sleeves", "Gloves", "Hair", "Pants", "Tights",
        "Skirt", "Spats", "Plume", "Headband", "Sash", "Gauntlets",
        "ConcertBass", "DrumKit", "Gong", "Marimba", "Synth", "Timpani20", "Timpani23", "Timpani26", "Timpani29",
        "Timpani33", "TubeBells", "Vibraphone", "Xylophone", "BigChair",
        "Set", "Spin", "Toss", "Attention", "Play", "Pop",
        "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Front Sideline", "Back Sideline", "FS", "BS", "Stage Right", "Stage Left", "St.R", "St.L", "Inside",
        "Outside", "In", "Out", "Back Hash", "Front Hash", "BH", "FH",
    };
    ASSERT_EQ(std::size(names), 129u);
    wxString pot;
    ASSERT_TRUE(wxFFile(QUORVANT_POT_FILE).ReadAll(&pot, wxConvUTF8)) << QUORVANT_POT_FILE;
    std::set<wxString> ids;
    for (const wxString& line : wxSplit(pot, '\n', '\0'))
        if (line.StartsWith("msgid \""))
            ids.insert(line.Mid(7).BeforeLast('"'));
    for (const char* name : names) {
        EXPECT_TRUE(ids.count(name)) << name;
    }
    // The menus' labels and help texts are collected from the command table's rows.
    for (const char* text : {"&File", "Language", "Quorvant Credits", "Recently Loaded"})
        EXPECT_TRUE(ids.count(text)) << text;
}

// An empty text passed to the collector (a menu row without help written as "") is taken by xgettext as the
// header's own msgid: the header then carries that row's source places and is sorted among them, away from the
// top where msgmerge and the catalogs expect it.
TEST(Translations, TheTemplateOpensWithItsHeaderAndNoSourceGivesAnEmptyText)
{
    wxString pot;
    ASSERT_TRUE(wxFFile(QUORVANT_POT_FILE).ReadAll(&pot, wxConvUTF8)) << QUORVANT_POT_FILE;
    const wxArrayString lines = wxSplit(pot, '\n', '\0');
    wxString first;
    for (const wxString& line : lines) {
        if (line.empty())
            break;
        first << line << '\n';
    }
    EXPECT_TRUE(first.Contains("\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Quorvant")) << first;
    EXPECT_FALSE(first.StartsWith("#:") || first.Contains("\n#:")) << first;
}

// Each of our catalogs has an entry for every text the program passes through the catalog lookup, as gettext's own
// msgcmp reads them (an entry left empty on purpose, a name shown as it is, counts as there).
TEST(Translations, EachCatalogHasEveryTextOfTheTemplate)
{
    wxArrayString catalogs;
    wxDir::GetAllFiles(QUORVANT_PO_DIR, &catalogs, "*.po", wxDIR_FILES);
    ASSERT_GE(catalogs.size(), 3u);
    for (const wxString& catalog : catalogs) {
        if (wxFileName(catalog).GetName() == "en")
            continue;  // English is the program's own texts
        const std::string command =
            "msgcmp --use-untranslated '" + catalog.utf8_string() + "' '" + QUORVANT_POT_FILE + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            said += buffer;
        EXPECT_EQ(pclose(pipe), 0) << catalog << "\n" << said;
    }
}

// The built Spanish catalog: its texts, a name it leaves alone, and numbers still written and read the classic
// way although Spanish writes a decimal comma.
TEST(Translations, TheSpanishCatalogTranslatesWhileNumbersStayClassic)
{
    wxTranslationHelper helper;
    ASSERT_EQ(helper.GetLocale(), nullptr) << "no language stored: none applied";
    helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
    ASSERT_NE(helper.GetLocale(), nullptr);
    EXPECT_EQ(wxGetTranslation("&File"), "&Archivo");
    EXPECT_EQ(wxGetTranslation("bass24"), "Bombo 24");
    EXPECT_EQ(wxGetTranslation("SlghtCurve"), "SlghtCurve");
    // A menu row looked up with its key shows its label's own translation where the catalog has no entry of both.
    for (const qvt::frame::MenuItemSpec& item : qvt::frame::MenuItems())
        if (item.id == qvt::commands::CMD_PLAY_RANGE) {
            EXPECT_TRUE(item.keyInTranslation);
            EXPECT_EQ(qvt::frame::MenuLabel(item), wxString::FromUTF8("Reproducir &rango\t(space)"));
        }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1234.5);
    EXPECT_STREQ(text, "1234.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.75", nullptr), 2.75);
    std::ostringstream stream;
    stream << 1234567.5;
    EXPECT_EQ(stream.str(), "1.23457e+06");
    EXPECT_EQ(wxString::Format("%.1f", 0.5), "0.5");
    double parsed = 0;
    EXPECT_TRUE(wxString("3.25").ToDouble(&parsed));
    EXPECT_DOUBLE_EQ(parsed, 3.25);

    // The Chinese catalog answers the text by which the program knows a Chinese interface.
    helper.prv_CreateLocale(wxLANGUAGE_CHINESE_SIMPLIFIED);
    EXPECT_EQ(wxGetTranslation("Set: "), wxString::FromUTF8("\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A"));
}

// "Top" is three words in another language: the position (a form started from the top), the garment of a uniform
// and the rehearsal mark before the first one (the top of the piece), which the drill page and dot sheets print.
TEST(Translations, TopIsTranslatedAsAPositionAGarmentAndTheStartOfThePiece)
{
    wxTranslationHelper helper;
    helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
    EXPECT_EQ(wxGetTranslation("Top"), "Arriba");
    EXPECT_EQ(qvt::uniforms::ShownPartName("Top"), "Parte superior");
    EXPECT_EQ(qvt::uniforms::ShownPartName("Jacket"), "Chaqueta");
    EXPECT_EQ(qvt::uniforms::ShownPartName(""), "");

    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    EXPECT_EQ(sets->GetRehearsalMarkLabel(1, 0), "[Principio]");

    helper.prv_CreateLocale(wxLANGUAGE_DUTCH);
    EXPECT_EQ(qvt::uniforms::ShownPartName("Top"), "Bovenstuk");
    EXPECT_EQ(sets->GetRehearsalMarkLabel(1, 0), "[Begin]");
}

// A user who chose another language finds English among the installed languages and gets the program's own
// texts back by choosing it.
TEST(Translations, EnglishIsOfferedToComeBackFromAnotherLanguage)
{
    wxTranslationHelper helper;
    helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
    ASSERT_EQ(wxGetTranslation("&File"), "&Archivo");
    wxArrayString names;
    wxArrayInt identifiers;
    helper.GetInstalledLanguages(names, identifiers);
    const int english = names.Index("English");
    ASSERT_NE(english, wxNOT_FOUND) << "the languages offered: " << wxJoin(names, ',');
    helper.prv_CreateLocale(identifiers[static_cast<size_t>(english)]);
    ASSERT_NE(helper.GetLocale(), nullptr);
    EXPECT_EQ(wxGetTranslation("&File"), "&File");
    EXPECT_EQ(wxGetTranslation("Select the language"), "Select the language");
}

// The choice is kept in the settings store "Quorvant" and applied at the next start while it is installed; a
// stored language that is gone is dropped at exit.
TEST(Translations, TheStoredChoiceIsAppliedWhileInstalledAndWrittenAtExit)
{
    struct Row {
        wxString stored;
        bool applied;
        long writtenAtExit;
    };
    const Row rows[] = {
        {"", false, wxTranslationHelper::kNoLanguage},
        {"1", false, wxTranslationHelper::kNoLanguage},
        {wxString::Format("%d", wxLANGUAGE_DUTCH), true, wxLANGUAGE_DUTCH},
        {wxString::Format("%d", wxLANGUAGE_GERMAN), false, wxTranslationHelper::kNoLanguage},
        {"Dutch", false, wxTranslationHelper::kNoLanguage},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", row.stored));
        {
            wxTranslationHelper helper;
            EXPECT_EQ(helper.GetLocale() != nullptr, row.applied) << row.stored;
            if (row.applied) {
                EXPECT_EQ(wxGetTranslation("&File"), "&Bestand");
            }
        }
        EXPECT_EQ(wxTranslationHelper::ReadStoredLanguage(), row.writtenAtExit) << row.stored;
        EXPECT_EQ(wxGetTranslation("&File"), "&File") << "the catalog goes with its locale";
    }
}

}  // namespace
