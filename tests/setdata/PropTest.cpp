/*
 * Checks single and combined props by building them from JSON, .prp files or setters and then
 * looking at their getters, emitted JSON, drawn pixels and captured log lines. The JSON helpers
 * turn text into a prop and back, so a whole prop can be compared as one string. The fixture
 * supplies a temporary folder and scripted answers to the questions a load may ask. The print
 * settings, the model loader and the current GL context are shared by the whole process, so tests
 * that switch them put them back. Sizes are held as half extents: 20 JSON units of size become
 * 1.0, while 10 JSON units of position become 1.0.
 */
#include "foundation/FilePathGuard.h"
#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "setdata/WriteFailureSupport.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <GL/gl.h>
#include <boost/filesystem.hpp>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using qvt::test::ReadBytes;
using qvt::test::WriteBytes;

namespace {

// The trailing slash matters: file names are appended to this directly, and it is also the default
// folder of ReadProp.
const std::string kFixtures = std::string(QUORVANT_TEST_FIXTURES) + "/props/";

// The writer puts in no spaces or line breaks, so results can be compared character by character
// with literals. The text is copied into the returned string before the buffer is destroyed.
std::string ToText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The carrier's JSON object of a prop.
std::string PropJson(const PropBase& prop)
{
    // The root has to be an object because the emitter adds its "props" member to it. That member
    // uses this document's allocator, so it must be turned into text before the document goes
    // away.
    rapidjson::Document doc(rapidjson::kObjectType);
    prop.EmitJsonRapid(doc, doc.GetAllocator());
    return ToText(doc);
}

// Malformed text marks the test as failed but does not stop it, and the document is returned
// either way. Parsing copies the strings, so the result does not depend on the lifetime of the
// text.
rapidjson::Document Parse(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

// Reads a prop object as a drill file in `folder` would; face images may lie there.
Prop ReadProp(const std::string& json, const std::string& folder = kFixtures)
{
    // The guard says which file is being read, and has to stay alive until the load is done
    // because face paths are judged against that file's folder. The drill file itself need not
    // exist. The folder must end in a slash, and an empty one leaves only the content folders to
    // read from.
    const qvt::FilePathGuard::Scope reading(folder.empty() ? wxString() : wxString(folder + "drill.drlx"));
    Prop prop;
    prop.LoadJsonRapid(Parse(json));
    return prop;
}

// Alpha is left out, so a transparent pixel still reports its stored colour; tests of padding and
// transparency ask the image for alpha directly.
wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A model that records what is asked of it.
struct FakeModel : PropModel {
    // The counter belongs to the test and must outlive the models. It goes up here and down in the
    // destructor, so a leaked model, or a copied prop that got no model of its own, shows up as a
    // wrong count.
    explicit FakeModel(int* alive) : alive(alive) { ++*alive; }
    ~FakeModel() override { --*alive; }
    void Render() override {}
    void SetMaterialColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        colour = wxColour(r, g, b, a);
    }
    int* alive;
    wxColour colour;
};

class PropTest : public ::testing::Test {
protected:
    // The scoped prompt is built from the answers, so m_answers has to be declared before it.
    // Members are destroyed in reverse order, which ends the scope while the answers still exist.
    PropTest() : m_prompt(m_answers)
    {
        // Several tests copy images into the Props folder, which may not exist yet; creating it
        // again when it is there does no harm.
        boost::filesystem::create_directories(std::string(qvt::misc::GetPropsDir(false).fn_str()));
        // The settings object outlives a single test, so the switch is set to a known state before
        // each one.
        GlobalSettings::GetInstance()->SetPrintColourAllPerformers(false);
    }

