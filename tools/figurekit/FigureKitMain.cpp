// The figure kit generator: quorvant_figurekit <output folder> [piece ...]
// Without piece names every piece is written; "--list" names the pieces.

#include "Kit.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace kit {

namespace {

// Creates each parent folder in turn; the part after the last slash is the file name and is left
// alone. For "out/data/Male01/Top.cfg" it makes "out", "out/data" and "out/data/Male01". The
// search starts at index 1 so that an absolute path's leading slash does not yield an empty folder
// name.
void MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // Files share folders, so one that already exists is the normal case, not an error.
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot create the folder " + folder);
    }
}

} // namespace

Output::Output(std::string root) : m_root(std::move(root)) {}

std::string Output::Path(const std::string& relative)
{
    const std::string path = m_root + "/" + relative;
    MakeFolders(path);
    return path;
}

void Output::Text(const std::string& relative, const std::string& text)
{
    std::ofstream file(Path(relative), std::ios::binary);
    file << text;
    if (!file)
        throw std::runtime_error("cannot write " + relative);
    // Counted only once the stream check has passed, so a write that throws does not raise the
    // total.
    ++m_count;
}

void Output::Bytes(const std::string& relative, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(Path(relative), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + relative);
    ++m_count;
}

// The registrations are static objects in several source files, whose initialization order across
// files is unspecified. A function-local static is built on first use, so the list exists
// whichever registers first. Pieces run in that same order, so none may rely on another's output.
std::vector<Piece>& Pieces()
{
    static std::vector<Piece> pieces;
    return pieces;
}

std::string Configuration::Text(const std::string& comment) const
{
    std::ostringstream out;
    out << "# " << comment << "\n# Written by the figure kit generator.\n\n";
    if (scale != 1.0)
        out << "scale = " << Number(scale) << "\n";
    out << "path = " << path << "\n";
    out << "skeleton = " << skeleton << "\n";
    // One line per mesh, in vector order: callers count on the first being core mesh 0.
    for (const std::string& mesh : meshes)
        out << "mesh = " << mesh << "\n";
    for (const std::string& material : materials)
        out << "material = " << material << "\n";
    for (const std::string& animation : animations)
        out << "animation = " << animation << "\n";
    return out.str();
}

} // namespace kit

namespace {

bool Wanted(const kit::Piece& piece, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (piece.name == argv[i])
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Tested before the folder argument is used, so "--list" never becomes an output folder.
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const kit::Piece& piece : kit::Pieces())
            std::printf("%-14s %s\n", piece.name.c_str(), piece.summary.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [piece ...] | --list\n", argv[0]);
        return 2;
    }
    kit::Output output(argv[1]);
    // The first exception ends the run with status 1; files written before it stay on disk.
    try {
        for (const kit::Piece& piece : kit::Pieces())
            if (Wanted(piece, argc, argv))
                piece.write(output);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvant_figurekit: %s\n", error.what());
        return 1;
    }
    std::printf("quorvant_figurekit: %d files in %s\n", output.Count(), argv[1]);
    return 0;
}
