// The performer list's archive and JSON forms: a 250-performer list round trip through both, archives of the
// older class versions made by hand, damaged input, renumbering, progress reports and the ensemble form.

#include "performerlist/PerformerListFixture.h"

#include "foundation/BoostArchive.h"
#include "foundation/SetMemory.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/PerformerSetData.h"
#include "motion/MotionControl.h"
#include "sets/Group.h"
#include "support/JsonText.h"
#include "support/TestLog.h"
#include "support/TempDir.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>
#include <gtest/gtest.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using qvt::test::LogCapture;
using qvt::test::PerformerListFixture;

namespace {

// The layout of an older class version, written with the real performer and group forms so that only the list's
// own items are made by hand. Its class preamble is the list's, with version V.
template <int V>
struct OldList {
    std::vector<std::shared_ptr<Performer>> performers;
    // Name, members.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    // Model type (written from version 3), file name.
    std::vector<std::pair<std::string, std::string>> uniforms;
    // The version 6 test expects the first flag off and the third on after its load, as they are
    // set here.
    bool drawPerformers = false;
    bool drawProps = true;
    bool drawEquipment = true;

    // Writes only, so it can be used with output archives alone. The layout follows V, not the
    // version argument. The text archive holds values without names, so the order of the
    // statements is the format: moving one makes the reader take a value for another.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        // Up to version 4 the list wrote neither performers nor groups, and such an archive begins
        // with the uniforms.
        if (V > 4) {
            int count = static_cast<int>(performers.size());
            ar << count;
            for (const auto& performer : performers) {
                // Boost.Serialization wants tracked objects saved through a const type, because an
                // object that changes between saves would break the tracking.
                const Performer& written = *performer;
                ar << written;
            }
            int groupCount = static_cast<int>(groups.size());
            ar << groupCount;
            for (const auto& [name, members] : groups) {
                // Version 6 writes the group object itself, version 5 a plain record. The record's
                // label is derived from the name, so a test can tell that the label was read and
                // not made up from the name.
                if (V >= 6) {
                    const PerformerGroup group(name);
                    ar << group;
                } else {
                    GroupData record;
                    record.name = name;
                    record.label = "label of " + name;
                    const GroupData& written = record;
                    ar << written;
                }
                int memberCount = static_cast<int>(members.size());
                ar << memberCount;
                // Members are stored by name, not as performers, so an archive can name somebody
                // who is not in it, such as "77" in the version 6 test.
                for (const std::string& member : members)
                    ar << member;
            }
        }
        int uniformCount = static_cast<int>(uniforms.size());
        ar << uniformCount;
        for (const auto& [model, file] : uniforms) {
            // Turned into wxString so that the archive uses that type's written form and not the
            // one of std::string.
            const wxString modelText(model);
            const wxString fileText(file);
            // Before version 3 the file name stands alone. The test for version 2 expects the
            // loader to take "James" as the model.
            if (V >= 3)
                ar << modelText;
            ar << fileText;
        }
        // Version 0 has five more flags ahead of the three draw flags. They are written as true
        // while the test expects drawing of performers and equipment to be off, so a reader that
        // failed to skip them would be noticed.
        if (V == 0) {
            const bool legacy = true;
            for (int i = 0; i < 5; ++i)
                ar << legacy;
        }
        ar << drawPerformers;
        ar << drawProps;
        ar << drawEquipment;
        // The counter exists from version 2 on. 999 is far above the numbers used in the tests,
        // and the version 6 load still has to end with 14, the highest number it gave out.
        if (V > 1) {
            const int counter = 999;
            ar << counter;
        }
    }
};

} // namespace

// The macros specialise Boost templates, so they stand outside the unnamed namespace. The version
// is what the loader reads to choose a layout; without its line a class would be written as
// version 0. Switching tracking off keeps the preamble the same as the list's. A further V needs
// both lines.
BOOST_CLASS_VERSION(OldList<0>, 0)
BOOST_CLASS_VERSION(OldList<2>, 2)
BOOST_CLASS_VERSION(OldList<4>, 4)
BOOST_CLASS_VERSION(OldList<5>, 5)
BOOST_CLASS_VERSION(OldList<6>, 6)
BOOST_CLASS_TRACKING(OldList<0>, boost::serialization::track_never)
BOOST_CLASS_TRACKING(OldList<2>, boost::serialization::track_never)
BOOST_CLASS_TRACKING(OldList<4>, boost::serialization::track_never)
BOOST_CLASS_TRACKING(OldList<5>, boost::serialization::track_never)
BOOST_CLASS_TRACKING(OldList<6>, boost::serialization::track_never)

