// The wizard's pages in a real dialog, driven by the events the toolkit sends them: the productions page refuses a
// blank or repeated title and keeps the rows before it, the ensemble page's rows follow the sections and lock with
// a loaded ensemble, the wardrobe shows the picture of each section's uniform, the canvas page writes its choices
// only when every number reads.

#include "app/ContentMigration.h"
#include "app/wxTranslationHelper.h"
#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "platform/SkinWindow.h"
#include "setdata/ProductionSegment.h"
#include "support/ImageDifference.h"
#include "support/ScopedResources.h"
#include "support/ShownTexts.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "tools/FakeToolHost.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "wizard/EnsemblePresets.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/Wizard.h"
#include "wizard/WizardStart.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/treectrl.h>

#include <fstream>
#include <set>

namespace {

enum Page { kWelcome, kShowInfo, kProductions, kEnsemble, kWardrobe, kCanvas };

// The page's children of a kind, in the order they were made.
template <class T>
std::vector<T*> Children(wxWindow* page)
{
    std::vector<T*> found;
    for (wxWindow* child : page->GetChildren())
        if (auto* control = dynamic_cast<T*>(child))
            found.push_back(control);
    return found;
}

class WizardPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gui::DestroyInstance();
        Gui::GetInstance()->Reset();
        m_wizard = new Wizard(nullptr, m_host);
    }
    void TearDown() override { m_wizard->Destroy(); }

    wxWindow* PageOf(Page page) const { return m_wizard->GetPages()[page]; }
    NewDrillWizardSelections& Selections() const { return *m_wizard->GetSelections(); }
    // Leaves the page as Next would; false when the page refused.
    bool Leave(Page page)
    {
        wxWizardEvent leaving(wxEVT_WIZARD_PAGE_CHANGING, m_wizard->GetId(), true, m_wizard->GetPages()[page]);
        PageOf(page)->GetEventHandler()->ProcessEvent(leaving);
        return leaving.IsAllowed();
    }
    void Enter(Page page)
    {
        wxWizardEvent entering(wxEVT_WIZARD_PAGE_CHANGED, m_wizard->GetId(), true, m_wizard->GetPages()[page]);
        PageOf(page)->GetEventHandler()->ProcessEvent(entering);
    }
    // The page's skinned button of that caption.
    static wxWindow* Button(wxWindow* page, const wxString& caption)
    {
        for (auto* button : Children<qvt::platform::SkinButton>(page))
            if (button->GetLabel() == caption)
                return button;
        return nullptr;
    }
    void Send(wxWindow* control, wxEventType type, int selection = 0)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(selection);
        control->ProcessWindowEvent(event);
    }

    qvt::test::ScopedResources m_buildTree{""};
    qvt::test::FakeToolHost m_host;
    qvt::platform::ScriptedPrompt m_prompt;
    qvt::platform::ScopedPrompt m_scoped{m_prompt};
    Wizard* m_wizard = nullptr;
};

// Under another language every text a page shows, its captions, buttons and the items of its lists, is that
// language's: the wizard is made in English and again in Spanish, and a text shown in both is one the catalog keeps
// as it is. The welcome banner's greeting is written in the language too.
TEST_F(WizardPagesTest, EveryTextOfThePagesIsShownInTheChosenLanguage)
{
    // The banner's light letters right of its dot arc; kept in the build tree for a look.
    const auto banner = [](Wizard* wizard, const char* keptAs) {
        const wxImage image =
            Children<wxStaticBitmap>(wizard->GetPages()[kWelcome]).front()->GetBitmap().ConvertToImage();
        qvt::test::KeepScreenshot(image, keptAs);
        return image;
    };
    const auto letters = [](const wxImage& image) {
        int light = 0;
        for (int y = 10; y < 70 && y < image.GetHeight(); ++y)
            for (int x = 110; x < 460 && x < image.GetWidth(); ++x)
                light += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
        return light;
    };
    const wxImage englishBanner = banner(m_wizard, "wizard-welcome-banner.png");
    using Texts = std::vector<std::set<wxString>>;
    const auto textsOf = [](Wizard* wizard) {
        Texts pages;
        for (wxWindow* page : wizard->GetPages())
            pages.push_back(qvt::test::ShownTexts(page));
        return pages;
    };
    const Texts english = textsOf(m_wizard);
    int words = 0;
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        Wizard* wizard = new Wizard(nullptr, m_host);
        const Texts spanish = textsOf(wizard);
        ASSERT_EQ(spanish.size(), english.size());
        for (std::size_t page = 0; page < english.size(); ++page)
            words += qvt::test::ExpectNoEnglishLeft(english[page], spanish[page], "page " + std::to_string(page),
                                                    [](const wxString& text) { return text == "Quorvant"; });
        const wxImage spanishBanner = banner(wizard, "wizard-welcome-banner-es.png");
        EXPECT_GT(letters(englishBanner), 150) << "the greeting is written";
        EXPECT_GT(letters(spanishBanner), 150);
        EXPECT_GT(qvt::test::ShareOfDifferingPixels(englishBanner, spanishBanner, wxRect(110, 10, 350, 60), 60), 0.02)
            << "in Spanish";
        wizard->Destroy();
    }
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));

    EXPECT_GT(words, 40) << "the pages' texts were found";
}

