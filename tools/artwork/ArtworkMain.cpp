// The artwork generator: quorvant_artwork <output folder> [family ...]
// Without family names every family is drawn; "--list" names the families.

#include "ArtworkFamily.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace artwork {

Output::Output(std::string root) : m_root(std::move(root)) {}

std::string Output::Path(const std::string& relative)
{
    const std::string path = m_root + "/" + relative;
    const wxFileName name(wxString::FromUTF8(path));
    // The figure kit writes into the stock uniforms' folders too, maybe at the same moment: a folder it made
    // first stops a making part way, and the second try goes on from there.
    const auto made = [&name] {
        return wxFileName::DirExists(name.GetPath()) || wxFileName::Mkdir(name.GetPath(), 0755, wxPATH_MKDIR_FULL);
    };
    if (!made() && !made())
        throw std::runtime_error("cannot create the folder of " + path);
    return path;
}

void Output::WriteText(const std::string& relative, const std::string& text)
{
    std::ofstream file(Path(relative), std::ios::binary);
    file << text;
    if (!file)
        throw std::runtime_error("cannot write " + relative);
    Written();
}

std::vector<Family>& Families()
{
    static std::vector<Family> families;
    return families;
}

} // namespace artwork

namespace {

bool Wanted(const artwork::Family& family, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (family.name == argv[i])
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const artwork::Family& family : artwork::Families())
            std::printf("%-14s %s\n", family.name.c_str(), family.summary.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [family ...] | --list\n", argv[0]);
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "quorvant_artwork: the toolkit could not start\n");
        return 1;
    }
    wxInitAllImageHandlers();
    wxLog::SetActiveTarget(new wxLogStderr());

    artwork::Output output(argv[1]);
    try {
        for (const artwork::Family& family : artwork::Families())
            if (Wanted(family, argc, argv))
                family.draw(output);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvant_artwork: %s\n", error.what());
        return 1;
    }
    std::printf("quorvant_artwork: %d files in %s\n", output.Count(), argv[1]);
    return 0;
}
