#pragma once
// The artwork generator draws every image (and the few data files) that the program reads from its resource
// folder. Each family of images lives in a source file of its own and registers itself here with one line:
//
//     ARTWORK_FAMILY(Skybox, "the three sky boxes", DrawSkyboxes);
//
// The generator runs every registered family (or those named on its command line) into one output folder.

#include <string>
#include <vector>

namespace artwork {

// The output folder of one run; paths are relative to it, with '/' separators ("bitmaps/Dots/Dot_3.png").
class Output {
public:
    explicit Output(std::string root);

    // The full path of a file, its folder created.
    std::string Path(const std::string& relative);
    // Writes a text file as it stands.
    void WriteText(const std::string& relative, const std::string& text);
    // Counts a file written by a family (the generator reports the count).
    void Written() { ++m_count; }
    int Count() const { return m_count; }

private:
    std::string m_root;
    int m_count = 0;
};

using DrawFamily = void (*)(Output&);

struct Family {
    std::string name;
    std::string summary;
    DrawFamily draw;
};

// Every family, in registration order.
std::vector<Family>& Families();

struct FamilyRegistration {
    FamilyRegistration(const char* name, const char* summary, DrawFamily draw)
    {
        Families().push_back({name, summary, draw});
    }
};

} // namespace artwork

#define ARTWORK_FAMILY(name, summary, draw) \
    static const artwork::FamilyRegistration s_artworkFamily##name(#name, summary, draw)
