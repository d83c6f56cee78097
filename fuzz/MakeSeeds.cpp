// Writes the seed files of every fuzz target with the program's own writers: MakeSeeds <folder> fills
// <folder>/<target>/ for each target. The fuzz script runs it before fuzzing, so no corpus is kept in the tree.
#include "FuzzSupport.h"

#include "drillfile/DrillDocument.h"
#include "drillfile/JsonStreams.h"
#include "field/Gui.h"
#include "figures/DrumSet.h"
#include "figures/Flag.h"
#include "figures/ModelGroup.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ZipPackage.h"
#include "foundation/ResourcePaths.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEUniformChange.h"
#include "setdata/PerformerSetData.h"
#include "setdata/ProductionInfo.h"
#include "setdata/ProductionSegment.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include <rapidjson/prettywriter.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string g_root;

std::string Folder(const std::string& target)
{
    const std::string folder = g_root + "/" + target;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder + "/";
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Settings()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->Save();
    wxCopyFile(GlobalSettings::GetConfigFilePath(), Folder("settings") + "Quorvant.cfg");
}

void Canvases()
{
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->SaveField(Folder("canvas") + "college.cnv");
    gui->SetFieldType(FIELD_HIGH_SCHOOL, true);
    gui->SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_WIDTH);
    gui->SaveField(Folder("canvas") + "high-school.cnv");
    Gui::DestroyInstance();
}

void Forms()
{
    FormPod pod;
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(0, 0), 0);
    line->SetPoint(VECTOR2(8, 0), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(5);
    pod.AddForm(line);
    pod.SaveFile(Folder("forms") + "line.frm");

    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 2 Set 1 Subset 0");
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(0.5f, 0, 0), VECTOR3(0.5f, 0.5f, 0)})
        clone->AddNode(p);
    clone->FinishCreation();
    clone->SetNumberOfClones(3);
    pod.AddForm(clone);
    auto block = std::make_shared<FormBlock>(2.0f);
    block->SetName("Form 3 Set 1 Subset 0");
    pod.AddForm(block);
    pod.SaveFile(Folder("forms") + "mixed.frm");
}

void Props()
{
    Prop box;
    PropBase::WriteFile(Folder("prop") + "box.prp", box);
    PropMulti multi;
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3(0, 0, 0));
    multi.AddPart(std::make_unique<Prop>(), 90.0f, VECTOR3(1, 2, 0));
    PropBase::WriteFile(Folder("prop") + "multi.prp", multi);
}

void Productions()
{
    ProductionInfo production;
    production.SetName("Seed");
    ProductionSegment segment;
    production.SetCurrentSegment(segment);
    production.WriteFile(Folder("production") + "seed.Qvt");
}

// Two small images, uncompressed and run-length encoded: 2 x 2 pixels of 24 bits.
void Images()
{
    std::vector<unsigned char> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    std::vector<unsigned char> plain = header;
    for (int i = 0; i < 4; ++i)
        plain.insert(plain.end(), {static_cast<unsigned char>(i * 60), 10, 200});
    WriteBytes(Folder("tga") + "plain.tga", plain);
    std::vector<unsigned char> rle = header;
    rle[2] = 10;
    rle.insert(rle.end(), {0x83, 20, 40, 60});
    WriteBytes(Folder("tga") + "rle.tga", rle);
}

// A model configuration and a 2 x 1 RGB ".raw" map, the two shapes the model reader takes.
void Models()
{
    const std::string text = "# seed\nscale = 0.5\npath = data/\nskeleton = a.xsf\nmesh = b.xmf\n";
    WriteBytes(Folder("model") + "seed.cfg", std::vector<unsigned char>(text.begin(), text.end()));
    WriteBytes(Folder("model") + "seed.raw", {2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 255, 0, 0, 0, 255, 0});
}

void Ensembles()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        list->AddPerformer(2.0f * i, 0.0f, "James");
    rapidjson::Document document;
    document.SetObject();
    document.AddMember("type", "QuorvantEnsemble", document.GetAllocator());
    list->EmitEnsembleJsonRapid(document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ofstream(Folder("ensemble") + "band.json") << buffer.GetString();
    PerformerListSingleton::DestroyInstance();
}

