// Exporting and importing a uniform package of 20 regions, each with a 1024 x 1024 texture, beside a bare zip and
// a bare unzip of the same files in the same run:
//
//   ratio  BM_ExportUniform / BM_BareZip        the export's own work (names checked, each file once, saved whole)
//   ratio  BM_ImportUniform / BM_BareUnzip      the import's (the package read whole and checked before a file
//                                               is written, each file saved atomically)

#include "figures/Uniform.h"
#include "figures/UniformFile.h"
#include "figures/UniformPackage.h"
#include "support/TempDir.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = boost::filesystem;

// Builds one uniform on disk and in memory, exports it to a package, and times four jobs on the
// result. The export works from the in-memory uniform and the bare zip from the listed source
// files, while the import and the bare unzip both read the package made at setup. The jobs share
// that setup but write to separate targets, so none changes another's input. The report then
// divides each package job by its bare counterpart, matched by benchmark name.
constexpr int kRegions = 20;
constexpr int kSide = 1024;

struct Fixture {
    qvt::test::TempDir dir;
    std::string folder;            // the figure's uniform folder
    std::vector<std::string> files;  // below the documents folder, in the package's order
    Uniform uniform;
    std::string package;

    Fixture()
    {
        folder = dir.File("source/Uniforms/James/");
        fs::create_directories(folder + "Big");
        // The fixed seed gives the same pixels in each run, so the compression work stays
        // comparable between runs.
        std::mt19937 random(7);
        qvt::figures::UniformFileText text{"James", "Big", "Big", "", "", "", {}, {}};
        const wxString wxFolder = wxString::FromUTF8(folder.c_str());
        uniform.SetFolder(wxFolder);
        uniform.SetFileName("Big.uni");
        uniform.SetDirectory("Big/");
        for (int region = 0; region < kRegions; ++region) {
            const std::string part = "Part" + std::to_string(region);
            // Cloth-like noise: a texture that does not pack away to nothing.
            wxImage texture(kSide, kSide);
            unsigned char* data = texture.GetData();
            // Three bytes a pixel, 3,145,728 in all, each from 120 to 167 (120 plus a remainder of
            // 0 to 47), so the sum always fits a byte.
            for (int i = 0; i < kSide * kSide * 3; ++i)
                data[i] = static_cast<unsigned char>(120 + random() % 48);
            texture.SaveFile(wxString::FromUTF8((folder + "Big/" + part + ".png").c_str()), wxBITMAP_TYPE_PNG);
            qvt::figures::MaterialData material;
            material.maps = {part + ".png"};
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the export below runs.
            std::ofstream(folder + "Big/" + part + "_material.xrf", std::ios::binary)
                << qvt::figures::FormatMaterialFile(material);
            // The id must agree in the text, the region's material and its colour map: region 3 is
            // 103 in all three.
            text.regions.push_back({part, 100 + region});
            uniform.SetRegionMaterial(100 + region, part + "_material.xrf", region, true);
            uniform.GetRegion(100 + region).SetColourMapFile(wxFileName(wxFolder + "Big/" + part + ".png"));
            files.push_back("Uniforms/James/Big/" + part + "_material.xrf");
            files.push_back("Uniforms/James/Big/" + part + ".png");
        }
        // Written after the loop because the text lists the regions gathered there.
        std::ofstream(folder + "Big.uni", std::ios::binary) << qvt::figures::FormatUniformFile(text);
        // Put in front, this makes 1 + 20 x 2 = 41 names, each region's material before its
        // texture.
        files.insert(files.begin(), "Uniforms/James/Big.uni");
        package = dir.File("Big.uniform");
        uniform.ExportUniform(wxString::FromUTF8(package.c_str()), "James");
    }
};

Fixture& TheFixture()
{
    // Built on the first call, which each benchmark makes ahead of its timing loop, so the setup
    // is never measured and happens once.
    static Fixture fixture;
    return fixture;
}

void BM_ExportUniform(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const wxString target = wxString::FromUTF8(fixture.dir.File("export.uniform").c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.uniform.ExportUniform(target, "James"));
}

void BM_BareZip(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    // The names are appended directly, so the closing slash is needed.
    const std::string root = fixture.dir.File("source/");
    for (auto _ : state) {
        wxFFileOutputStream out(fixture.dir.File("bare.zip"), "wb");
        wxZipOutputStream zip(out);
        for (const std::string& name : fixture.files) {
            wxFFileInputStream in(root + name, "rb");
            zip.PutNextEntry(name);
            zip.Write(in);
        }
        // Closing writes the zip's central directory, so it belongs in the measured time.
        zip.Close();
    }
}

void BM_ImportUniform(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const wxString package = wxString::FromUTF8(fixture.package.c_str());
    const wxString root = wxString::FromUTF8(fixture.dir.File("imported").c_str());
    for (auto _ : state) {
        const qvt::figures::UniformImport imported = qvt::figures::ImportUniformPackage(package, root, {});
        if (!imported.ok)
            state.SkipWithError("the package did not import");
    }
}

void BM_BareUnzip(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const std::string root = fixture.dir.File("unzipped/");
    for (auto _ : state) {
        wxFFileInputStream file(fixture.package, "rb");
        wxZipInputStream zip(file);
        while (wxZipEntry* entry = zip.GetNextEntry()) {
            // The caller owns the entry, so its name is copied before the delete; the data is
            // still read from the stream afterwards.
            const std::string target = root + std::string(entry->GetName(wxPATH_UNIX).utf8_str());
            delete entry;
            // Opening an output file does not create its parent folders.
            fs::create_directories(fs::path(target).parent_path());
            wxFFileOutputStream out(target, "wb");
            zip.Read(out);
        }
    }
}

}  // namespace

// No iteration count is fixed here, so the reported names stay bare, as the ratios in main spell
// them; fixing one would add a suffix such as /iterations:3.
BENCHMARK(BM_ExportUniform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUniform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnzip)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    // The fixture cannot save its PNG textures until the image handlers are registered, which the
    // last argument does.
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {
                                        Ratio{{"BM_ExportUniform"}, {{"BM_BareZip"}}},
                                        Ratio{{"BM_ImportUniform"}, {{"BM_BareUnzip"}}},
                                      },
                                      [] { wxInitAllImageHandlers(); });
}