    qvt::test::TempDir m_dir;
    qvt::platform::ScriptedPrompt m_answers;  // unanswered questions are cancelled
    qvt::platform::ScopedPrompt m_prompt;
};

// The literal fixes the member order and number format as well as the values. A default prop holds
// half extents (0.375, 0.025, 0.5), which are written times 20 as 7.5, 0.5 and 10.0.
TEST_F(PropTest, DefaultPropJsonRoundTrips)
{
    const Prop prop;
    const std::string expected =
        R"({"props":[{"size":[7.5,0.5,10.0],"color":[1.0,1.0,0.0],"type":"rectangularPrism",)"
        R"("images":{"front":{},"back":{},"top":{},"left":{},"right":{},"bottom":{}},)"
        R"("isStandable":true,"angle":0.0,"position":[0.0,0.0]}]})";
    EXPECT_EQ(expected, PropJson(prop));

    // The emitter wraps a prop in a "props" array while the reader takes a single prop object, so
    // the first element is unwrapped before it is read again.
    const rapidjson::Document doc = Parse(expected);
    EXPECT_EQ(expected, PropJson(ReadProp(ToText(doc["props"][0]))));

    // The file form passes a JSON tool outside the program.
    const std::string path = m_dir.File("prop.json");
    WriteBytes(path, PropJson(prop));
    // The exit status is 0 only if python3 is found and its parser accepts the file. The path is
    // put in single quotes for the shell.
    EXPECT_EQ(0, std::system(("python3 -m json.tool '" + path + "' > /dev/null").c_str()));
}

TEST_F(PropTest, JsonReaderRules)
{
    // A missing type means a cutout, although a default prop is a rectangular prism. The sizes are
    // divided by 20: 20, 2 and 40 become 1.0, 0.1 and 2.0.
    const Prop noType = ReadProp(R"({"size":[20,2,40]})");
    EXPECT_EQ(PROP_CUTOUT, noType.GetType());
    EXPECT_EQ(VECTOR3(1.0f, 0.1f, 2.0f), noType.GetSize());

    // A missing size reads as zero and does not keep the default one. Positions are divided by 10,
    // so 5, 10, 2 become 0.5, 1.0, 0.2. An "isStandable" that is no boolean is ignored and the
    // prop stays standable.
    const Prop sparse = ReadProp(R"({"type":"RectangularPrism","angle":90,"position":[5,10,2],"isStandable":"no"})");
    EXPECT_EQ(VECTOR3(0.0f, 0.0f, 0.0f), sparse.GetSize());
    EXPECT_EQ(PROP_CUTOUT, sparse.GetType());  // the comparison is exact
    EXPECT_EQ(90.0f, sparse.GetAngle());
    EXPECT_EQ(VECTOR3(0.5f, 1.0f, 0.2f), sparse.GetPosition());
    EXPECT_TRUE(sparse.IsStandable());

    qvt::test::LogCapture log;
    // The model path is cut down to its bare name, without folders or extension, and the refusal
    // is logged as a warning. Whole numbers are accepted among the colour values.
    const Prop model = ReadProp(R"({"type":"model","modelName":"../../etc/Chair.cfg","color":[0,0.5,1]})");
    EXPECT_EQ(PROP_MODEL, model.GetType());
    EXPECT_EQ("Chair", model.GetModelName());
    EXPECT_TRUE(log.Contains("Prop::LoadJsonRapid - refused the model path", wxLOG_Warning));
    EXPECT_EQ(VECTOR3(0.0f, 0.5f, 1.0f), model.GetColour());
    const rapidjson::Document written = Parse(PropJson(model));
    EXPECT_EQ("Chair", std::string(written["props"][0]["modelName"].GetString()));
    // A model is written with its name in place of the face images.
    EXPECT_FALSE(written["props"][0].HasMember("images"));
}

TEST_F(PropTest, FrontImageIsMirroredOnlyOntoACutoutsBack)
{
    // The text holds a %s for the type, so the same front image can be read once as a cutout and
    // once as a box.
    const std::string json =
        R"({"type":"%s","images":{"front":{"path":")" + kFixtures + R"(front.png","enabled":true}}})";
    wxString cutoutJson = json;
    cutoutJson.Replace("%s", "cutout");
    const Prop cutout = ReadProp(cutoutJson.ToStdString());
    const PropTexture& front = cutout.GetFace(PROP_FACE_FRONT);
    const PropTexture& back = cutout.GetFace(PROP_FACE_BACK);
    ASSERT_TRUE(front.image.IsOk());
    ASSERT_TRUE(back.image.IsOk());
    EXPECT_TRUE(front.enabled);
    EXPECT_EQ(wxString(kFixtures + "front.png"), front.path);
    // The mirrored back is derived from the front and has no file of its own, hence the empty path
    // beside a loaded image.
    EXPECT_TRUE(back.path.empty());
    // 3 x 2 padded to 4 x 2: the image covers three quarters of the texture's width.
    EXPECT_EQ(4, front.image.GetWidth());
    EXPECT_EQ(VECTOR2(0.75f, 1.0f), front.scale);
    EXPECT_EQ(VECTOR2(0.75f, 1.0f), back.scale);
    EXPECT_EQ(*wxRED, Pixel(front.image, 0, 0));
    EXPECT_EQ(0, front.image.GetAlpha(2, 0));  // transparent in the file
    EXPECT_EQ(0, front.image.GetAlpha(3, 0));  // the padding
    // Mirroring sends column x to 2 - x within the 3 columns of the picture, before the padding is
    // added: red moves from 0 to 2, the middle column stays at 1 and the transparent column 2
    // lands on 0. Mirroring the padded image would have put red in column 3.
    EXPECT_EQ(*wxRED, Pixel(back.image, 2, 0));
    EXPECT_EQ(*wxBLUE, Pixel(back.image, 1, 1));
    EXPECT_EQ(0, back.image.GetAlpha(0, 0));

    wxString boxJson = json;
    boxJson.Replace("%s", "rectangularPrism");
    const Prop box = ReadProp(boxJson.ToStdString());
    EXPECT_TRUE(box.GetFace(PROP_FACE_FRONT).image.IsOk());
    EXPECT_FALSE(box.GetFace(PROP_FACE_BACK).image.IsOk());
    EXPECT_EQ(0, m_answers.Unanswered());  // faces without a path ask nothing
}

TEST_F(PropTest, MissingImagesAreLookedForThenAskedFor)
{
    // The same picture is placed under two names, so the path kept by a face is what tells which
    // file was loaded.
    const wxString inProps = qvt::misc::GetPropsDir(true) + "logo.png";
    ASSERT_TRUE(wxCopyFile(kFixtures + "front.png", inProps));
    const wxString elsewhere = m_dir.File("chosen.png");
    ASSERT_TRUE(wxCopyFile(kFixtures + "front.png", elsewhere));
    const wxString broken = m_dir.File("broken.png");
    WriteBytes(broken.ToStdString(), "not an image");

    Prop prop;
    qvt::test::LogCapture log;
    // The folder in the path does not exist, so the bare file name is looked for in the Props
    // folder and found there without a question. The face takes the path where the image was
    // found, and the failed first try is still logged.
    EXPECT_TRUE(prop.LoadTexture("/no/such/folder/logo.png", PROP_FACE_TOP, false));
    EXPECT_EQ(inProps, prop.GetFace(PROP_FACE_TOP).path);
    EXPECT_TRUE(log.Contains("Prop::prv_LoadImage: image /no/such/folder/logo.png Does Not Exist!", wxLOG_Error));

    // gone.png is in neither place, so the user is asked twice: first whether to look for it, then
    // for the file. The answers must be queued before the load and in this order.
    m_answers.AnswerMessageBox(wxYES);
    m_answers.AnswerFileDialog(elsewhere);
    EXPECT_TRUE(prop.LoadTexture(m_dir.File("gone.png"), PROP_FACE_LEFT, false));
    EXPECT_EQ(elsewhere, prop.GetFace(PROP_FACE_LEFT).path);

    // A file that is there but no picture is not asked for as missing ("cannot be found" would be wrong).
    log.Clear();
    EXPECT_FALSE(prop.LoadTexture(broken, PROP_FACE_RIGHT, false));
    EXPECT_TRUE(log.Contains("image " + broken.ToStdString() + " exists but will not load.", wxLOG_Error));
    EXPECT_FALSE(prop.GetFace(PROP_FACE_RIGHT).image.IsOk());
    // An empty path fails quietly. With the broken file before it, this is why no question may be
    // left unanswered at the end.
    EXPECT_FALSE(prop.LoadTexture("", PROP_FACE_RIGHT, false));
    EXPECT_EQ(0, m_answers.Unanswered());
}

TEST_F(PropTest, FaceImagesFromAFileStayInTheContentFolders)
{
    const wxString inProps = qvt::misc::GetPropsDir(true) + "secret.png";
    ASSERT_TRUE(wxCopyFile(kFixtures + "front.png", inProps));
    const std::string outside = m_dir.File("secret.png");
    ASSERT_TRUE(wxCopyFile(kFixtures + "front.png", outside));

    qvt::test::LogCapture log;
    // With no folder given for the file being read, the outside path has nothing to match. Both
    // files hold the same picture, so the path check below is what shows which one was taken.
    const Prop prop = ReadProp(R"({"type":"cutout","images":{"top":{"path":")" + outside + R"("}}})", "");
    // Only the file of that name in the Props folder is read.
    EXPECT_EQ(inProps, prop.GetFace(PROP_FACE_TOP).path);
    EXPECT_TRUE(log.Contains("Prop::LoadJsonRapid - refused the path '" + outside + "'", wxLOG_Warning));

    // Beside the file being read is allowed.
    const Prop beside = ReadProp(R"({"type":"cutout","images":{"top":{"path":"secret.png"}}})", m_dir.Path() + "/");
    EXPECT_EQ(wxString(outside), beside.GetFace(PROP_FACE_TOP).path);
}

TEST_F(PropTest, StandHeights)
{
    // The height returned is twice the held vertical half extent, here 2 x 0.5. The edges do not
    // count as inside: an x offset of 0.37 is within 0.375, one of exactly 0.375 is not, and a y
    // offset of 0.03 is beyond 0.025.
    Prop box;  // size (0.375, 0.025, 0.5): 1 high
    const VECTOR2 origin(10.0f, 20.0f);
    const struct {
        const char* name;
        VECTOR2 point;
        float height;
    } cases[] = {
        {"centre", VECTOR2(10.0f, 20.0f), 1.0f},
        {"just inside", VECTOR2(10.37f, 20.02f), 1.0f},
        {"on the edge", VECTOR2(10.375f, 20.0f), 0.0f},
        {"outside", VECTOR2(10.0f, 20.03f), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.height, box.GetStandHeightAt(c.point, origin, 0.0f));
    }

    // Placed 1 to the right and turned 90 degrees, with the carrier turned 90 too: the long side runs along x.
    box.SetPosition(VECTOR3(1.0f, 0.0f, 0.0f));
    box.SetAngle(90.0f);
    // The carrier's turn swings the offset (1, 0) to (0, 1), so the centre is at (10, 21). The two
    // turns add up to 180 degrees, which leaves the 0.375 half side along x: 0.3 along x is
    // inside, 0.3 along y is far past 0.025.
    EXPECT_EQ(1.0f, box.GetStandHeightAt(VECTOR2(10.3f, 21.0f), origin, 90.0f));
    EXPECT_EQ(0.0f, box.GetStandHeightAt(VECTOR2(10.0f, 21.3f), origin, 90.0f));

    box.SetStandable(false);
    EXPECT_EQ(0.0f, box.GetStandHeightAt(VECTOR2(10.0f, 21.0f), origin, 90.0f));

    // A combined prop without parts cannot be stood on and gives height 0.
    PropMulti multi;
    EXPECT_FALSE(multi.IsStandable());
    EXPECT_EQ(0.0f, multi.GetStandHeightAt(origin, origin, 0.0f));
    auto tall = std::make_unique<Prop>();
    // The raw pointer stays valid after the move below, because only ownership passes to the
    // combined prop and the object stays where it is.
    Prop* high = tall.get();
    high->SetSize(VECTOR3(0.1f, 0.1f, 2.0f));
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    multi.AddPart(std::move(tall), 45.0f, VECTOR3(0.05f, 0.0f, 0.0f));
    EXPECT_TRUE(multi.IsStandable());
    // Both parts cover this point and the higher one wins: 2 x 2.0 against 2 x 0.5. The next point
    // lies 0.3 from the origin, within the wide part but outside the tall one, so it gets 1.
    EXPECT_EQ(4.0f, multi.GetStandHeightAt(VECTOR2(10.05f, 20.0f), origin, 0.0f));
    EXPECT_EQ(1.0f, multi.GetStandHeightAt(VECTOR2(10.3f, 20.0f), origin, 0.0f));
    // The switch is passed on to the parts.
    multi.SetStandable(false);
    EXPECT_FALSE(high->IsStandable());
}

// The corners of a prop set off its carrier and turned are as far as a point on it can be from the carrier: a
// point just inside each corner stands on it, one just beyond does not, whatever the turns.
TEST_F(PropTest, StandHeightsAtTheCornersOfATurnedProp)
{
    Prop box;
    box.SetSize(VECTOR3(3.0f, 1.5f, 0.5f));
    box.SetPosition(VECTOR3(6.0f, -2.0f, 0.0f));
    const VECTOR2 origin(-4.0f, 7.0f);
    for (const float baseAngle : {0.0f, 37.0f, 90.0f, 215.0f}) {
        for (const float angle : {0.0f, 20.0f, 135.0f}) {
            box.SetAngle(angle);
            // The offset turns with the carrier only, while the outline around it turns with the
            // carrier and the prop together.
            const VECTOR2 centre = origin + RotateVector2(VECTOR2(6.0f, -2.0f), baseAngle);
            for (const VECTOR2 corner : {VECTOR2(1, 1), VECTOR2(-1, 1), VECTOR2(-1, -1), VECTOR2(1, -1)}) {
                SCOPED_TRACE(testing::Message() << baseAngle << " " << angle << " " << corner.x << "," << corner.y);
                const auto at = [&](float scale) {
                    return centre + RotateVector2(VECTOR2(corner.x * 3.0f * scale, corner.y * 1.5f * scale),
                                                  baseAngle + angle);
                };
                // The scale moves a point along the line from centre to corner. At 0.998 it is
                // 2.994 and 1.497 from the centre along the sides, inside 3 and 1.5; at 1.002 it
                // is 3.006 and 1.503, outside both.
                EXPECT_EQ(1.0f, box.GetStandHeightAt(at(0.998f), origin, baseAngle));
                EXPECT_EQ(0.0f, box.GetStandHeightAt(at(1.002f), origin, baseAngle));
            }
        }
    }
}

TEST_F(PropTest, TypeChangesResetFaces)
{
    Prop prop = ReadProp(R"({"type":"cutout","images":{"front":{"path":")" + kFixtures +
                         R"(front.png"},"bottom":{"path":")" + kFixtures + R"(front.png","enabled":true}}})");
    ASSERT_TRUE(prop.GetFace(PROP_FACE_BACK).image.IsOk());
    prop.SetType(PROP_CUTOUT);  // same type, no force: nothing changes
    EXPECT_TRUE(prop.GetFace(PROP_FACE_FRONT).image.IsOk());

    prop.SetType(PROP_RECTANGULAR_PRISM);
    // The loop needs the face constants from front to right to be consecutive. The bottom face
    // lies outside that range and keeps its image and its enabled flag through the type change, as
    // checked after the loop.
    for (int face = PROP_FACE_FRONT; face <= PROP_FACE_RIGHT; ++face) {
        EXPECT_FALSE(prop.GetFace(face).image.IsOk()) << face;
        EXPECT_TRUE(prop.GetFace(face).path.empty()) << face;
    }
    EXPECT_TRUE(prop.GetFace(PROP_FACE_BOTTOM).image.IsOk());
    EXPECT_TRUE(prop.GetFace(PROP_FACE_BOTTOM).enabled);

    // An image handed over directly has no file, so the path is empty. 8 x 4 needs no padding, so
    // the picture fills the texture and the scale is 1 both ways.
    prop.SetTextureImage(wxImage(8, 4), PROP_FACE_TOP);
    EXPECT_TRUE(prop.GetFace(PROP_FACE_TOP).path.empty());
    EXPECT_EQ(VECTOR2(1.0f, 1.0f), prop.GetFace(PROP_FACE_TOP).scale);
    EXPECT_EQ(8, prop.GetFace(PROP_FACE_TOP).image.GetWidth());
}