TEST_F(WizardPagesTest, TheProductionsPageRefusesBlankAndRepeatedTitlesAndKeepsTheRowsBefore)
{
    wxWindow* page = PageOf(kProductions);
    auto* count = dynamic_cast<mySpinCtrl*>(page->FindWindow(10));
    ASSERT_TRUE(count);
    count->SetValue(3);
    wxSpinEvent spin(wxEVT_SPINCTRL, 10);
    spin.SetEventObject(count);
    count->ProcessWindowEvent(spin);
    ProductionInfo& production = Selections().GetProduction();
    ASSERT_EQ(production.GetNumberOfSegments(), 3);
    auto title = [page](int row) { return dynamic_cast<QvtTextCtrl*>(page->FindWindow(100 + row)); };
    ASSERT_TRUE(title(2));
    EXPECT_EQ(title(2)->GetValue(), "Song3");

    struct Case {
        std::vector<const char*> titles;
        bool left;
        const char* message;  // the start of the refusal's message
        std::vector<const char*> stored;
    };
    const Case cases[] = {
        {{"Opener", "Ballad", "Opener"}, false, "One or more Production Titles are the same.", {"Opener", "Ballad", ""}},
        {{"Opener", "", "Closer"}, false, "One or more Production Titles are blank.", {"Opener", "Ballad", ""}},
        {{"Opener", "Ballad", "Closer"}, true, nullptr, {"Opener", "Ballad", "Closer"}},
    };
    // The segments start with their own default title; only the page's rows name them.
    for (int i = 0; i < 3; ++i)
        production.GetSegment(i)->SetTitle("");
    for (const Case& c : cases) {
        for (int row = 0; row < 3; ++row)
            title(row)->ChangeValue(c.titles[static_cast<size_t>(row)]);
        const size_t asked = m_prompt.Questions().size();
        EXPECT_EQ(Leave(kProductions), c.left) << c.titles[1];
        if (c.message) {
            ASSERT_EQ(m_prompt.Questions().size(), asked + 1);
            EXPECT_TRUE(m_prompt.Questions().back().message.StartsWith(c.message));
            EXPECT_EQ(m_prompt.Questions().back().caption, "Message");
        }
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(production.GetSegment(row)->GetTitle(), c.stored[static_cast<size_t>(row)]) << row;
    }

    count->SetValue(2);
    count->ProcessWindowEvent(spin);
    EXPECT_EQ(production.GetNumberOfSegments(), 2);
    EXPECT_FALSE(title(2));
}

// Each time the productions page is left, a production's music is what its row names then: a file named on an
// earlier visit and cleared (or renamed to no file) after going Back is no longer the production's music.
TEST_F(WizardPagesTest, TheProductionsPageStoresTheMusicItsRowNamesEachTimeItIsLeft)
{
    wxWindow* page = PageOf(kProductions);
    auto* title = dynamic_cast<QvtTextCtrl*>(page->FindWindow(100));
    ASSERT_TRUE(title);
    QvtTextCtrl* audio = nullptr;
    for (auto* text : Children<QvtTextCtrl>(title->GetParent()))
        if (text != title)
            audio = text;
    ASSERT_TRUE(audio);
    qvt::test::TempDir music("quorvant-wizard-music");
    const wxString song = wxString::FromUTF8(music.File("song.wav").c_str());
    std::ofstream(music.File("song.wav")) << "RIFF";

    struct Case {
        wxString typed;
        wxString stored;
    };
    const Case cases[] = {
        {song, song},
        {"", ""},
        {song, song},
        {song + ".gone", ""},
    };
    ProductionSegment* segment = Selections().GetProduction().GetSegment(0);
    ASSERT_TRUE(segment);
    for (const Case& c : cases) {
        audio->ChangeValue(c.typed);
        ASSERT_TRUE(Leave(kProductions)) << c.typed;
        EXPECT_EQ(segment->GetMusicPath(), c.stored) << c.typed;
    }
}

