/*
 * Turns skeletons, meshes, animations, materials and animation lists held in memory into
 * Cal3D-style XML text. The writers return strings and open no files. Bones and vertices are
 * identified by their position in their vectors, so the order in which they were added is part of
 * the output, and parents, influences, tracks and faces all refer to those positions. Number
 * formats every fractional value, and CalRotation is applied to the rotations of animation keys.
 */
#include "CalFiles.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace kit {

namespace {

// Cal3D turns a vector by a quaternion the other way round from the usual rule, so every rotation is written
// conjugated.
std::string CalRotation(const Quat& q)
{
    Quat r = q;
    // A quaternion and its negative describe the same turn, so the one with w not below zero is
    // chosen before conjugating. A quarter turn about x, with w and x both 0.7071, is written as
    // "-0.7071 0 0 0.7071".
    if (r.w < 0.0)
        r = {-r.w, -r.x, -r.y, -r.z};
    return Number(-r.x) + " " + Number(-r.y) + " " + Number(-r.z) + " " + Number(r.w);
}

std::string Triple(const Vec3& v)
{
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

std::string ColourText(const Colour& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a);
}

} // namespace

std::string Number(double value)
{
    // Such values would round to zero anyway, and a small negative one would come out as "-0".
    if (std::abs(value) < 0.00005)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s(text);
    // The decimal point stops the trimming, so 10 goes from "10.0000" to "10." and then "10", and
    // never to "1"; 1.5 becomes "1.5". This relies on a numeric locale that uses a point.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

int Skeleton::Add(const std::string& name, int parent, const Vec3& position)
{
    // Positions are absolute, not relative to the parent. The returned index is the bone's id from
    // then on, so bones must not be reordered or removed once others refer to them.
    bones.push_back({name, parent, position});
    return static_cast<int>(bones.size()) - 1;
}

int Skeleton::Find(const std::string& name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return static_cast<int>(i);
    // A misspelt name stops the run here instead of passing an invalid index on to the rig.
    throw std::runtime_error("no bone named " + name);
}

Vec3 Skeleton::RestOffset(int bone) const
{
    const Bone& b = bones[static_cast<std::size_t>(bone)];
    // A negative parent marks a root, whose offset is its own position. Otherwise the parent's
    // position is subtracted: a bone at z 114 under one at z 100 gives 14. No rotation enters,
    // since the rest pose has none.
    return b.parent < 0 ? b.position : b.position - bones[static_cast<std::size_t>(b.parent)].position;
}

int Submesh::AddVertex(const Vertex& vertex)
{
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
}

Submesh& Mesh::Thread(int material)
{
    // One submesh exists per material id, so builders may ask for the same region repeatedly and
    // keep adding to it. An unknown id gets a new, empty submesh at the end, and the order of
    // first requests becomes the order in the file.
    for (Submesh& submesh : submeshes)
        if (submesh.material == material)
            return submesh;
    submeshes.push_back(Submesh());
    submeshes.back().material = material;
    return submeshes.back();
}

Material Plain(int r, int g, int b, double shine)
{
    Material m;
    m.diffuse = {r, g, b, 255};
    // Seventy percent of the diffuse colour in integer arithmetic, rounded down: 244 gives 170.
    m.ambient = {r * 7 / 10, g * 7 / 10, b * 7 / 10, 255};
    // Shine from 0 to 1 maps to a grey highlight from 40 to 200, so 0.25 gives 80. Values above
    // about 1.34 would leave the colour range.
    const int s = static_cast<int>(40 + shine * 160);
    m.specular = {s, s, s, 255};
    m.shininess = shine;
    return m;
}

std::string SkeletonXml(const Skeleton& skeleton)
{
    std::ostringstream out;
    out << "<HEADER MAGIC=\"XSF\" VERSION=\"1100\" />\n";
    out << "<SKELETON NUMBONES=\"" << skeleton.bones.size() << "\">\n";
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const Bone& bone = skeleton.bones[i];
        // The children are collected first because their count is an attribute of the opening tag,
        // ahead of the list itself.
        std::vector<int> children;
        for (std::size_t j = 0; j < skeleton.bones.size(); ++j)
            if (skeleton.bones[j].parent == static_cast<int>(i))
                children.push_back(static_cast<int>(j));
        // TRANSLATION places the bone relative to its parent, while LOCALTRANSLATION carries
        // points from model space into the bone's space. With no rest rotation the latter is
        // simply the negated absolute position; giving bones a rest rotation would require
        // changing all four values.
        out << "  <BONE ID=\"" << i << "\" NAME=\"" << bone.name << "\" NUMCHILDS=\"" << children.size() << "\">\n"
            << "    <TRANSLATION>" << Triple(skeleton.RestOffset(static_cast<int>(i))) << "</TRANSLATION>\n"
            << "    <ROTATION>0 0 0 1</ROTATION>\n"
            << "    <LOCALTRANSLATION>" << Triple(-bone.position) << "</LOCALTRANSLATION>\n"
            << "    <LOCALROTATION>0 0 0 1</LOCALROTATION>\n"
            << "    <PARENTID>" << bone.parent << "</PARENTID>\n";
        for (int child : children)
            out << "    <CHILDID>" << child << "</CHILDID>\n";
        out << "  </BONE>\n";
    }
    out << "</SKELETON>\n";
    return out.str();
}