TEST_F(PropTest, ModelsLoadThroughTheInstalledLoaderAndFollowCopies)
{
    int alive = 0;
    FakeModel* last = nullptr;
    // The loader is shared by all props and the call returns the one it replaces, kept here to be
    // put back. This one refers to local variables of the test, so it must not stay installed
    // after the test ends.
    const PropModelLoader previous = Prop::SetModelLoader([&](const wxString& path) -> std::unique_ptr<PropModel> {
        if (!path.EndsWith("Chair.cfg"))
            return nullptr;
        auto model = std::make_unique<FakeModel>(&alive);
        last = model.get();
        return model;
    });
    const wxString model = m_dir.File("Chair.cfg");
    WriteBytes(model.ToStdString(), "model");

    {
        Prop prop;
        prop.SetModelName(model);
        // The name is set first because switching to the model type is what loads the model.
        prop.SetType(PROP_MODEL);
        ASSERT_TRUE(prop.HasModel());
        prop.SetModelAlpha(0.5f);
        // The model is given white and not the prop's own default yellow; 0.5 x 255 is 127.5, cut
        // down to 127.
        EXPECT_EQ(wxColour(255, 255, 255, 127), last->colour);

        const Prop copy(prop);  // its own model, not its box
        EXPECT_TRUE(copy.HasModel());
        EXPECT_EQ(2, alive);

        Prop assigned;
        assigned = prop;
        EXPECT_TRUE(assigned.HasModel());
        EXPECT_EQ(3, alive);

        // Leaving the model type frees this prop's model only; the two copies keep theirs, so the
        // count drops from 3 to 2.
        prop.SetType(PROP_CUTOUT);
        EXPECT_FALSE(prop.HasModel());
        EXPECT_EQ(2, alive);

        EXPECT_FALSE(prop.LoadModel(m_dir.File("Nothing.cfg")));  // no such file
        EXPECT_FALSE(prop.LoadModel("Marimba"));                   // not in this program's model folder
    }
    // The props had to go out of scope first: each model lowers the counter as it is destroyed.
    EXPECT_EQ(0, alive);
    Prop::SetModelLoader(previous);
}