// A small drill: three sets, set 2 split at count 4, four performers on a line held by a line form, with count
// events, a group, a turn and a combined prop, so that every kind of record the drill readers own starts in the
// seeds.
void BuildSmallDrill()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        sets->AddNewSet(8, -1, false, true);
    std::vector<std::shared_ptr<Performer>> people;
    for (int i = 0; i < 4; ++i)
        people.push_back(list->AddPerformer(2.0f * i, 0.0f, "James"));
    sets->SplitSubsetAt(2, 4);
    people[0]->SetCountEvent(1, 0, std::make_unique<CEUniformChange>("Red"));
    people[0]->SetCountEvent(1, 4, std::make_unique<CEAngleUpperBody>(90.0f));
    people[1]->SetCountEvent(2, 2, std::make_unique<CEAngleLowerBody>(45.0f));
    list->GetPerformerGroups().AddPerformerToGroup(people[0], "Brass");
    list->GetPerformerGroups().AddPerformerToGroup(people[1], "Brass");
    auto turn = std::make_shared<MORotate>();
    turn->SetAngle(90);
    turn->SetCenters(VECTOR3(6, 6, 0), VECTOR3(6, 6, 0));
    turn->SetStartPoint(VECTOR3(5, 8, 0));
    turn->SetCounts(8);
    MotionControl* path = people[2]->GetSetData(3)->GetMotionControl();
    path->SetMOList({turn});
    path->RecalculatePercents(8);
    auto stage = std::make_unique<PropMulti>();
    stage->AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3(0, 0, 0));
    stage->AddPart(std::make_unique<Prop>(), 90.0f, VECTOR3(1, 2, 0));
    list->AddPerformer(10.0f, 10.0f, "James")->SetProp(std::move(stage));
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(0, 0), 0);
    line->SetPoint(VECTOR2(6, 0), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(4);
    sets->GetSubset(1, 0)->GetForms().push_back(line);
}

// The small drill in the JSON document form.
void JsonDrill()
{
    BuildSmallDrill();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    document.AddMember("version", 4, allocator);
    rapidjson::Value production(rapidjson::kObjectType);
    ProductionInfo info;
    info.SetName("Seed");
    info.EmitJsonRapid(production, wxString(), allocator);
    document.AddMember("productionData", production, allocator);
    rapidjson::Value setData(rapidjson::kArrayType);
    sets->EmitJsonRapid(setData, allocator);
    document.AddMember("setData", setData, allocator);
    list->EmitJsonRapid(document, allocator);
    rapidjson::Value canvas(rapidjson::kObjectType);
    Gui::GetInstance()->EmitJsonRapid(canvas, wxString(), allocator);
    document.AddMember("canvas", canvas, allocator);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ofstream(Folder("json") + "drill.json") << buffer.GetString();
    qvt::fuzz::ResetDrill();
}

// The small drill saved by the document: the archive drill, its production file and the JSON drill.
void DrillFiles()
{
    DrillDocument* document = DrillDocument::GetInstance();
    document->NewDrill();
    DrillSetListSingleton::GetInstance()->ClearSetList();
    BuildSmallDrill();
    ProductionInfo& production = document->GetProduction();
    production.SetName("Seed Show");
    production.SetNumberOfSegments(2);
    production.SetCurrentIndex(0);
    production.GetSegmentAt(0)->SetTitle("Opener");
    production.GetSegmentAt(1)->SetTitle("Closer");
    document->SaveProductionInfo(Folder("production") + "show.Qvt");
    document->SaveDrl(Folder("drl") + "drill.drl");
    document->SaveDrlxRapid(Folder("drlx") + "drill.drlx");
    qvt::fuzz::ResetDrill();
}

// A drum set and a flag with small pictures, the pictures kept so that they are written.
void Equipment()
{
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 30, 60, 200);
    DrumSet drumSet;
    drumSet.SetName("Seed");
    drumSet.SetBanner(picture);
    drumSet.SetTexture(picture, "Tenor");
    drumSet.SaveDrumSet(Folder("equipment") + "seed.drum");
    Flag flag;
    flag.SetName("Seed");
    flag.SetTexture(picture);
    flag.SetShape(picture);
    flag.SetBanner(picture);
    flag.SaveFlag(wxFileName(Folder("equipment") + "seed.flag"));
}