TEST_F(WizardPagesTest, TheEnsemblePageRowsFollowTheSectionsAndALoadedEnsembleLocksThem)
{
    wxWindow* page = PageOf(kEnsemble);
    Enter(kEnsemble);
    wxChoice* presets = Children<wxChoice>(page).front();
    wxListBox* rows = Children<wxListBox>(page).front();
    wxTreeCtrl* tree = Children<wxTreeCtrl>(page).front();
    const int winterguard = presets->FindString("Winterguard Large (30)");
    ASSERT_NE(winterguard, wxNOT_FOUND);
    for (int twice = 0; twice < 2; ++twice) {
        presets->SetSelection(winterguard);
        Send(presets, wxEVT_CHOICE, winterguard);
    }
    ASSERT_EQ(rows->GetCount(), 3u);
    EXPECT_EQ(rows->GetString(0), "10  Flag");
    EXPECT_EQ(rows->GetString(2), "10  Saber");
    EXPECT_EQ(Selections().GetSectionCount(), 3);

    rows->SetSelection(1);
    Send(rows, wxEVT_LISTBOX, 1);
    Send(Button(page, "Remove"), wxEVT_BUTTON);
    ASSERT_EQ(rows->GetCount(), 2u);
    EXPECT_EQ(rows->GetString(1), "10  Saber");
    EXPECT_EQ(Selections().GetSection(1)->equipment->name, "Saber");
    EXPECT_EQ(rows->GetSelection(), wxNOT_FOUND);

    // A loaded ensemble: the list is the file's; only the presets and Load stay for the user.
    qvt::test::TempDir folder;
    std::ofstream(folder.File("e.json")) << R"({"performers": [{"type": "musician", "instrument": "trumpet"}]})";
    Selections().SetEnsemble(DrillDocument::GetInstance()->LoadEnsemble(folder.File("e.json")));
    page->Update();
    EXPECT_FALSE(tree->IsEnabled());
    EXPECT_FALSE(Button(page, "Add")->IsEnabled());
    EXPECT_FALSE(Button(page, "Remove")->IsEnabled());
    EXPECT_TRUE(Button(page, "Load")->IsEnabled());
    EXPECT_TRUE(presets->IsEnabled());
    presets->SetSelection(0);
    Send(presets, wxEVT_CHOICE, 0);
    EXPECT_FALSE(Selections().HasEnsemble());
    EXPECT_TRUE(tree->IsEnabled());
    EXPECT_EQ(rows->GetCount(), 0u);
}

// A file that is no ensemble is refused with its message and "Failed to load ensemble"; the rows the user made stay
// theirs to edit.
TEST_F(WizardPagesTest, AnEnsembleFileThatIsRefusedLeavesTheRowsAsTheyWere)
{
    wxWindow* page = PageOf(kEnsemble);
    Enter(kEnsemble);
    wxChoice* presets = Children<wxChoice>(page).front();
    wxListBox* rows = Children<wxListBox>(page).front();
    const int winterguard = presets->FindString("Winterguard Large (30)");
    ASSERT_NE(winterguard, wxNOT_FOUND);
    presets->SetSelection(winterguard);
    Send(presets, wxEVT_CHOICE, winterguard);
    ASSERT_EQ(rows->GetCount(), 3u);

    qvt::test::TempDir folder;
    std::ofstream(folder.File("e.json")) << R"({"type": "QuorvantEnsemble", "performers": {"type": "musician"}})";
    m_prompt.AnswerFileDialog(folder.File("e.json"));
    Send(Button(page, "Load"), wxEVT_BUTTON);
    std::vector<wxString> messages;
    for (const auto& question : m_prompt.Questions())
        if (question.kind == qvt::platform::ScriptedPrompt::Kind::MessageBox)
            messages.push_back(question.message);
    EXPECT_EQ(messages, (std::vector<wxString>{"Unable to parse file; 'performers' field must be an array.\n" +
                                                   folder.File("e.json"),
                                               "Failed to load ensemble"}));
    EXPECT_FALSE(Selections().HasEnsemble());
    ASSERT_EQ(rows->GetCount(), 3u);
    EXPECT_EQ(rows->GetString(0), "10  Flag");
    EXPECT_EQ(Selections().GetSectionCount(), 3);
    EXPECT_TRUE(Children<wxTreeCtrl>(page).front()->IsEnabled());
}