TEST_F(PropTest, PropFilesRoundTripWithTheirFaces)
{
    const std::string image = m_dir.File("front.png");
    ASSERT_TRUE(wxCopyFile(kFixtures + "front.png", image));
    Prop cutout = ReadProp(R"({"type":"cutout","size":[10,1,20],"color":[0.25,0.5,0.75],"angle":30,)"
                           R"("isStandable":false,"position":[10,20],"images":{"front":{"path":")" + image +
                           R"(","enabled":true}}})",
                           m_dir.Path() + "/");
    ASSERT_TRUE(cutout.GetFace(PROP_FACE_FRONT).image.IsOk());
    const std::string path = m_dir.File("cutout.prp");
    ASSERT_TRUE(PropBase::WriteFile(path, cutout));
    // The archive must begin with exactly this header. It names the class and then the prop
    // version, here 4, so a change to the stored format has to show up in this line.
    EXPECT_EQ(0u, ReadBytes(path).find("22 serialization::archive 20 0 4 Prop 0 4 "));

    wxString error;
    const std::unique_ptr<PropBase> loaded = PropBase::ReadFile(path, error);
    ASSERT_NE(nullptr, loaded) << error;
    EXPECT_TRUE(error.empty());
    // Comparing the JSON covers size, colour, angle, position and the other written values at
    // once; the images themselves are checked separately below.
    EXPECT_EQ(PropJson(cutout), PropJson(*loaded));
    // The cast is to a reference, so a file read as another class throws and fails the test.
    const auto& prop = dynamic_cast<const Prop&>(*loaded);
    // Reading applies the type, which resets faces; the faces read must survive it.
    EXPECT_TRUE(prop.GetFace(PROP_FACE_FRONT).image.IsOk());
    EXPECT_TRUE(prop.GetFace(PROP_FACE_BACK).image.IsOk());
    EXPECT_EQ(0, m_answers.Unanswered());

    PropMulti multi;
    // AddPart replaces the angle and position the copied cutout brought along, so the part is
    // stored with 15 degrees and (1, 2, 0).
    multi.AddPart(std::make_unique<Prop>(cutout), 15.0f, VECTOR3(1.0f, 2.0f, 0.0f));
    multi.AddPart(std::make_unique<Prop>(), -30.0f, VECTOR3(-1.0f, 0.5f, 0.0f));
    const std::string multiPath = m_dir.File("multi.prp");
    ASSERT_TRUE(PropBase::WriteFile(multiPath, multi));
    // The first 2 in this header is the number of parts, the value that the damaged files below
    // blow up.
    EXPECT_EQ(0u, ReadBytes(multiPath).find("22 serialization::archive 20 0 9 PropMulti 0 0 0 0 2 0 2 4 Prop 0 4 "));
    const std::unique_ptr<PropBase> loadedMulti = PropBase::ReadFile(multiPath, error);
    ASSERT_NE(nullptr, loadedMulti) << error;
    ASSERT_TRUE(loadedMulti->IsMulti());
    EXPECT_EQ(PropJson(multi), PropJson(*loadedMulti));
}