// Pictures of every kind the image reader takes, written by the toolkit's writers as the artwork writes the
// program's own, and one of the program's GIFs.
void Pictures()
{
    wxImage picture(6, 4);
    picture.SetRGB(wxRect(0, 0, 6, 4), 30, 60, 200);
    picture.SetRGB(wxRect(0, 0, 3, 2), 250, 200, 10);
    for (const auto& [name, type] : {std::pair<const char*, wxBitmapType>{"small.png", wxBITMAP_TYPE_PNG},
                                     {"small.jpg", wxBITMAP_TYPE_JPEG},
                                     {"small.bmp", wxBITMAP_TYPE_BMP},
                                     {"small.gif", wxBITMAP_TYPE_GIF}})
        picture.SaveFile(Folder("image") + name, type);
    wxCopyFile(qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif"), Folder("image") + "button.gif");
}

// The figure kit's own files of each kind (written by its generator), and a binary material.
void Materials()
{
    for (const char* file : {"Male01/Top_skeleton.xsf", "Marker/LowPolyMarker_mesh.xmf", "Male01/Stand_animation.xaf",
                             "Male01/Jacket_material.xrf"})
        wxCopyFile(qvt::ResourcePaths::GetPath(wxString("data/") + file),
                   wxString(Folder("material")) + wxFileName(file).GetFullName());
    std::vector<unsigned char> crf = {'C', 'R', 'F', 0, 0xE8, 3, 0, 0, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255,
                                      0, 0, 0, 0x3F, 1, 0, 0, 0, 10, 0, 0, 0};
    for (char c : std::string("Cloth.tga"))
        crf.push_back(static_cast<unsigned char>(c));
    crf.push_back(0);
    WriteBytes(Folder("material") + "binary.crf", crf);
}

// Show archives as the export writes them (the files of the content folders, a uniform package inside) and as other
// zip tools write them (folder entries, Windows-1252 names).
void ShowArchives()
{
    const std::string folder = Folder("showarchive");
    qvt::ZipPackageWriter package;
    package.Add("Uniforms/James/Seed.uni", "Name = Seed\nDirectory = Seed/\n");
    package.Add("Uniforms/James/Seed/Jacket_material.xrf", "<HEADER MAGIC=\"XRF\" VERSION=\"919\" />");
    std::string uniform;
    package.Finish(uniform);
    qvt::ZipPackageWriter show;
    show.Add("Canvases/field.png", "not really a picture");
    show.Add("Uniforms/James/Seed.uniform", uniform);
    show.Add(wxString::FromUTF8("Drills/Caf\xc3\xa9.drl"), "22 serialization::archive 20");
    show.Add("Drills/show.Qvt", "22 serialization::archive 20");
    std::string archive;
    show.Finish(archive);
    WriteBytes(folder + "show.Quorvant", std::vector<unsigned char>(archive.begin(), archive.end()));
    qvt::ZipPackageWriter tools;
    tools.Add("Music/", "");
    tools.Add("Music/song.wav", "RIFF");
    tools.Finish(archive);
    WriteBytes(folder + "folders.Quorvant", std::vector<unsigned char>(archive.begin(), archive.end()));
}

// The stock uniform file of James, and a package of it as the uniform editor exports it.
void Uniforms()
{
    const wxString folder = qvt::ResourcePaths::GetPath("Uniforms/James/");
    wxCopyFile(folder + "Quorvant.uni", wxString(Folder("uniform")) + "Quorvant.uni");
    if (std::unique_ptr<Uniform> stock = ModelGroup("James").LoadUniformProfile(folder + "Quorvant.uni"))
        stock->ExportUniform(wxString(Folder("uniform")) + "Quorvant.uniform", "James");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: MakeSeeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    int toolkitArgc = 1;  // the folder is ours, not the toolkit's
    qvt::fuzz::Initialise(&toolkitArgc, &argv);
    Settings();
    Canvases();
    Forms();
    Props();
    Productions();
    Images();
    Models();
    Ensembles();
    JsonDrill();
    DrillFiles();
    Equipment();
    Pictures();
    Materials();
    ShowArchives();
    Uniforms();
    return 0;
}
