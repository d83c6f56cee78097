/*
 * Decides whether a Cal3D XML skeleton, mesh or animation is well enough formed to be handed to
 * Cal3D, and gives the reason when it is not. CheckCalFile reads the file, parses it into elements
 * and picks the check by extension; each check then walks the elements in their required order.
 * One CalWalk is passed through the whole walk and writes to the caller's reason text, where the
 * first fault stands. Declared counts are compared with the elements present before they are used
 * as loop bounds, and ids are held within the range they index. Meshes and animations are judged
 * against the bone count of a skeleton loaded earlier.
 */
#include "figures/CalFileCheck.h"

#include "foundation/XmlDocument.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>
#include <cal3d/coreskeleton.h>

#include <wx/filename.h>
#include <wx/intl.h>

#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::figures {

namespace {

// Cal3D reads files from this version on.
constexpr long kEarliestCalVersion = 699;
// Upper limits on the counts a file may declare. The bone limit also caps an animation's tracks.
constexpr long kMostBones = 1024;
constexpr long kMostSubmeshes = 1024;
// 1048576. It also bounds the LOD steps, springs and collapse counts of a submesh, while faces may
// number four times as many.
constexpr long kMostVertices = 1 << 20;
constexpr long kMostTextureCoordinates = 8;
constexpr long kMostInfluences = 64;
constexpr long kMostKeyframes = 1 << 20;

// The checks walk the elements as Cal3D's loader does: each one after the other, with the reason of the first
// fault kept.
class CalWalk {
public:
    // Only a reference is kept, so the text must outlive the walk and be empty at its start, or no
    // fault would be recorded.
    explicit CalWalk(wxString& why) : m_why(why) {}

    // Returns false so that a check can report and leave in one statement. A later, more general
    // reason does not replace the earlier one, so callers may call Fail again after a helper has
    // already failed.
    bool Fail(const wxString& reason)
    {
        if (m_why.empty())
            m_why = reason;
        return false;
    }
    bool Missing(const std::string& what) { return Fail(wxString::Format(_("it lacks %s"), wxString(what))); }

    // A whole number from lowest to highest, in an attribute.
    bool Number(const XmlElement& element, const char* attribute, long lowest, long highest, long& value)
    {
        const std::string* text = element.Attribute(attribute);
        if (!text)
            return Missing(element.name + " " + attribute);
        // The limits are inclusive. When highest is below lowest, as with 0 to -1 for an id into
        // an empty list, every number is refused.
        if (!WholeNumber(*text, lowest, highest, value))
            return Fail(wxString::Format(_("its %s %s is not a number from %ld to %ld"), wxString(element.name),
                                         wxString(attribute), lowest, highest));
        return true;
    }
    // Decimal numbers, all finite, in a text.
    bool Decimals(const std::string& text, int count, const std::string& what, std::vector<double>* values = nullptr)
    {
        std::istringstream in(text);
        // The classic locale makes "." the decimal point even where the user's language writes a
        // comma.
        in.imbue(std::locale::classic());
        for (int i = 0; i < count; ++i) {
            double value = 0.0;
            // Only the first count numbers are read, and what follows them is not looked at: "0 1
            // 2 9" passes for a count of 3, "0 1" does not.
            if (!(in >> value) || !std::isfinite(value))
                return Fail(wxString::Format(_("its %s does not hold %d numbers"), wxString(what), count));
            if (values)
                values->push_back(value);
        }
        return true;
    }
    // Whole numbers from lowest to highest in a text.
    bool Numbers(const std::string& text, int count, long lowest, long highest, const std::string& what)
    {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        for (int i = 0; i < count; ++i) {
            long value = 0;
            // For a face in a submesh of 3 vertices the range is 0 to 2, so "0 1 2" passes and "0
            // 1 3" fails.
            if (!(in >> value) || value < lowest || value > highest)
                return Fail(wxString::Format(_("its %s does not hold %d numbers from %ld to %ld"), wxString(what),
                                             count, lowest, highest));
        }
        return true;
    }
    // The element at `at` is named `name` and holds text alone.
    const XmlElement* Text(const std::vector<XmlElement>& elements, std::size_t at, const char* name)
    {
        // Running past the end counts as the element missing, so callers can ask for a position
        // without testing the size first.
        if (at >= elements.size() || elements[at].name != name) {
            Missing(name);
            return nullptr;
        }
        const XmlElement& element = elements[at];
        // Child elements or a text of nothing but white space are refused, so a returned element
        // has some text to parse. The pointer leads into the parsed tree and lasts only as long as
        // that tree stays unchanged.
        if (!element.children.empty() || element.text.find_first_not_of(" \t\r\n") == std::string::npos) {
            Fail(wxString::Format(_("its %s holds no value"), wxString(name)));
            return nullptr;
        }
        return &element;
    }
    bool DecimalElement(const std::vector<XmlElement>& elements, std::size_t at, const char* name, int count)
    {
        const XmlElement* element = Text(elements, at, name);
        return element && Decimals(element->text, count, name);
    }