TEST_F(PropTest, OlderPropFiles)
{
    wxString error;
    const std::unique_ptr<PropBase> v3 = PropBase::ReadFile(kFixtures + "cutout-v3.prp", error);
    ASSERT_NE(nullptr, v3) << error;
    const auto& cutout = dynamic_cast<const Prop&>(*v3);
    EXPECT_EQ(PROP_CUTOUT, cutout.GetType());
    EXPECT_EQ(VECTOR3(0.25f, 0.01f, 0.5f), cutout.GetSize());
    EXPECT_FALSE(cutout.IsStandable());
    // The angle and position come out as zero for this version.
    EXPECT_EQ(0.0f, cutout.GetAngle());
    EXPECT_EQ(VECTOR3(), cutout.GetPosition());
    EXPECT_EQ(wxString(kFixtures + "front.png"), cutout.GetFace(PROP_FACE_FRONT).path);  // beside the file
    EXPECT_TRUE(cutout.GetFace(PROP_FACE_FRONT).enabled);
    EXPECT_TRUE(cutout.GetFace(PROP_FACE_BACK).image.IsOk());  // mirrored front

    qvt::test::LogCapture log;
    const std::unique_ptr<PropBase> v0 = PropBase::ReadFile(kFixtures + "box-v0.prp", error);
    ASSERT_NE(nullptr, v0) << error;
    const auto& box = dynamic_cast<const Prop&>(*v0);
    EXPECT_EQ(PROP_RECTANGULAR_PRISM, box.GetType());
    EXPECT_EQ(VECTOR3(0.5f, 0.25f, 1.0f), box.GetSize());  // the stored full height halved
    EXPECT_EQ(VECTOR3(0.0f, 1.0f, 0.0f), box.GetColour());
    EXPECT_FALSE(box.IsStandable());
    EXPECT_TRUE(box.GetFace(PROP_FACE_FRONT).enabled);
    EXPECT_TRUE(box.GetFace(PROP_FACE_FRONT).image.IsOk());
    // A missing image costs only its own face: the face is switched off and loses its path, while
    // the rest of the prop is read as usual.
    EXPECT_FALSE(box.GetFace(PROP_FACE_TOP).enabled);  // its image is missing
    EXPECT_TRUE(box.GetFace(PROP_FACE_TOP).path.empty());
    EXPECT_TRUE(log.Contains("missing-z.png Does Not Exist!", wxLOG_Error));

    // The older form: one Prop object with no pointer; the first attempt fails, the second reads it.
    log.Clear();
    const std::unique_ptr<PropBase> object = PropBase::ReadFile(kFixtures + "box-v2-object.prp", error);
    ASSERT_NE(nullptr, object) << error;
    // The failed first attempt leaves its trace in the log, but the caller sees no error once the
    // second one succeeds.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(VECTOR3(1.0f, 0.5f, 0.25f), dynamic_cast<const Prop&>(*object).GetSize());
    EXPECT_TRUE(log.Contains("PropBase::ReadFile: EXCEPTION CAUGHT WHILE LOADING", wxLOG_Error));
}