namespace {

// Saves the performer list as text, empties it and loads the text back. There is one list, so the
// old and the new state cannot be held side by side: a test takes the Describe() text first, then
// calls FreshList() and a load, and compares the texts. Older archives come from OldList through
// WriteOld() and take the same LoadArchive() path.
class PerformerListFilesTest : public PerformerListFixture {
protected:
    // 3 sets (8 counts, 4 + 4 counts, the final picture) and 250 performers numbered 1 to 252 (5 and 100 were
    // deleted), each with its own path, look and events, in two list groups.
    void BuildBand()
    {
        BuildSets({{8}, {4, 4}, {0}});
        for (int i = 1; i <= 252; ++i) {
            // Spreads the performers over rows of 40, so no two share a start. For 41, the
            // remainder 1 gives x = -19 and the integer division 41 / 40 = 1 gives y = 2, the
            // point the archive test looks up.
            const float x = static_cast<float>(i % 40) - 20.0f;
            const float y = static_cast<float>(i / 40) * 2.0f;
            auto performer = AddWalker({VECTOR3(x, y, 0), VECTOR3(x + 4, y, 0), VECTOR3(x + 4, y + 3, 0)});
            performer->SetInstrument(i % 3 ? "Trumpet" : "Snare");
            performer->SetChair(wxString::Format("%dth", i % 5));
            performer->SetDisplayName(wxString::Format("Player %d", i));
            performer->SetRelativeAbility(static_cast<std::int16_t>(i % 10));
            // The remainders keep each channel within a byte, as i and 3 * i run past 255.
            performer->SetColour(wxColour(i % 256, (3 * i) % 256, 40));
            performer->SetVisible(i % 7 != 0);
            // Every fourth performer gets its own record at 2.1 and the others have none, so a
            // reload that adds or drops records changes the description.
            if (i % 4 == 0) {
                performer->InsertSubset(2, 1, 4);
                performer->SetPosition(VECTOR3(x, y + 1, 0), 2, 1);
            }
            // Set 1 has 8 counts, so i % 8 stays inside it, and Describe() looks at the same
            // counts 0 to 7.
            performer->SetCountEvent(1, i % 8, std::make_unique<CEUniformChange>(wxString::Format("Uniform%d", i % 3)));
        }
        // Deleted after everybody has been added, which leaves holes in the numbers. A reload that
        // numbered the performers by their place in the file would give other names.
        list->DeletePerformer("5");
        list->DeletePerformer("100");
        Groups& groups = list->GetPerformerGroups();
        for (const auto& performer : PerformerListSingleton::GetPerformers()) {
            const int number = std::stoi(performer->GetName());
            // The groups overlap, for example in 25 and 75, so membership of more than one group
            // is covered as well.
            if (number % 2)
                groups.AddPerformerToGroup(performer, "Odd");
            if (number % 25 == 0)
                groups.AddPerformerToGroup(performer, "Quarters");
        }
        groups.GetGroup("Quarters")->SetColor(VECTOR4(1, 0, 0, 1));
        // Selected on purpose: the saved texts are made with a selection present, and the reloaded
        // list must come back without one.
        list->SelectPerformer("7", true);
        list->SetDrawProps(false);
        list->SetDrawEquipment(true);
        list->SetLabelFont(wxFont(wxFontInfo(17).Family(wxFONTFAMILY_SWISS).Italic()));
        // Visibility was set on the performers themselves, so the list's own flag is brought up to
        // date before Describe() prints it.
        list->UpdateHiddenFlag();
    }