    static bool WholeNumber(const std::string& text, long lowest, long highest, long& value)
    {
        const char* start = text.c_str();
        while (*start == ' ' || *start == '\t')
            ++start;
        char* end = nullptr;
        // A number too large for long comes back as the nearest limit of the type, which lies
        // outside the ranges used in this file and is therefore refused below.
        value = std::strtol(start, &end, 10);
        if (end == start)
            return false;
        // White space may follow the number but nothing else: "12 " is accepted, "12x" is not.
        while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
            ++end;
        return *end == '\0' && value >= lowest && value <= highest;
    }

private:
    wxString& m_why;
};

// The body element after an optional header.
const XmlElement* Body(const XmlElement& top, const char* magic, const char* name, CalWalk& walk)
{
    std::size_t at = 0;
    long version = 0;
    // Two layouts are accepted: a HEADER element with magic and version followed by the body, or
    // the body as the first child, carrying these attributes itself.
    if (!top.children.empty() && top.children[0].name == "HEADER") {
        const XmlElement& header = top.children[0];
        const std::string* stated = header.Attribute("MAGIC");
        if (!stated || *stated != magic) {
            walk.Fail(wxString::Format(_("its header is no %s header"), wxString(magic)));
            return nullptr;
        }
        if (!walk.Number(header, "VERSION", kEarliestCalVersion, 1000000, version))
            return nullptr;
        at = 1;
    }
    if (at >= top.children.size() || top.children[at].name != name) {
        walk.Missing(name);
        return nullptr;
    }
    const XmlElement& body = top.children[at];
    // On the body the magic and version are optional, but a wrong value is refused when one is
    // given.
    const std::string* stated = body.Attribute("MAGIC");
    if (stated && *stated != magic) {
        walk.Fail(wxString::Format(_("it is no %s file"), wxString(magic)));
        return nullptr;
    }
    if (body.Attribute("VERSION") && !walk.Number(body, "VERSION", kEarliestCalVersion, 1000000, version))
        return nullptr;
    return &body;
}

bool CheckSkeleton(const XmlElement& top, CalWalk& walk)
{
    const XmlElement* skeleton = Body(top, "XSF", "SKELETON", walk);
    long count = 0;
    if (!skeleton || !walk.Number(*skeleton, "NUMBONES", 1, kMostBones, count))
        return false;
    // Tested before the loop indexes the children. Elements beyond the declared count are
    // tolerated and not examined.
    if (static_cast<long>(skeleton->children.size()) < count)
        return walk.Fail(wxString::Format(_("it names %ld bones but holds %zu"), count, skeleton->children.size()));
    std::vector<long> parents(static_cast<std::size_t>(count), -1);
    std::vector<std::vector<long>> children(static_cast<std::size_t>(count));
    for (long bone = 0; bone < count; ++bone) {
        const XmlElement& element = skeleton->children[static_cast<std::size_t>(bone)];
        if (element.name != "BONE")
            return walk.Missing("BONE");
        if (!element.Attribute("NAME"))
            return walk.Missing("BONE NAME");
        const std::vector<XmlElement>& parts = element.children;
        // The parts are found by position, so their order is fixed: four vectors at 0 to 3,
        // PARENTID at 4, and nothing but CHILDID from 5 on.
        if (!walk.DecimalElement(parts, 0, "TRANSLATION", 3) || !walk.DecimalElement(parts, 1, "ROTATION", 4) ||
            !walk.DecimalElement(parts, 2, "LOCALTRANSLATION", 3) ||
            !walk.DecimalElement(parts, 3, "LOCALROTATION", 4))
            return false;
        const XmlElement* parent = walk.Text(parts, 4, "PARENTID");
        // A parent of -1 marks a root. The range check matters later too, since the parents are
        // used as indexes when the chains are followed.
        if (!parent || !CalWalk::WholeNumber(parent->text, -1, count - 1, parents[static_cast<std::size_t>(bone)]) ||
            parents[static_cast<std::size_t>(bone)] == bone)
            return walk.Fail(_("a bone's PARENTID names no other bone"));
        for (std::size_t i = 5; i < parts.size(); ++i) {
            const XmlElement* child = walk.Text(parts, i, "CHILDID");
            long id = 0;
            if (!child || !CalWalk::WholeNumber(child->text, 0, count - 1, id))
                return walk.Fail(_("a bone's CHILDID names no bone"));
            // Ids may point to bones further down the file, so they are only collected here and
            // compared with the parents once all bones are read.
            children[static_cast<std::size_t>(bone)].push_back(id);
        }
    }
    // The loader walks from each root down the child lists: every child must name its parent back, and no chain
    // of parents may come round to where it started.
    for (long bone = 0; bone < count; ++bone) {
        for (long child : children[static_cast<std::size_t>(bone)])
            if (parents[static_cast<std::size_t>(child)] != bone)
                return walk.Fail(_("a bone's CHILDID names a bone of another parent"));
        long at = bone;
        for (long steps = 0; at != -1; ++steps) {
            // A chain without a loop reaches -1 within count steps, so taking more proves a
            // circle. With two bones that name each other as parent, bone 0 goes 1, 0, 1 and is
            // refused when steps reaches 3.
            if (steps > count)
                return walk.Fail(_("its bones' parents go round in a circle"));
            at = parents[static_cast<std::size_t>(at)];
        }
    }
    return true;
}

bool CheckVertex(const XmlElement& vertex, long vertexCount, long textureCoordinates, bool springs, long bones,
                 CalWalk& walk)
{
    if (vertex.name != "VERTEX")
        return walk.Missing("VERTEX");
    long influences = 0;
    if (!walk.Number(vertex, "NUMINFLUENCES", 0, kMostInfluences, influences))
        return false;
    const std::vector<XmlElement>& parts = vertex.children;
    if (!walk.DecimalElement(parts, 0, "POS", 3) || !walk.DecimalElement(parts, 1, "NORM", 3))
        return false;
    std::size_t at = 2;
    // The collapse pair is optional, but COLLAPSEID must be followed directly by COLLAPSECOUNT.
    // The id is another vertex of the submesh or -1, and the position moves on by two only when
    // the pair is there.
    if (at < parts.size() && parts[at].name == "COLLAPSEID") {
        const XmlElement* collapse = walk.Text(parts, at, "COLLAPSEID");
        const XmlElement* collapses = walk.Text(parts, at + 1, "COLLAPSECOUNT");
        if (!collapse || !collapses || !walk.Numbers(collapse->text, 1, -1, vertexCount - 1, "COLLAPSEID") ||
            !walk.Numbers(collapses->text, 1, 0, kMostVertices, "COLLAPSECOUNT"))
            return false;
        at += 2;
    }
    // The submesh states how many TEXCOORD elements each vertex has; one too few makes the next
    // element fail on its name.
    for (long i = 0; i < textureCoordinates; ++i, ++at)
        if (!walk.DecimalElement(parts, at, "TEXCOORD", 2))
            return false;
    for (long i = 0; i < influences; ++i, ++at) {
        const XmlElement* influence = walk.Text(parts, at, "INFLUENCE");
        long bone = 0;
        // The text holds the weight and the ID attribute the bone. With a bone count of 0 no ID
        // fits, so only vertices without influences pass.
        if (!influence || !walk.Decimals(influence->text, 1, "INFLUENCE") ||
            !walk.Number(*influence, "ID", 0, bones - 1, bone))
            return false;
    }
    // PHYSIQUE is demanded only in a submesh that has springs; otherwise whatever stands here is
    // left unexamined.
    return !springs || walk.DecimalElement(parts, at, "PHYSIQUE", 1);
}

bool CheckSubmesh(const XmlElement& submesh, long bones, CalWalk& walk)
{
    if (submesh.name != "SUBMESH")
        return walk.Missing("SUBMESH");
    long material = 0, vertices = 0, faces = 0, lods = 0, springs = 0, textureCoordinates = 0;
    // A material of -1 is allowed. The material and LOD step numbers are only checked for their
    // range, while the other four steer the walk below.
    if (!walk.Number(submesh, "MATERIAL", -1, 1 << 30, material) ||
        !walk.Number(submesh, "NUMVERTICES", 0, kMostVertices, vertices) ||
        !walk.Number(submesh, "NUMFACES", 0, kMostVertices * 4, faces) ||
        !walk.Number(submesh, "NUMLODSTEPS", 0, kMostVertices, lods) ||
        !walk.Number(submesh, "NUMSPRINGS", 0, kMostVertices, springs) ||
        !walk.Number(submesh, "NUMTEXCOORDS", 0, kMostTextureCoordinates, textureCoordinates))
        return false;
    const std::vector<XmlElement>& parts = submesh.children;
    // This one test covers all three loops, which index parts without a test of their own. The sum
    // is at most 6291456, so it fits a long.
    if (static_cast<long>(parts.size()) < vertices + springs + faces)
        return walk.Fail(_("a submesh holds fewer vertices, springs and faces than it names"));
    // One position runs through all three groups, so vertices come first, then springs, then
    // faces. With 4 vertices, no springs and 2 faces, the vertices are parts 0 to 3 and the faces
    // parts 4 and 5.
    std::size_t at = 0;
    for (long i = 0; i < vertices; ++i, ++at)
        if (!CheckVertex(parts[at], vertices, textureCoordinates, springs > 0, bones, walk))
            return false;
    for (long i = 0; i < springs; ++i, ++at) {
        const XmlElement& spring = parts[at];
        if (spring.name != "SPRING")
            return walk.Missing("SPRING");
        const std::string* ids = spring.Attribute("VERTEXID");
        const std::string* coefficient = spring.Attribute("COEF");
        const std::string* length = spring.Attribute("LENGTH");
        if (!ids || !coefficient || !length)
            return walk.Missing("SPRING VERTEXID, COEF or LENGTH");
        // Both ends of a spring must be vertices of this submesh; a submesh without vertices can
        // therefore have no springs, and by the same range no faces.
        if (!walk.Numbers(*ids, 2, 0, vertices - 1, "SPRING VERTEXID") ||
            !walk.Decimals(*coefficient, 1, "SPRING COEF") || !walk.Decimals(*length, 1, "SPRING LENGTH"))
            return false;
    }
    for (long i = 0; i < faces; ++i, ++at) {
        const XmlElement& face = parts[at];
        if (face.name != "FACE")
            return walk.Missing("FACE");
        const std::string* ids = face.Attribute("VERTEXID");
        if (!ids)
            return walk.Missing("FACE VERTEXID");
        if (!walk.Numbers(*ids, 3, 0, vertices - 1, "FACE VERTEXID"))
            return false;
    }
    return true;
}

bool CheckMesh(const XmlElement& top, long bones, CalWalk& walk)
{
    const XmlElement* mesh = Body(top, "XMF", "MESH", walk);
    long count = 0;
    if (!mesh || !walk.Number(*mesh, "NUMSUBMESH", 0, kMostSubmeshes, count))
        return false;
    // Like the bones of a skeleton, submeshes beyond the declared count are passed over.
    if (static_cast<long>(mesh->children.size()) < count)
        return walk.Fail(wxString::Format(_("it names %ld submeshes but holds %zu"), count, mesh->children.size()));
    for (long i = 0; i < count; ++i)
        if (!CheckSubmesh(mesh->children[static_cast<std::size_t>(i)], bones, walk))
            return false;
    return true;
}

bool CheckAnimation(const XmlElement& top, long bones, CalWalk& walk)
{
    const XmlElement* animation = Body(top, "XAF", "ANIMATION", walk);
    long tracks = 0;
    if (!animation || !walk.Number(*animation, "NUMTRACKS", 0, kMostBones, tracks))
        return false;
    const std::string* duration = animation->Attribute("DURATION");
    std::vector<double> length;
    if (!duration)
        return walk.Missing("ANIMATION DURATION");
    // The first test rejects text that is no number, and its reason stands; the second reason
    // appears for a number such as 0 or -2.
    if (!walk.Decimals(*duration, 1, "DURATION", &length) || length[0] <= 0.0)
        return walk.Fail(_("its DURATION is not a time above 0"));
    if (static_cast<long>(animation->children.size()) < tracks)
        return walk.Fail(wxString::Format(_("it names %ld tracks but holds %zu"), tracks, animation->children.size()));
    for (long t = 0; t < tracks; ++t) {
        const XmlElement& track = animation->children[static_cast<std::size_t>(t)];
        long bone = 0, keyframes = 0;
        if (track.name != "TRACK")
            return walk.Missing("TRACK");
        // A track needs at least one keyframe and a bone of the loaded skeleton, while an
        // animation with no tracks at all is accepted.
        if (!walk.Number(track, "BONEID", 0, bones - 1, bone) ||
            !walk.Number(track, "NUMKEYFRAMES", 1, kMostKeyframes, keyframes))
            return false;
        if (static_cast<long>(track.children.size()) < keyframes)
            return walk.Fail(_("a track holds fewer keyframes than it names"));
        for (long k = 0; k < keyframes; ++k) {
            const XmlElement& keyframe = track.children[static_cast<std::size_t>(k)];
            if (keyframe.name != "KEYFRAME")
                return walk.Missing("KEYFRAME");
            const std::string* time = keyframe.Attribute("TIME");
            if (!time)
                return walk.Missing("KEYFRAME TIME");
            // TRANSLATION has to come before ROTATION, as both are found by position.
            if (!walk.Decimals(*time, 1, "KEYFRAME TIME") ||
                !walk.DecimalElement(keyframe.children, 0, "TRANSLATION", 3) ||
                !walk.DecimalElement(keyframe.children, 1, "ROTATION", 4))
                return false;
        }
    }
    return true;
}

}  // namespace