// The row Add makes is the one selected, and the count beside the list is that row's: a step up adds one
// performer to it (not one to whatever the count showed before).
TEST_F(WizardPagesTest, AnAddedRowIsSelectedWithItsOwnCount)
{
    wxWindow* page = PageOf(kEnsemble);
    Enter(kEnsemble);
    wxTreeCtrl* tree = Children<wxTreeCtrl>(page).front();
    wxListBox* rows = Children<wxListBox>(page).front();
    const std::vector<mySpinCtrl*> spins = Children<mySpinCtrl>(page);
    ASSERT_EQ(spins.size(), 2u);
    mySpinCtrl* addCount = spins[0];
    mySpinCtrl* rowCount = spins[1];

    // The first kind of the tree: its first leaf, two levels down.
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
    for (int level = 0; level < 2 && item.IsOk(); ++level)
        item = tree->GetFirstChild(item, cookie);
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    addCount->SetValue(6);
    Send(Button(page, "Add"), wxEVT_BUTTON);
    ASSERT_EQ(rows->GetCount(), 1u);
    EXPECT_EQ(rows->GetSelection(), 0);
    EXPECT_EQ(rowCount->GetValue(), 6);

    wxWindow* up = rowCount->FindWindow(0);
    wxCommandEvent press(wxEVT_BUTTON, 0);
    press.SetEventObject(up);
    up->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(Selections().GetSection(0)->count, 7);
    EXPECT_TRUE(rows->GetString(0).StartsWith("7  ")) << rows->GetString(0);
}

TEST_F(WizardPagesTest, TheWardrobeShowsThePictureOfTheUniformOfEachFigure)
{
    // The user's uniforms as the first start leaves them: the stock ones of both figures.
    qvt::app::CopyMissingFiles(qvt::ResourcePaths::GetPath("Uniforms"), qvt::misc::GetUniformsDir(true));
    ASSERT_TRUE(Selections().AddSectionById(1801, 2));  // snares: James
    ASSERT_TRUE(Selections().AddSectionById(2005, 4));  // flags: Sally
    Enter(kWardrobe);
    wxWindow* page = PageOf(kWardrobe);
    const std::vector<wxListBox*> lists = Children<wxListBox>(page);
    ASSERT_EQ(lists.size(), 2u);
    wxListBox* sections = lists[0];
    wxListBox* attire = lists[1];
    auto* preview = Children<wxStaticBitmap>(page).front();
    auto expectPicture = [&](const char* figure) {
        SCOPED_TRACE(figure);
        ASSERT_EQ(attire->GetStringSelection(), "Quorvant");
        wxImage stock;
        ASSERT_TRUE(qvt::ReadUserImage(qvt::misc::GetUniformsDir(true) + figure + "/Quorvant/Preview.jpg", stock));
        const wxBitmap shown = preview->GetBitmap();
        ASSERT_TRUE(shown.IsOk()) << "no picture";
        ASSERT_EQ(shown.GetSize(), wxSize(80, 180));
        const wxImage expected = stock.Scale(80, 180, wxIMAGE_QUALITY_HIGH);
        EXPECT_LT(qvt::test::ShareOfDifferingPixels(shown.ConvertToImage(), expected, wxRect(0, 0, 80, 180), 12), 0.01);
    };
    expectPicture("James");
    sections->SetSelection(1);
    Send(sections, wxEVT_LISTBOX, 1);
    expectPicture("Sally");
}

// Shown with more sections than its list holds, the wardrobe's list shows its first row, the one chosen.
TEST_F(WizardPagesTest, TheWardrobeListStartsAtItsFirstRow)
{
    Selections().UsePreset(EnsemblePresets::FindByLabel("Drumcorps Small (34)"));
    m_wizard->Show();
    m_wizard->ShowPage(m_wizard->GetPages()[kWardrobe], true);
    wxListBox* sections = Children<wxListBox>(PageOf(kWardrobe))[0];
    // On screen at its full height, the toolkit has placed its rows.
    ASSERT_TRUE(qvt::test::WaitUntil([sections] {
        wxYield();
        return sections->IsShownOnScreen() && sections->GetClientSize().y >= 150;
    }));
    wxYield();
    ASSERT_GT(sections->GetCount(), 8u);
    EXPECT_EQ(sections->GetSelection(), 0);
    EXPECT_EQ(sections->GetTopItem(), 0);
}