    // What the list holds, as text, field by field: everything a reload has to bring back.
    static std::string Describe(PerformerListSingleton& described)
    {
        std::ostringstream text;
        text << "flags " << described.GetDrawPerformers() << described.GetDrawProps() << described.GetDrawEquipment()
             << " counter " << described.GetTotalPerformersCreated() << " hidden " << described.HasHiddenPerformers()
             << "\n";
        // The performers come from a static call and not from the argument, which supplies the
        // flags, the counter and the groups.
        for (const auto& performer : PerformerListSingleton::GetPerformers()) {
            const Performer& p = *performer;
            text << p.GetName() << " tag=" << p.GetTag() << " model=" << p.GetModel() << " inst=" << p.GetInstrument()
                 << " chair=" << p.GetChair() << " shown=" << p.GetDisplayName()
                 << " ability=" << p.GetRelativeAbility()
                 << " marker=" << p.GetMarker() << " uniform=" << p.GetBaseUniform() << " visible=" << p.IsVisible()
                 << " colour=" << p.GetColour().GetAsString(wxC2S_CSS_SYNTAX) << " groups=";
            for (const std::string& group : p.GetGroupNames())
                text << group << ",";
            text << " sets=" << p.GetNumberOfSets();
            for (int set = 1; set <= p.GetNumberOfSets(); ++set) {
                const PerformerSetData& data = *p.GetSetData(set);
                // Goes through the records instead of asking for positions at fixed moments, so a
                // subset gained or lost shows up even when nobody stands elsewhere.
                for (const PerformerSubsetData& record : data.GetSubsetList()) {
                    const VECTOR3 at = p.GetPosition(set, record.GetId());
                    text << " [" << set << "." << record.GetId() << " " << at.x << "," << at.y << "]";
                }
                const CountControl& events = *data.GetMotionControl()->GetCountControl();
                // GetEvent() takes the count first and HasEvent() takes it second. An event is
                // printed only if the cast succeeds and HasEvent() confirms it for this very
                // count.
                for (short count = 0; count < 8; ++count)
                    if (const auto* change = dynamic_cast<const CEUniformChange*>(events.GetEvent(count, 1707)))
                        if (events.HasEvent(1707, count))
                            text << " u" << set << ":" << count << "=" << change->GetUniform();
            }
            text << "\n";
        }
        for (Group* group : described.GetPerformerGroups().GetGroups()) {
            text << "group " << group->GetName() << " label=" << group->GetLabel() << " colour="
                 << group->GetColor()[0] << " members=";
            // Members are written in the group's own order, so a reload that shuffles them counts
            // as a difference.
            for (int i = 0; i < group->GetNumberOfMembers(); ++i)
                text << group->GetMemberAt(i)->GetName() << ",";
            text << "\n";
        }
        return text.str();
    }

    // The inner scope ends the archive before the text is taken, because a Boost archive completes
    // its output in its destructor.
    std::string SaveArchive()
    {
        std::ostringstream out;
        {
            qvt::TextOArchive ar(out);
            const PerformerListSingleton& written = *list;
            ar << written;
        }
        return out.str();
    }

    // The result has the same outer form as a saved list, with the older version in its preamble,
    // so LoadArchive() can be given either.
    template <class Old>
    std::string WriteOld(const Old& old)
    {
        std::ostringstream out;
        {
            qvt::TextOArchive ar(out);
            ar << old;
        }
        return out.str();
    }

    // Replaces what the list held, which the test of older versions relies on when it loads one
    // archive after another. Archive exceptions pass through to the caller.
    void LoadArchive(const std::string& text)
    {
        std::istringstream in(text);
        qvt::TextIArchive ar(in);
        list->LoadFromArchive(ar);
    }

    // The list's JSON members in a fresh document.
    std::string EmitJson(const PerformerListSingleton::ProgressCallback& progress = {})
    {
        // Expects the export to succeed, so a callback that cancels cannot be tested through this
        // helper; the progress test calls EmitJsonRapid() directly.
        rapidjson::Document document(rapidjson::kObjectType);
        EXPECT_TRUE(list->EmitJsonRapid(document, document.GetAllocator(), progress));
        return qvt::test::JsonText(document);
    }

    // Returns the import's own result: false after a cancel, but true for a document whose members
    // are missing or mismatched.
    bool ImportJson(const std::string& text, const PerformerListSingleton::ProgressCallback& progress = {})
    {
        rapidjson::Document document = qvt::test::ParseJson(text);
        return list->ImportJsonRapid(document, progress);
    }

    // Starts again with an empty list of a fresh drill of the same sets, as opening a file does.
    void FreshList()
    {
        list->Reset();
        // Both flags are the opposite of what BuildBand() sets. A load that left them alone would
        // otherwise pass unnoticed.
        list->SetDrawProps(true);
        list->SetDrawEquipment(false);
    }

    // Takes any text as a name, including duplicates and names without digits. The tag keeps the
    // name as it was given, so a performer can still be recognised after the load has renumbered
    // it.
    static std::shared_ptr<Performer> Named(const std::string& name)
    {
        auto performer = std::make_shared<Performer>();
        performer->SetName(name);
        performer->SetTag("tag " + name);
        performer->SetPosition(VECTOR3(1, 2, 0), 1, 0);
        performer->SetPosition(VECTOR3(3, 4, 0), 2, 0);
        return performer;
    }
};

} // namespace