std::string MeshXml(const Mesh& mesh)
{
    std::ostringstream out;
    out << "<HEADER MAGIC=\"XMF\" VERSION=\"1100\" />\n";
    out << "<MESH NUMSUBMESH=\"" << mesh.submeshes.size() << "\">\n";
    for (const Submesh& sub : mesh.submeshes) {
        out << "  <SUBMESH NUMVERTICES=\"" << sub.vertices.size() << "\" NUMFACES=\"" << sub.faces.size()
            << "\" MATERIAL=\"" << sub.material << "\" NUMLODSTEPS=\"0\" NUMSPRINGS=\"0\" NUMTEXCOORDS=\"1\">\n";
        // Vertex ids start again at 0 in each submesh, and the faces below count within their own
        // submesh.
        for (std::size_t i = 0; i < sub.vertices.size(); ++i) {
            const Vertex& v = sub.vertices[i];
            // Normals are brought to unit length here, so builders need not do it. Weights are
            // written as they stand, apart from rounding, so they must already add up to 1.
            out << "    <VERTEX ID=\"" << i << "\" NUMINFLUENCES=\"" << v.influences.size() << "\">\n"
                << "      <POS>" << Triple(v.position) << "</POS>\n"
                << "      <NORM>" << Triple(v.normal.Normalized()) << "</NORM>\n"
                << "      <TEXCOORD>" << Number(v.u) << " " << Number(v.v) << "</TEXCOORD>\n";
            for (const Influence& influence : v.influences)
                out << "      <INFLUENCE ID=\"" << influence.bone << "\">" << Number(influence.weight)
                    << "</INFLUENCE>\n";
            out << "    </VERTEX>\n";
        }
        for (const auto& face : sub.faces)
            out << "    <FACE VERTEXID=\"" << face[0] << " " << face[1] << " " << face[2] << "\" />\n";
        out << "  </SUBMESH>\n";
    }
    out << "</MESH>\n";
    return out.str();
}

std::string AnimationXml(const Animation& animation)
{
    std::ostringstream out;
    out << "<HEADER MAGIC=\"XAF\" VERSION=\"1100\" />\n";
    out << "<ANIMATION DURATION=\"" << Number(animation.duration) << "\" NUMTRACKS=\"" << animation.tracks.size()
        << "\">\n";
    // Tracks and keys are written in the order given; nothing here sorts them or compares key
    // times with the duration.
    for (const Track& track : animation.tracks) {
        out << "  <TRACK BONEID=\"" << track.bone << "\" NUMKEYFRAMES=\"" << track.keys.size() << "\">\n";
        for (const Key& key : track.keys)
            out << "    <KEYFRAME TIME=\"" << Number(key.time) << "\">\n"
                << "      <TRANSLATION>" << Triple(key.translation) << "</TRANSLATION>\n"
                << "      <ROTATION>" << CalRotation(key.rotation) << "</ROTATION>\n"
                << "    </KEYFRAME>\n";
        out << "  </TRACK>\n";
    }
    out << "</ANIMATION>\n";
    return out.str();
}

namespace {

// A Cal3D XML material: the kit's own form (a header element, indented by two, LF) or the uniform editor's.
std::string MaterialText(const Material& material, bool editorForm)
{
    const std::string end = editorForm ? "\r\n" : "\n";
    const std::string indent = editorForm ? " " : "  ";
    std::ostringstream out;
    // The editor's form has no header element and carries its version on MATERIAL itself. The
    // number of maps must match the MAP lines written below, so both come from the same vector.
    if (editorForm)
        out << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" << material.maps.size() << "\">" << end;
    else
        out << "<HEADER MAGIC=\"XRF\" VERSION=\"1100\" />\n<MATERIAL NUMMAPS=\"" << material.maps.size() << "\">\n";
    out << indent << "<AMBIENT>" << ColourText(material.ambient) << "</AMBIENT>" << end
        << indent << "<DIFFUSE>" << ColourText(material.diffuse) << "</DIFFUSE>" << end
        << indent << "<SPECULAR>" << ColourText(material.specular) << "</SPECULAR>" << end
        << indent << "<SHININESS>" << Number(material.shininess) << "</SHININESS>" << end;
    for (const std::string& map : material.maps)
        out << indent << "<MAP>" << map << "</MAP>" << end;
    out << "</MATERIAL>" << end;
    return out.str();
}

} // namespace

std::string MaterialXml(const Material& material)
{
    return MaterialText(material, false);
}

std::string UniformMaterialXml(const Material& material)
{
    return MaterialText(material, true);
}

std::string AnimationListXml(const std::string& root, const std::vector<ListEntry>& entries)
{
    std::ostringstream out;
    // The caller's root name is used for both the opening and the closing tag, and the entries
    // keep their order.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << root << ">\n";
    for (const ListEntry& entry : entries)
        out << "  <ANIMATION NAME=\"" << entry.name << "\">\n"
            << "    <ANIMATION_FILENAME>" << entry.file << "</ANIMATION_FILENAME>\n"
            << "    <REPEAT>" << (entry.repeat ? "true" : "false") << "</REPEAT>\n"
            << "    <FADEIN>" << Number(entry.fadeIn) << "</FADEIN>\n"
            << "  </ANIMATION>\n";
    out << "</" << root << ">\n";
    return out.str();
}

} // namespace kit