wxString CheckCalFile(const wxString& path, int boneCount)
{
    wxString why;
    std::string bytes;
    // The read is limited to kMostKitFileBytes, so an oversized file is turned away before any
    // parsing.
    if (!platform::ReadRegularFile(path, kMostKitFileBytes, bytes, &why))
        return why;
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension != "xsf" && extension != "xmf" && extension != "xaf")
        return _("it is no Cal3D file of a kind the program reads (a skeleton, mesh or animation in XML)");
    XmlElement top;
    if (!ReadXmlElements(bytes, top, &why))
        return why;
    // The results of the three checks are not needed: a failed one has left its reason in why, and
    // an empty text means the file is accepted. The bone count plays no part for a skeleton.
    CalWalk walk(why);
    if (extension == "xsf")
        CheckSkeleton(top, walk);
    else if (extension == "xmf")
        CheckMesh(top, boneCount, walk);
    else
        CheckAnimation(top, boneCount, walk);
    return why;
}

int SkeletonBoneCount(CalCoreModel& model)
{
    CalCoreSkeleton* skeleton = model.getCoreSkeleton();
    // 0 stands for a model without a skeleton yet, which makes CheckCalFile refuse any reference
    // to a bone.
    return skeleton ? static_cast<int>(skeleton->getVectorCoreBone().size()) : 0;
}

}  // namespace qvt::figures