TEST_F(PerformerListFilesTest, AListOf250PerformersRoundTripsThroughTheArchive)
{
    BuildBand();
    const std::string text = SaveArchive();
    EXPECT_NE(text.find("22 serialization::archive 20"), std::string::npos);
    // The selection is not part of the file.
    list->ClearSelection();
    const std::string before = Describe(*list);
    // Saved once more without the selection, as the reference for the last check: the reloaded
    // list has none, while the text that is loaded was saved with performer 7 selected.
    const std::string unselected = SaveArchive();

    FreshList();
    // A wrong counter, set so that the load has to bring the right one back; Describe() includes
    // it.
    list->SetTotalPerformersCreated(3);
    LoadArchive(text);
    EXPECT_EQ(Describe(*list), before);
    EXPECT_EQ(list->GetNumberOfPerformers(), 250);
    EXPECT_EQ(list->GetSelection(false), nullptr);
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 17);
    EXPECT_EQ(list->GetLabelFont().GetStyle(), wxFONTSTYLE_ITALIC);
    // 252 is divisible by 3, so BuildBand() gave this performer the snare.
    EXPECT_EQ(list->GetPerformerByName(std::string("252"))->GetInstrument(), "Snare");
    // The loaded list is at the set list's moment.
    sets->SetCurrentSetAndCount(1, 0);
    const VECTOR3 at = list->GetPerformerByName(std::string("41"))->GetCurrentPosition().GetPosition();
    EXPECT_EQ(at, VECTOR3(-19, 2, 0));

    // Saving the reloaded list gives the same text.
    EXPECT_EQ(SaveArchive(), unselected);
}

TEST_F(PerformerListFilesTest, AListOf250PerformersRoundTripsThroughJson)
{
    BuildBand();
    const std::string text = EmitJson();
    list->ClearSelection();
    const std::string before = Describe(*list);

    // Another parser reads the file.
    qvt::test::TempDir dir;
    const std::string path = dir.File("performers.json");
    std::ofstream(path) << text;
    // Needs python3 and a shell that knows /dev/null. The path goes into the command without
    // quotes, so it must not contain spaces. The stream above is a temporary and is closed at the
    // end of its statement, so the file is complete by now.
    EXPECT_EQ(std::system(("python3 -m json.tool " + path + " > /dev/null").c_str()), 0);

    FreshList();
    ASSERT_TRUE(ImportJson(text));
    EXPECT_EQ(Describe(*list), before);
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 17);
}

// A step reads every performer: added or read, each lies in the performers' memory, its sets' data in each set's.
TEST_F(PerformerListFilesTest, AddedAndReadPerformersLieInThePerformersMemory)
{
    if (!qvt::SetMemory::Enabled())
        GTEST_SKIP() << "this build keeps the general heap alone";
    BuildBand();
    // Both texts are made up front, since FreshList() empties the list they are made from.
    const std::string archive = SaveArchive();
    const std::string json = EmitJson();
    // A failed ASSERT leaves the lambda and not the test, so the other two ways are still tried.
    // The trace names the way that failed.
    const auto expectPlaced = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(list->GetNumberOfPerformers(), 250);
        for (const auto& performer : PerformerListSingleton::GetPerformers()) {
            EXPECT_EQ(qvt::SetMemory::SetOf(performer.get()), qvt::SetMemory::kPerformers) << performer->GetName();
            for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
                EXPECT_EQ(qvt::SetMemory::SetOf(performer->GetSetData(set)), set) << performer->GetName();
        }
    };
    expectPlaced("added");
    FreshList();
    LoadArchive(archive);
    expectPlaced("archive");
    FreshList();
    ASSERT_TRUE(ImportJson(json));
    expectPlaced("json");
}

TEST_F(PerformerListFilesTest, JsonHoldsTheListsStateAndOmitsWhatIsNotThere)
{
    BuildSets({{8}, {0}});
    // An empty list adds no member at all, not even an empty array.
    EXPECT_EQ(EmitJson(), "{}");
    list->AddPerformer(1, 1, "James");
    rapidjson::Document document = qvt::test::ParseJson(EmitJson());
    ASSERT_TRUE(document.HasMember("performerManagement"));
    const rapidjson::Value& management = document["performerManagement"];
    EXPECT_FALSE(management.HasMember("performerGroups"));
    const rapidjson::Value& quorvant = management["quorvant"];
    EXPECT_FALSE(quorvant.HasMember("bullPen"));
    EXPECT_EQ(qvt::test::JsonText(quorvant["uniformManifest"]), R"({"uniforms":[]})");
    const rapidjson::Value& state = quorvant["performerListState"];
    std::vector<std::string> keys;
    for (const auto& member : state.GetObject())
        keys.emplace_back(member.name.GetString());
    // Compared in the order of the file, so a key that is added, dropped or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"drawPerformers", "drawProps", "drawEquipment", "totalPerformersCreated",
                                              "fontPerformerLabel"}));
    EXPECT_EQ(state["totalPerformersCreated"].GetInt(), 1);
    // Positions stand in an array of their own and refer to their performer by id, so the two ids
    // must agree.
    EXPECT_EQ(document["positionData"][0]["performerId"], document["performers"][0]["id"]);
}

