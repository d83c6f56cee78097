// The steps of the uniform, drum-set and flag editors on an editor's own history, each undone and redone: a
// part's colour, its image (a failed load keeps the step where it was), the accessory of a region, a drum set's
// pictures and a flag's look.

#include "edits/EditCommit.h"
#include "edits/EditorEdits.h"
#include "edits/History.h"
#include "figures/Drum.h"
#include "figures/DrumSet.h"
#include "figures/Flag.h"
#include "figures/UniformEditorLink.h"
#include "figures/UniformPart.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qvt::edits;

// An editor that writes down what the steps ask of it; only the images in `images` load.
class EditorLog : public UniformEditorLink {
public:
    bool LoadTexture(const wxString& folder, const wxString& file, UniformPart& part, bool shape) override
    {
        calls.push_back("load " + part.name + (shape ? " shape " : " ") + folder + file);
        return images.count(folder + file) > 0;
    }
    std::vector<UniformPart*> WornOn(const wxString&) const override { return {}; }
    void Wear(const wxString& region, const std::vector<UniformPart*>& parts) override
    {
        wxString call = "wear " + region + ":";
        for (const UniformPart* part : parts)
            call += " " + part->name;
        calls.push_back(call);
    }
    void SetCurrentPart(UniformPart* part) override { calls.push_back("show " + part->name); }

    std::vector<wxString> Take() { return std::exchange(calls, {}); }

    std::set<wxString> images;
    std::vector<wxString> calls;
};

class EditorEditsTest : public ::testing::Test {
protected:
    // One step on the editor's history: staged, then the change made.
    template <class Stage, class Change>
    void Edit(Stage stage, Change change)
    {
        EditCommit commit("Edit", history.GetStack());
        stage(commit);
        change();
        commit.Push();
    }

    History history;
    EditorLog editor;
};

TEST_F(EditorEditsTest, AColourStepPutsBackColourAndFlagAndShowsThePartEachTime)
{
    UniformPart jacket;
    jacket.name = "Jacket";
    jacket.colour = *wxWHITE;
    jacket.colourOff = true;
    for (const wxColour& colour : {*wxRED, *wxBLUE})
        Edit([&](EditCommit& commit) { StageUniformColour(commit, editor, jacket, colour, false); },
             [&] {
                 jacket.colour = colour;
                 jacket.colourOff = false;
             });
    history.Undo();
    EXPECT_EQ(jacket.colour, *wxRED);
    history.Undo();
    EXPECT_EQ(jacket.colour, *wxWHITE);
    EXPECT_TRUE(jacket.colourOff);
    EXPECT_EQ(editor.Take(), (std::vector<wxString>{"show Jacket", "show Jacket"}));
    history.Redo();
    history.Redo();
    EXPECT_EQ(jacket.colour, *wxBLUE);
    EXPECT_FALSE(jacket.colourOff);
}

TEST_F(EditorEditsTest, AnImageStepLoadsTheImageBeforeAndAfterAndStaysPutWhenALoadFails)
{
    UniformPart jacket;
    jacket.name = "Jacket";
    editor.images = {"/lib/plain.png", "/mine/stripes.png"};
    Edit([&](EditCommit& commit) {
        StageUniformImage(commit, editor, jacket, "/lib/", "plain.png", "/mine/", "stripes.png", false);
    },
         [] {});
    history.Undo();
    history.Redo();
    EXPECT_EQ(editor.Take(), (std::vector<wxString>{"load Jacket /lib/plain.png", "load Jacket /mine/stripes.png"}));

    // The image before is gone: undo changes nothing, and asks for it again next time.
    editor.images.erase("/lib/plain.png");
    history.Undo();
    history.Redo();
    EXPECT_EQ(editor.Take(), (std::vector<wxString>{"load Jacket /lib/plain.png", "load Jacket /lib/plain.png"}));
}

TEST_F(EditorEditsTest, AnAccessoryStepPutsBackEverythingTheRegionWore)
{
    UniformPart shako, plume;
    shako.name = "Shako";
    plume.name = "Plume";
    // An empty region gets the shako, then the shako its plume, then the shako gives way, then the plume.
    using Worn = std::vector<UniformPart*>;
    const Worn steps[] = {{}, {&shako}, {&shako, &plume}, {&plume}, {}};
    for (std::size_t i = 1; i < std::size(steps); ++i)
        Edit([&](EditCommit& c) { StageUniformAccessory(c, editor, "Head", steps[i - 1], steps[i]); }, [] {});
    for (std::size_t i = 1; i < std::size(steps); ++i)
        history.Undo();
    EXPECT_EQ(editor.Take(), (std::vector<wxString>{"wear Head: Plume", "wear Head: Shako Plume", "wear Head: Shako",
                                                    "wear Head:"}));
    for (std::size_t i = 1; i < std::size(steps); ++i)
        history.Redo();
    EXPECT_EQ(editor.Take(), (std::vector<wxString>{"wear Head: Shako", "wear Head: Shako Plume", "wear Head: Plume",
                                                    "wear Head:"}));
}

// The red of a picture's middle (the editors scale what they are given).
int Red(const wxImage& image)
{
    return image.GetRed(image.GetWidth() / 2, image.GetHeight() / 2);
}

wxImage Plain(unsigned char red)
{
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), red, 0, 0);
    return image;
}

TEST_F(EditorEditsTest, ADrumSetStepSwapsTheFourPicturesAndAFlagStepItsWholeLook)
{
    DrumSet drums;
    const char* names[] = {"Snare", "Tenor", "Bass", "Cymbals"};
    for (int i = 0; i < 4; ++i)
        drums.SetTexture(Plain(static_cast<unsigned char>(10 * i)), names[i]);
    Edit([&](EditCommit& commit) { StageDrumSetChange(commit, &drums); },
         [&] { drums.SetTexture(Plain(200), "Snare"); });
    history.Undo();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Red(drums.GetDrum(names[i])->GetTexture()), 10 * i, 2) << names[i];
    history.Redo();
    EXPECT_NEAR(Red(drums.GetDrum("Snare")->GetTexture()), 200, 2);
    EXPECT_NEAR(Red(drums.GetDrum("Bass")->GetTexture()), 20, 2);

    Flag flag;
    flag.SetTexture(Plain(30));
    flag.SetScale(2.0f, 3.0f);
    flag.SetColour(*wxBLUE);
    Edit([&](EditCommit& commit) { StageFlagChange(commit, &flag); },
         [&] {
             flag.SetTexture(Plain(90));
             flag.SetColour(*wxRED);
         });
    EXPECT_EQ(flag.GetScaleX(), 1.0f);
    history.Undo();
    EXPECT_NEAR(Red(flag.GetTexture()), 30, 2);
    EXPECT_EQ(flag.GetColour(), *wxBLUE);
    EXPECT_EQ(flag.GetScaleX(), 2.0f);
    EXPECT_EQ(flag.GetScaleY(), 3.0f);
    history.Redo();
    EXPECT_NEAR(Red(flag.GetTexture()), 90, 2);
    EXPECT_EQ(flag.GetColour(), *wxRED);
    EXPECT_EQ(flag.GetScaleX(), 1.0f);
}

}  // namespace
