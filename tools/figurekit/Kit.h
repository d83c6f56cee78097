#pragma once
// The figure kit generator writes the program's 3D models into its resource folder: the two figures ("James",
// folder "Male01", and "Sally", folder "Sally") with their lower and upper bodies, parts tables, animation
// lists and equipment, the low-poly marker, the equipment list, the venue scenery (data/Extras) and the pit
// props (data/Pit). Each piece lives in a source file of its own and registers itself with one line:
//
//     KIT_PIECE(Marker, "the low-poly marker", WriteMarker);
//
// Everything is computed from the code alone, so the output is the same on every run.

#include "CalFiles.h"

#include <string>
#include <vector>

namespace kit {

// The output folder of one run; paths relative to it, with '/' separators.
class Output {
public:
    explicit Output(std::string root);

    void Text(const std::string& relative, const std::string& text);
    void Bytes(const std::string& relative, const std::vector<unsigned char>& bytes);
    void Write(const std::string& relative, const Skeleton& skeleton) { Text(relative, SkeletonXml(skeleton)); }
    void Write(const std::string& relative, const Mesh& mesh) { Text(relative, MeshXml(mesh)); }
    void Write(const std::string& relative, const Animation& animation) { Text(relative, AnimationXml(animation)); }
    void Write(const std::string& relative, const Material& material) { Text(relative, MaterialXml(material)); }
    int Count() const { return m_count; }

private:
    std::string Path(const std::string& relative);

    std::string m_root;
    int m_count = 0;
};

using WritePiece = void (*)(Output&);

struct Piece {
    std::string name;
    std::string summary;
    WritePiece write;
};

std::vector<Piece>& Pieces();

struct PieceRegistration {
    PieceRegistration(const char* name, const char* summary, WritePiece write)
    {
        Pieces().push_back({name, summary, write});
    }
};

// A model configuration file (keys path, skeleton, mesh, material, animation, scale; see the loader).
struct Configuration {
    std::string path;
    std::string skeleton;
    std::vector<std::string> meshes;
    std::vector<std::string> materials;
    std::vector<std::string> animations;
    double scale = 1.0;

    std::string Text(const std::string& comment) const;
};

// The body regions of the figures: the material threads of their submeshes and the Ids of their parts.
enum Region : int {
    kTorso = 100,
    kSleeves = 101,
    kGloves = 102,
    kHead = 103,
    kHair = 104,
    kLegs = 4000,
    kShoes = 4001,
    kLegsExtra = 4002,  // James's spats, Sally's skirt
};

// The accessories (meshes of their own, worn when a uniform asks for them).
enum AccessoryId : int {
    kHeadwear = 200,
    kHeadwearExtra = 201,
    kShoulders = 202,
    kArms = 203,
};

// The flag pole's thread, apart from the flag cloth's (the Flag part's Id).
constexpr int kFlagPoleThread = 2000;

} // namespace kit

#define KIT_PIECE(name, summary, write) \
    static const kit::PieceRegistration s_kitPiece##name(#name, summary, write)