TEST_F(PerformerListFilesTest, OlderClassVersionsLoad)
{
    BuildSets({{8}, {8}, {0}});

    {
        SCOPED_TRACE("version 6: performer groups; duplicates and names without digits are renumbered");
        OldList<6> old;
        // "12a" is read as 12, the highest number. The first "2" keeps its name, the second
        // becomes 13 and "drum" becomes 14, which is also where the counter ends.
        old.performers = {Named("1"), Named("2"), Named("2"), Named("drum"), Named("12a")};
        // "77" names no performer and is dropped, which leaves two members, in the order of the
        // file and not by number.
        old.groups = {{"Front", {"2", "1", "77"}}, {"SELECTION", {"1"}}};
        LogCapture log;
        // Opened to debug for this load alone, so that debug lines can reach the capture.
        wxLog::SetLogLevel(wxLOG_Debug);
        LoadArchive(WriteOld(old));
        wxLog::SetLogLevel(wxLOG_Info);
        EXPECT_EQ(Names(PerformerListSingleton::GetPerformers()),
                  (std::vector<std::string>{"1", "2", "12", "13", "14"}));
        EXPECT_EQ(list->GetPerformerByName(std::string("13"))->GetTag(), "tag 2");
        EXPECT_EQ(list->GetPerformerByName(std::string("14"))->GetTag(), "tag drum");
        EXPECT_EQ(list->GetTotalPerformersCreated(), 14);
        EXPECT_TRUE(log.Contains("Found Duplicate Performer: 2, tag 2"));
        EXPECT_TRUE(log.Contains("PLS::Load unable to convert performer name \"drum\" to int", wxLOG_Error));
        ASSERT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 1) << "\"SELECTION\" is not kept";
        Group* front = list->GetPerformerGroups().GetGroup("Front");
        ASSERT_NE(front, nullptr);
        ASSERT_EQ(front->GetNumberOfMembers(), 2);
        EXPECT_EQ(front->GetMemberAt(0)->GetName(), "2");
        EXPECT_FALSE(list->GetDrawPerformers());
        EXPECT_TRUE(list->GetDrawEquipment());
    }
    {
        SCOPED_TRACE("version 5: legacy group records");
        OldList<5> old;
        old.performers = {Named("3"), Named("4")};
        old.groups = {{"Back", {"4"}}};
        LoadArchive(WriteOld(old));
        EXPECT_EQ(Names(PerformerListSingleton::GetPerformers()), (std::vector<std::string>{"3", "4"}));
        Group* back = list->GetPerformerGroups().GetGroup("Back");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetLabel(), "label of Back");
        EXPECT_EQ(back->GetMemberAt(0)->GetName(), "4");
    }
    {
        SCOPED_TRACE("version 4: no performers or groups");
        OldList<4> old;
        // No uniforms are installed in this test, so the figure is unknown. The error is logged
        // and the load still runs to its end.
        old.uniforms = {{"Sally", "Guard.uniform"}};
        LogCapture log;
        LoadArchive(WriteOld(old));
        // The performers of the version 5 load are gone: an archive without performers empties the
        // list and does not leave it as it was.
        EXPECT_EQ(list->GetNumberOfPerformers(), 0);
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms ModelType=Sally, uniformFilename=Guard.uniform"));
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms: modelGroup Sally does not exist.", wxLOG_Error));
    }
    {
        SCOPED_TRACE("versions 2 and 0: uniforms without a model type");
        OldList<2> two;
        two.uniforms = {{"", "Band.uniform"}};
        LogCapture log;
        LoadArchive(WriteOld(two));
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms ModelType=James, uniformFilename=Band.uniform"));
        OldList<0> zero;
        zero.drawEquipment = false;
        LoadArchive(WriteOld(zero));
        EXPECT_FALSE(list->GetDrawPerformers());
        EXPECT_FALSE(list->GetDrawEquipment());
    }
}

TEST_F(PerformerListFilesTest, AnArchiveWithoutAnyUsableNumberKeepsItsPerformers)
{
    BuildSets({{8}, {8}, {0}});
    OldList<6> old;
    // No text, zero or negative number can serve as a name. With no highest number to continue
    // from, numbering starts at 1 in the order of the file, and the next performer added becomes
    // 4.
    old.performers = {Named("x"), Named("0"), Named("-4")};
    LoadArchive(WriteOld(old));
    EXPECT_EQ(Names(PerformerListSingleton::GetPerformers()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->GetTotalPerformersCreated(), 3);
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "4");
}

