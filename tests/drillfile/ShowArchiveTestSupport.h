#pragma once
// A show of two productions kept in the content folders of the test's home, as a drill writer leaves it: drills
// "opener.drl" and "closer.drl" of the production "show.Qvt", sharing one canvas file and its background image,
// two props whose front images have the same file name in two folders, the music
// "opener.wav", and the stock uniforms in the user's uniform folders. "opener.drl" is open at the end.

#include "drillfile/DrillDocumentTestSupport.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "setdata/Prop.h"
#include "support/FileBytes.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"

#include <boost/filesystem.hpp>
#include <wx/image.h>

#include <string>

namespace qvt::test {

inline std::string Documents(const std::string& relative = std::string())
{
    const std::string folder = qvt::misc::GetQvtDocumentsDir(false).ToStdString();
    return relative.empty() ? folder : folder + "/" + relative;
}

inline void WritePicture(const std::string& path, unsigned char red)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), red, 90, 200);
    picture.SaveFile(path, wxBITMAP_TYPE_PNG);
}

inline std::shared_ptr<Performer> AddPropPerformer(float x, const std::string& front, const std::string& tag)
{
    auto carrier = PerformerListSingleton::GetInstance()->AddPerformer(x, -8.0f, "James");
    auto prop = std::make_unique<Prop>();
    prop->SetSize(VECTOR3(1.0f, 1.0f, 0.5f));
    prop->GetFace(PROP_FACE_FRONT).path = wxString::FromUTF8(front.c_str());
    carrier->SetProp(std::move(prop));
    carrier->SetTag(tag);
    return carrier;
}

inline void BuildShowOnDisk(DrillDocument& document)
{
    namespace fs = boost::filesystem;
    UseSilentAudio();
    for (const char* figure : {"James", "Sally"}) {
        const fs::path stock = std::string(qvt::ResourcePaths::GetPath(wxString("Uniforms/") + figure).fn_str());
        const fs::path mine = Documents("Uniforms/" + std::string(figure));
        for (fs::recursive_directory_iterator it(stock), end; it != end; ++it) {
            const fs::path target = mine / fs::relative(it->path(), stock);
            fs::create_directories(fs::is_directory(it->path()) ? target : target.parent_path());
            if (!fs::is_directory(it->path()))
                fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
        }
    }
    fs::create_directories(Documents("Drills"));
    fs::create_directories(Documents("Music"));
    ASSERT_TRUE(WriteTone(Documents("Music/opener.wav"), AudioFormat::Wav, 22050, 1, 300));
    WritePicture(Documents("Canvases/field.png"), 40);
    WritePicture(Documents("Props/a/stage.png"), 120);
    WritePicture(Documents("Props/b/stage.png"), 220);

    BuildFixtureDrill(document, Documents("Music"));
    Gui* field = Gui::GetInstance();
    field->SetUsingTexture(true);
    ASSERT_TRUE(field->LoadFloorTexture(Documents("Canvases/field.png")));
    ASSERT_TRUE(field->SaveField(Documents("Canvases/field.cnv")));
    AddPropPerformer(-10.0f, Documents("Props/a/stage.png"), "Stage left");
    AddPropPerformer(10.0f, Documents("Props/b/stage.png"), "Scène droite");  // a tag with an accent
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(Documents("Music/opener.wav")));

    ASSERT_TRUE(document.SaveProductionInfo(Documents("Drills/show.Qvt")));
    ASSERT_TRUE(document.Save(Documents("Drills/opener.drl")));
    // The closer: the same drill with its first performer elsewhere, saved as the production's second drill.
    document.GetProduction().SetCurrentIndex(1);
    PerformerListSingleton::GetInstance()->GetPerformers().front()->SetPosition(VECTOR3(-20, 12, 0), 1, 0);
    ASSERT_TRUE(document.Save(Documents("Drills/closer.drl")));
    document.Load(Documents("Drills/opener.drl"), true);
    ASSERT_TRUE(document.HasFile());
}

// Every performer's place at the start of every subset, a line each.
inline std::string DescribePositions()
{
    std::ostringstream out;
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= list->GetNumberOfSets(); ++set)
            for (int subset = 0; subset < list->GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset) {
                const VECTOR3 at = performer->GetPosition(set, subset);
                out << performer->GetName() << " " << set << "." << subset << " (" << at.x << "," << at.y << ")\n";
            }
    return out.str();
}

// A description of the open drill in which the documents folder reads "<documents>", so that drills of two homes
// compare.
inline std::string DescribeShowDrill(DrillDocument& document)
{
    std::string text = DescribeDrill(document) + DescribePositions() + "canvas image '" +
                       Gui::GetInstance()->GetFloorTexturePath().ToStdString() + "' music '" +
                       DrillMediaCtrl::GetInstance()->GetFileName().ToStdString() + "'\n";
    const std::string documents = Documents();
    for (size_t at = text.find(documents); at != std::string::npos; at = text.find(documents))
        text.replace(at, documents.size(), "<documents>");
    return text;
}

}  // namespace qvt::test