// A prop file names its model by a bare name of the program's model folder: a path in its place is refused,
// logged, and only its name is looked for there.
TEST_F(PropTest, APropFileNamesItsModelByNameOnly)
{
    for (const char* hostile : {"../../etc/passwd", "/tmp/Marimba.cfg", "..\\Pit\\Gong.cfg"}) {
        SCOPED_TRACE(hostile);
        Prop prop;
        // The setter and the writer take the name as it is; the check happens on reading. The
        // backslash form must be stripped too, even where a backslash is an ordinary character in
        // file names.
        prop.SetModelName(hostile);
        const std::string path = m_dir.File("hostile.prp");
        ASSERT_TRUE(PropBase::WriteFile(path, prop));
        qvt::test::LogCapture log;
        wxString error;
        const std::unique_ptr<PropBase> read = PropBase::ReadFile(path, error);
        ASSERT_NE(nullptr, read) << error;
        const wxString bare = dynamic_cast<const Prop&>(*read).GetModelName();
        EXPECT_EQ(bare.Find('/'), wxNOT_FOUND);
        EXPECT_EQ(bare.Find('\\'), wxNOT_FOUND);
        EXPECT_TRUE(log.Contains("Prop::load - refused the model path", wxLOG_Warning));
    }
}

TEST_F(PropTest, DamagedPropFilesGiveAnError)
{
    const std::string good = m_dir.File("good.prp");
    PropMulti multi;
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    ASSERT_TRUE(PropBase::WriteFile(good, multi));
    const std::string bytes = ReadBytes(good);
    // The header announces a combined prop with one part, and each of the 40 repeats opens another
    // combined prop with one part inside the last.
    std::string nested = "22 serialization::archive 20 0 9 PropMulti 0 0 0 0 1 0";
    for (int i = 0; i < 40; ++i)
        nested += " 0 1 0";
    // Each content breaks one thing in an otherwise plausible header. "no prop" is a stored null
    // pointer, which is well formed for the archive library but still has to end as an error and
    // not as a silent null.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 40)},
        {"newer prop version", "22 serialization::archive 20 0 4 Prop 0 5 0 0 1 1 1"},
        {"newer archive library", "22 serialization::archive 21 0 4 Prop 0 4"},
        {"unknown class", "22 serialization::archive 20 0 5 Chair 0 4 1 2 3"},
        {"absurd part count", "22 serialization::archive 20 0 9 PropMulti 0 0 0 0 4000000000 0 2 4 Prop 0 4"},
        {"combined props nested deeply", nested},
        {"no prop", "22 serialization::archive 20 -1"},
        {"not an archive", "PNG"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File("bad.prp");
        WriteBytes(path, c.content);
        qvt::test::LogCapture log;
        wxString error;
        EXPECT_EQ(nullptr, PropBase::ReadFile(path, error));
        // The file is named on the line after the first.
        EXPECT_TRUE(error.StartsWith("An Error occurred while trying to load this file\n" + path + "\nError code "))
            << error;
        EXPECT_TRUE(log.Contains("PropBase::ReadFile: EXCEPTION CAUGHT WHILE LOADING", wxLOG_Error));
    }

    // What lies at the path is said once, not once for each way of reading.
    wxFileName::Mkdir(m_dir.File("folder.prp"));
    const std::pair<std::string, const char*> absent[] = {
        {m_dir.File("missing.prp"), "It does not exist."},
        {m_dir.File("folder.prp"), "It is a folder, not a file."},
    };
    // These messages are compared in full, so a reason repeated by the second way of reading would
    // fail the test.
    for (const auto& [path, why] : absent) {
        SCOPED_TRACE(path);
        wxString error;
        EXPECT_EQ(nullptr, PropBase::ReadFile(path, error));
        EXPECT_EQ(error, "An Error occurred while trying to load this file\n" + path + "\nError code 8: " + why);
    }
}