TEST_F(PerformerListFilesTest, HugeNumbersFromAFileStayFindableAndDoNotWrapTheCounter)
{
    BuildSets({{8}, {8}, {0}});
    OldList<6> old;
    // The first name is the largest 32-bit int, so the counter cannot be raised by one for the
    // next performer without overflowing.
    old.performers = {Named("2147483647"), Named("2000000000"), Named("3")};
    LoadArchive(WriteOld(old));
    EXPECT_EQ(list->GetTotalPerformersCreated(), 2147483647);
    // Three performers must give a small map, whatever their numbers: its size may not follow the
    // highest number.
    EXPECT_LT(list->GetPerformerHashMap().size(), 10u);
    EXPECT_EQ(list->GetPerformerByName(std::string("2000000000"))->GetTag(), "tag 2000000000");
    // The counter is at the top of the range: the new performer takes the lowest free number.
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "1");
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "2");
    // 3 came from the file, so the search for the lowest free number passes over it.
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "4");
}

TEST_F(PerformerListFilesTest, DamagedArchivesThrowArchiveErrors)
{
    BuildBand();
    const std::string text = SaveArchive();

    // The text up to and including the performer count, with class version 7 in front of it. The
    // damaged texts are made by exchanging this part, and the check below makes sure that it is
    // really what is cut away.
    const std::string head = "22 serialization::archive 20 0 7 250 ";
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text.substr(0, 60);
    const std::string cases[] = {
        text.substr(0, text.size() / 2),
        // The performer count made negative.
        "22 serialization::archive 20 0 7 -250 " + text.substr(head.size()),
        // A class version newer than the program's.
        "22 serialization::archive 20 0 8 250 " + text.substr(head.size()),
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 40) + " ... " + std::to_string(damaged.size()));
        FreshList();
        // Each kind of damage has to end in Boost's exception type, so a caller can deal with them
        // all in one handler.
        EXPECT_THROW(LoadArchive(damaged), boost::archive::archive_exception);
    }
}

TEST_F(PerformerListFilesTest, JsonWithMissingOrBadMembersIsReadAsFarAsItGoes)
{
    BuildSets({{8}, {8}, {0}});
    list->AddPerformer(0, 0, "James");
    const std::string one = EmitJson();
    rapidjson::Document good = qvt::test::ParseJson(one);
    // A real exported performer and position serve as building blocks, so the texts below are
    // sound apart from the fault each one is meant to have.
    const std::string performer = qvt::test::JsonText(good["performers"][0]);
    const std::string position = qvt::test::JsonText(good["positionData"][0]);

    struct Case {
        std::string json;
        const char* line;
    };
    // A document with the wrong shape is no failure: the import logs one line, returns true and
    // leaves the list empty, even of the performer added above. The last case has 3 performers
    // against 4 positions.
    const Case cases[] = {
        {"{}", "PerformerListSingleton::ImportJsonRapid: Missing or invalid performers or positionData members."},
        {R"({"performers":{},"positionData":[]})",
         "PerformerListSingleton::ImportJsonRapid: Missing or invalid performers or positionData members."},
        {"{\"performers\":[" + performer + "," + performer + "," + performer + "],\"positionData\":[" + position +
             "," + position + "," + position + "," + position + "]}",
         "PerformerListSingleton::ImportJsonRapid: performers and positionData arrays have different sizes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 60));
        LogCapture log;
        EXPECT_TRUE(ImportJson(c.json));
        EXPECT_EQ(list->GetNumberOfPerformers(), 0);
        EXPECT_TRUE(log.Contains(c.line, wxLOG_Message));
    }

    // Duplicated ids are renumbered after the highest; elements that are no objects are skipped; a wrongly typed
    // flag is ignored; a missing counter is raised to the highest number read.
    const std::string withId9 = std::string(performer).replace(performer.find("\"id\":\"1\""), 8, "\"id\":\"9\"");
    // Four elements in both arrays, as a difference in size would end the import at once. They are
    // 1, 9, a plain number and 1 again; the number is skipped and the second 1 becomes 10.
    const std::string mixed = "{\"performers\":[" + performer + "," + withId9 + ",7," + performer +
                              "],\"positionData\":[" + position + "," + position + "," + position + "," + position +
                              "],\"performerManagement\":{\"quorvant\":{\"performerListState\":"
                              "{\"drawEquipment\":1,\"drawProps\":false}}}}";
    // Set to 0 so that the 10 found afterwards must come from the import.
    list->SetTotalPerformersCreated(0);
    ASSERT_TRUE(ImportJson(mixed));
    EXPECT_EQ(Names(PerformerListSingleton::GetPerformers()), (std::vector<std::string>{"1", "9", "10"}));
    EXPECT_FALSE(list->GetDrawEquipment());
    EXPECT_FALSE(list->GetDrawProps());
    EXPECT_EQ(list->GetTotalPerformersCreated(), 10);
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "11");
}