TEST_F(WizardPagesTest, TheCanvasPageWritesOnlyNumbersThatReadAndACanvasFileWins)
{
    wxWindow* page = PageOf(kCanvas);
    // The canvas file, width and depth, the flooring image, then the major and minor grid.
    const std::vector<QvtTextCtrl*> texts = Children<QvtTextCtrl>(page);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_FALSE(texts[1]->IsEnabled());
    ASSERT_TRUE(Leave(kCanvas));
    EXPECT_FALSE(Selections().GetUseCanvasFile());
    EXPECT_EQ(Selections().GetFieldType(), FIELD_COLLEGE);
    EXPECT_FLOAT_EQ(Selections().GetFieldSize().y, 160.0f);
    EXPECT_EQ(Selections().GetGridDivisionsX(), 4);
    EXPECT_EQ(Selections().GetCanvasColour(), wxColour(115, 120, 31));
    EXPECT_FALSE(Selections().GetUseFlooring());

    wxChoice* presets = Children<wxChoice>(page).front();
    const int custom = presets->FindString("Custom");
    presets->SetSelection(custom);
    Send(presets, wxEVT_CHOICE, custom);
    EXPECT_TRUE(texts[1]->IsEnabled());
    texts[6]->ChangeValue("4.5");
    EXPECT_FALSE(Leave(kCanvas));
    ASSERT_FALSE(m_prompt.Questions().empty());
    EXPECT_TRUE(m_prompt.Questions().back().message.EndsWith("Minor grid divisions wide"));
    EXPECT_EQ(Selections().GetFieldType(), FIELD_COLLEGE);

    // A canvas file that exists is the whole choice, whatever the numbers say.
    qvt::test::TempDir folder;
    std::ofstream(folder.File("floor.cnv")) << "x";
    texts[0]->ChangeValue(folder.File("floor.cnv"));
    EXPECT_TRUE(Leave(kCanvas));
    EXPECT_TRUE(Selections().GetUseCanvasFile());

    texts[0]->ChangeValue(folder.File("gone.cnv"));
    texts[6]->ChangeValue("2");
    texts[3]->ChangeValue(folder.File("floor.cnv"));
    EXPECT_TRUE(Leave(kCanvas));
    EXPECT_FALSE(Selections().GetUseCanvasFile());
    EXPECT_EQ(Selections().GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(Selections().GetFieldSize().x, 90.0f);
    EXPECT_EQ(Selections().GetGridDivisionsX(), 2);
    EXPECT_TRUE(Selections().GetUseFlooring());
}

TEST_F(WizardPagesTest, TheWelcomePageOffersTheRecentFilesThatExistAndSavesTheAutoOpenSwitchAtOnce)
{
    qvt::test::TempDir folder;
    std::ofstream(folder.File("opener.drl")) << "x";
    std::ofstream(folder.File("closer.drl")) << "x";
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    admin->ClearRecentFiles();
    for (const char* name : {"opener.drl", "gone.drl", "closer.drl"})
        admin->SetLastOpenedDrill(folder.File(name));
    const std::vector<WizardStart::Recent> recent = WizardStart::RecentEntries();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].path, folder.File("closer.drl"));
    EXPECT_TRUE(recent[0].label.StartsWith("closer.drl (")) << recent[0].label;
    EXPECT_EQ(recent[1].path, folder.File("opener.drl"));

    // The switch is in the settings file as soon as it is ticked.
    auto* box = Children<qvt::platform::SkinCheckBox>(PageOf(kWelcome)).front();
    box->SetValue(true);
    Send(box, wxEVT_CHECKBOX, 1);
    GlobalSettings::DestroyInstance();
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAutoOpenLatest());
}

TEST_F(WizardPagesTest, VisitUsOnlineOpensOnlyAnHttpsAddress)
{
    const wxString maker = WizardStart::WebsiteAddress();
    EXPECT_TRUE(maker.StartsWith("https://")) << maker;
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/band", true}, {"http://example.org/", false}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},    {"", false},
    };
    for (const auto& [setting, taken] : cases) {
        ASSERT_TRUE(qvt::misc::WriteConfigString("WEBSITE_URL", setting));
        EXPECT_EQ(WizardStart::WebsiteAddress(), taken ? wxString(setting) : maker) << setting;
    }
}

}  // namespace