TEST_F(PropTest, FailedWriteLeavesTheOldFile)
{
    const std::string path = m_dir.File("prop.prp");
    ASSERT_TRUE(PropBase::WriteFile(path, Prop()));
    const std::string before = ReadBytes(path);

    PropMulti large;
    for (int i = 0; i < 20; ++i)
        large.AddPart(std::make_unique<Prop>(), static_cast<float>(i), VECTOR3());
    qvt::test::LogCapture log;
    {
        // The limit lets through 8 bytes more than the old file, far too few for 20 parts, so the
        // write breaks off partway. Had it gone straight into the old file, the old content would
        // be lost. The limit ends with the block, before the file is read back.
        qvt::test::FileSizeLimit limit(before.size() + 8);
        EXPECT_FALSE(PropBase::WriteFile(path, large));
    }
    EXPECT_TRUE(log.Contains("PropBase::WriteFile - cannot write", wxLOG_Error));
    EXPECT_EQ(before, ReadBytes(path));
}

TEST_F(PropTest, MultiPropParts)
{
    PropMulti multi;
    EXPECT_EQ(nullptr, multi.GetProp(0));
    auto owned = std::make_unique<Prop>();
    Prop* first = owned.get();
    first->SetColour(VECTOR3(0.0f, 0.0f, 1.0f));
    multi.AddPart(std::move(owned), 30.0f, VECTOR3(1.0f, 2.0f, 0.0f));
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    // AddPart sets the angle and position on the part itself, which the pointer kept from before
    // the move can show.
    EXPECT_EQ(30.0f, first->GetAngle());
    EXPECT_EQ(VECTOR3(1.0f, 2.0f, 0.0f), first->GetPosition());
    EXPECT_EQ(nullptr, multi.GetProp(2));

    // Copies own their parts.
    PropMulti copy(multi);
    first->SetColour(VECTOR3(1.0f, 0.0f, 0.0f));
    // The copy was made while the part was blue, so turning the original red afterwards must not
    // reach it.
    EXPECT_EQ(VECTOR3(0.0f, 0.0f, 1.0f), dynamic_cast<Prop*>(copy.GetProp(0))->GetColour());

    // An index past the end is ignored. Removing part 0 destroys the prop that the earlier pointer
    // refers to, so that pointer may not be used from here on.
    multi.RemovePart(5);
    multi.RemovePart(0);
    EXPECT_EQ(1, multi.GetNumberOfParts());
    // The parts are replaced and not added to: the copy had two and now has one.
    copy.CopyParts(multi);
    EXPECT_EQ(1, copy.GetNumberOfParts());

    // JSON: one object per part; elements that are no objects are skipped.
    PropMulti read;
    read.LoadJsonRapid(Parse(R"([{"type":"rectangularPrism","angle":10},7,{"type":"model"}])"));
    ASSERT_EQ(2, read.GetNumberOfParts());
    EXPECT_EQ(10.0f, dynamic_cast<Prop*>(read.GetProp(0))->GetAngle());
    EXPECT_EQ(PROP_MODEL, dynamic_cast<Prop*>(read.GetProp(1))->GetType());
    const rapidjson::Document doc = Parse(PropJson(read));
    PropMulti again;
    again.LoadJsonRapid(doc["props"]);
    EXPECT_EQ(PropJson(read), PropJson(again));
    // A root that is no array leaves the parts as they were.
    read.LoadJsonRapid(Parse("{}"));
    EXPECT_EQ(2, read.GetNumberOfParts());
}

TEST_F(PropTest, DrillPageFootprint)
{
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    const auto drawAndRead = [&](const PropBase& prop, bool plain, bool selected, float baseAngle) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        prop.Draw2D(dc, plain, selected, baseAngle, wxPoint(100, 100));
        // The bitmap must not be selected into a DC while it is converted, so it is taken out
        // first and put back for the next drawing.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return image;
    };

    Prop prop;  // 75 x 5 canvas units
    prop.SetColour(VECTOR3(0.0f, 0.0f, 1.0f));
    prop.SetPosition(VECTOR3(0.2f, 0.0f, 0.0f));  // 20 units to the right
    wxImage image = drawAndRead(prop, false, false, 0.0f);
    // One unit of length is 100 pixels. The centre is at x 120 and the box reaches from 82.5 to
    // 157.5 across and 97.5 to 102.5 down, so 150 is still blue while 160 and row 110 are
    // background.
    EXPECT_EQ(*wxBLUE, Pixel(image, 120, 100));
    EXPECT_EQ(*wxBLUE, Pixel(image, 150, 101));
    EXPECT_EQ(*wxWHITE, Pixel(image, 160, 100));
    EXPECT_EQ(*wxWHITE, Pixel(image, 120, 110));

    // Turned by the carrier a quarter: the offset now points up the page and the long side runs down it.
    image = drawAndRead(prop, false, false, 90.0f);
    // The centre is now (100, 80), since y grows down the page, and the long side runs from 42.5
    // to 117.5. Pixel (120, 80), 20 to the side, is past the half width of 2.5.
    EXPECT_EQ(*wxBLUE, Pixel(image, 100, 80));
    EXPECT_EQ(*wxBLUE, Pixel(image, 101, 50));
    EXPECT_EQ(*wxWHITE, Pixel(image, 120, 80));

    image = drawAndRead(prop, false, true, 0.0f);
    EXPECT_EQ(*wxRED, Pixel(image, 120, 100));
    image = drawAndRead(prop, true, true, 0.0f);  // plain drawing ignores the selection
    EXPECT_EQ(*wxBLUE, Pixel(image, 120, 100));

    // With this switch on, plain drawing uses the print colour in place of the blue of the part.
    GlobalSettings::GetInstance()->SetPrintColourAllPerformers(true);
    GlobalSettings::GetInstance()->SetPrintPerformerColour(*wxGREEN);
    PropMulti multi;
    // AddPart overrides the copied offset of 0.2 with -0.2, moving the centre to x 80 and the
    // right end to 117.5. Had the old offset been kept, pixel 120 would be green.
    multi.AddPart(std::make_unique<Prop>(prop), 0.0f, VECTOR3(-0.2f, 0.0f, 0.0f));
    image = drawAndRead(multi, true, false, 0.0f);
    // Switched back before the checks, so that the setting does not leak into later tests.
    GlobalSettings::GetInstance()->SetPrintColourAllPerformers(false);
    EXPECT_EQ(*wxGREEN, Pixel(image, 80, 100));
    EXPECT_EQ(*wxWHITE, Pixel(image, 120, 100));
}