TEST_F(PerformerListFilesTest, ProgressIsReportedInStepsAndCancelStopsAtOnce)
{
    BuildBand();
    std::vector<std::size_t> written;
    const std::string text = EmitJson([&written](std::size_t done, std::size_t total, const wxString& message) {
        EXPECT_EQ(total, 250u);
        EXPECT_EQ(message, wxString::Format("Performer %zu of 250", done));
        written.push_back(done);
        // True lets the work go on; false cancels it.
        return true;
    });
    // Every second performer, unless 50 ms passed in between.
    for (std::size_t i = 2; i <= 250; i += 2)
        EXPECT_NE(std::find(written.begin(), written.end(), i), written.end()) << i;
    // The end has to be reported, so that a progress display reaches its total.
    EXPECT_EQ(written.back(), 250u);

    std::vector<std::size_t> read;
    FreshList();
    ASSERT_TRUE(ImportJson(text, [&read](std::size_t done, std::size_t, const wxString& message) {
        EXPECT_EQ(message, wxString::Format("Performer %zu of 250", done));
        read.push_back(done);
        return true;
    }));
    // Reading reports 1, 6, 11 and so on up to 246. 250 is not one of these steps, so the check
    // below shows that the last performer is reported on its own.
    for (std::size_t i = 1; i <= 250; i += 5)
        EXPECT_NE(std::find(read.begin(), read.end(), i), read.end()) << i;
    EXPECT_EQ(read.back(), 250u);

    FreshList();
    LogCapture log;
    // Answers false for the first time at 11, one of the regular steps. That performer is already
    // in the list when the report is made, so 11 remain: a cancel stops the reading but does not
    // take back what was read.
    EXPECT_FALSE(ImportJson(text, [](std::size_t done, std::size_t, const wxString&) { return done < 11; }));
    EXPECT_EQ(list->GetNumberOfPerformers(), 11);
    EXPECT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 0) << "nothing after the performers is read";
    EXPECT_TRUE(log.Contains("PerformerListSingleton::ImportJsonRapid: Import cancelled by user.", wxLOG_Message));

    rapidjson::Document document(rapidjson::kObjectType);
    EXPECT_FALSE(list->EmitJsonRapid(document, document.GetAllocator(),
                                     [](std::size_t, std::size_t, const wxString&) { return false; }));
    // A cancelled export leaves the document without any member, so no half-written list can be
    // saved from it.
    EXPECT_EQ(qvt::test::JsonText(document), "{}");
}

TEST_F(PerformerListFilesTest, EnsembleHoldsThePerformersWithoutTheirSets)
{
    BuildSets({{8}, {0}});
    rapidjson::Document empty(rapidjson::kObjectType);
    // Holds a member already, to show that an export without performers neither adds to the
    // document nor clears it.
    empty.AddMember("type", "QuorvantEnsemble", empty.GetAllocator());
    {
        LogCapture log;
        list->EmitEnsembleJsonRapid(empty, empty.GetAllocator());
        EXPECT_TRUE(log.Contains("PerformerListSingleton::EmitEnsembleJsonRapid: No performers to emit."));
    }
    EXPECT_EQ(qvt::test::JsonText(empty), R"({"type":"QuorvantEnsemble"})");

    list->AddPerformer(0, 0, "James");
    list->AddPerformer(0, 0, "Sally");
    list->AddPerformer(0, 0, "Robot");
    rapidjson::Document ensemble(rapidjson::kObjectType);
    list->EmitEnsembleJsonRapid(ensemble, ensemble.GetAllocator());
    ASSERT_TRUE(ensemble["performers"].IsArray());
    ASSERT_EQ(ensemble["performers"].Size(), 3u);
    // The type follows from the figure: "James" is a musician, "Sally" belongs to the guard, and
    // "Robot" gets an empty text while its entry is still written.
    EXPECT_STREQ(ensemble["performers"][0]["type"].GetString(), "musician");
    EXPECT_STREQ(ensemble["performers"][1]["type"].GetString(), "guard");
    EXPECT_STREQ(ensemble["performers"][2]["type"].GetString(), "");
    EXPECT_STREQ(ensemble["performers"][2]["id"].GetString(), "3");
    EXPECT_FALSE(ensemble["performers"][0].HasMember("sets"));
}

namespace {

// Uniform files named after their uniforms, for the figures "James" and "Sally"; "Missing" has no file.
class FakeUniforms : public PerformerListUniforms {
public:
    // The figure is checked before the name, so an unknown one gives NoModelGroup whatever the
    // uniform is called. The file name is filled in only when the result is Found.
    Result FindUniformByName(const wxString& model, const wxString& name, wxString& fileName) override
    {
        if (model != "James" && model != "Sally")
            return Result::NoModelGroup;
        if (name == "Missing")
            return Result::NoUniform;
        fileName = name + ".uniform";
        return Result::Found;
    }
    Result FindUniformByFileName(const wxString& model, const wxString& fileName, wxString& name) override
    {
        if (model != "James" && model != "Sally")
            return Result::NoModelGroup;
        // EndsWith() stores the part before the suffix in name, so "Missing.uniform" fills it in
        // although the result is NoUniform. Callers have to go by the result and not by the text.
        if (!fileName.EndsWith(".uniform", &name) || name == "Missing")
            return Result::NoUniform;
        return Result::Found;
    }
};

} // namespace

TEST_F(PerformerListFilesTest, UniformsInUseAreListedOncePerFigureAndFile)
{
    FakeUniforms uniforms;
    // Hands over a pointer to a local object, which must stay alive for as long as it is
    // installed.
    PerformerListUniforms::Install(&uniforms);
    BuildSets({{8}, {8}, {0}});
    // Sally is added first and yet comes last in the result, which is ordered by figure and then
    // by file.
    auto a = list->AddPerformer(0, 0, "Sally");
    a->SetBaseUniform("Guard");
    auto b = list->AddPerformer(0, 0, "James");
    b->SetBaseUniform("Band");
    b->SetCountEvent(2, 3, std::make_unique<CEUniformChange>("Rain"));
    b->SetCountEvent(1, 5, std::make_unique<CEUniformChange>("Missing"));
    auto c = list->AddPerformer(0, 0, "James");
    c->SetBaseUniform("Band");
    list->AddPerformer(0, 0, "Robot")->SetBaseUniform("Band");

    std::vector<std::string> used;
    const std::shared_ptr<UsedUniformSet> usedSet = list->GetUsedUniforms();
    for (const UsedUniform& uniform : *usedSet)
        used.push_back((uniform.modelType + "/" + uniform.fileName).ToStdString());
    // Six uses leave three entries: the two James performers share Band, Rain comes from a count
    // event, Missing has no file, and Robot has no uniforms although the name Band exists
    // elsewhere.
    EXPECT_EQ(used, (std::vector<std::string>{"James/Band.uniform", "James/Rain.uniform", "Sally/Guard.uniform"}));

    rapidjson::Document document = qvt::test::ParseJson(EmitJson());
    const rapidjson::Value& manifest = document["performerManagement"]["quorvant"]["uniformManifest"];
    ASSERT_EQ(manifest["uniforms"].Size(), 3u);
    EXPECT_EQ(qvt::test::JsonText(manifest["uniforms"][2]), R"({"modelType":"Sally","filename":"Guard.uniform"})");

    const std::string archive = SaveArchive();
    {
        LogCapture log;
        LoadArchive(archive);
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms ModelType=Sally, uniformFilename=Guard.uniform"));
        EXPECT_FALSE(log.Contains("Failed to load"));
    }
    {
        LogCapture log;
        // One entry that loads, one with an unknown figure, one without a file, one whose model
        // type is a number and one that is no object. None of them may stop the ones after it.
        rapidjson::Document entries = qvt::test::ParseJson(
            R"({"uniforms":[{"modelType":"James","filename":"Band.uniform"},{"modelType":"Robot","filename":"x"},)"
            R"({"modelType":"James","filename":"Missing.uniform"},{"modelType":3},7]})");
        list->ImportUniformManifestRapid(entries);
        EXPECT_TRUE(log.Contains("ImportUniformManifestRapid: Found 5 uniforms in manifest", wxLOG_Message));
        EXPECT_TRUE(log.Contains("ImportUniformManifestRapid: Successfully loaded uniform Band for James"));
        EXPECT_TRUE(log.Contains("ImportUniformManifestRapid: Model group not found for Robot", wxLOG_Warning));
        EXPECT_TRUE(
            log.Contains("ImportUniformManifestRapid: Failed to load uniform Missing.uniform for James", wxLOG_Warning));
        // The exact number of lines catches an entry that is reported twice or passed over in
        // silence.
        EXPECT_EQ(log.Lines().size(), 7u);
    }
    // Taken out before the local object goes out of scope, so that no later test reaches it
    // through the installed pointer.
    PerformerListUniforms::Install(nullptr);
}