// A GL context made current on a small window for the life of the object; IsOk is false where the display has
// no GL.
class CurrentGLContext {
public:
    CurrentGLContext()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "GL", wxDefaultPosition, wxSize(64, 64));
        m_canvas = new wxGLCanvas(m_frame, wxID_ANY);
        // A context can only be made current on a window that is really shown, so the frame is
        // shown and pending events are handled before SetCurrent.
        m_frame->Show();
        wxYield();
        m_context = std::make_unique<wxGLContext>(m_canvas);
        m_ok = m_context->IsOK() && m_canvas->SetCurrent(*m_context);
    }
    ~CurrentGLContext()
    {
        // No context stays current for the tests that follow.
        using GetDisplayFn = void* (*)();
        using MakeCurrentFn = int (*)(void*, unsigned long, void*);
        // The GLX functions are looked up at run time, so no link against them is needed. Where
        // they do not exist, or no display has a current context, the release step is skipped.
        const auto getDisplay = reinterpret_cast<GetDisplayFn>(dlsym(RTLD_DEFAULT, "glXGetCurrentDisplay"));
        const auto makeCurrent = reinterpret_cast<MakeCurrentFn>(dlsym(RTLD_DEFAULT, "glXMakeCurrent"));
        if (getDisplay && makeCurrent && getDisplay())
            makeCurrent(getDisplay(), 0, nullptr);
        // The context goes before the window it was made for. Destroy only schedules the frame for
        // deletion, and the canvas goes with it as its child; the yield lets that happen now.
        m_context.reset();
        m_frame->Destroy();
        wxYield();
    }
    bool IsOk() const { return m_ok; }

private:
    wxFrame* m_frame;
    wxGLCanvas* m_canvas;
    std::unique_ptr<wxGLContext> m_context;
    bool m_ok = false;
};

TEST_F(PropTest, SharedTexturesLiveAsLongAsAnyCopy)
{
    Prop pending;
    pending.SetTextureImage(wxImage(4, 4), PROP_FACE_FRONT);
    // These two checks need a process without a current context, so they must come before the
    // context object is created. The image is kept until a texture can be made from it.
    EXPECT_EQ(0u, pending.GetFace(PROP_FACE_FRONT).GetTextureName());  // no context: made at the first draw
    EXPECT_TRUE(pending.GetFace(PROP_FACE_FRONT).NeedsTexture());

    CurrentGLContext gl;
    if (!gl.IsOk())
        GTEST_SKIP() << "no GL context on this display";
    ASSERT_TRUE(qvt::gl::HasCurrentContext());

    // The first draw with a context makes the texture that was pending.
    pending.Draw(0, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_NE(0u, pending.GetFace(PROP_FACE_FRONT).GetTextureName());

    auto original = std::make_unique<Prop>();
    original->SetTextureImage(wxImage(4, 4), PROP_FACE_FRONT);
    // With a context current the texture is made as soon as the image is set, so its name can be
    // read without drawing.
    const GLuint shared = original->GetFace(PROP_FACE_FRONT).GetTextureName();
    ASSERT_NE(0u, shared);
    ASSERT_TRUE(glIsTexture(shared));

    {
        const Prop copy(*original);
        // Copies share the GL texture by name and do not upload the image again.
        EXPECT_EQ(shared, copy.GetFace(PROP_FACE_FRONT).GetTextureName());
    }
    EXPECT_TRUE(glIsTexture(shared)) << "a copy going away freed the original's texture";

    Prop copy(*original);
    original.reset();
    EXPECT_TRUE(glIsTexture(shared)) << "the original going away freed the copy's texture";

    // A new image replaces the texture; the old one goes once nothing uses it.
    copy.SetTextureImage(wxImage(8, 8), PROP_FACE_FRONT);
    EXPECT_NE(0u, copy.GetFace(PROP_FACE_FRONT).GetTextureName());
    // GL may reuse the number of a deleted texture, so this check also needs the new texture to
    // have got a different name.
    EXPECT_FALSE(glIsTexture(shared));
    const GLuint replaced = copy.GetFace(PROP_FACE_FRONT).GetTextureName();
    copy.GetFace(PROP_FACE_FRONT).Reset();
    EXPECT_FALSE(glIsTexture(replaced));
    // GL holds an error until it is asked for, so this one call at the end catches errors from the
    // steps before it.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
