/*
 * Fetches the GL buffer functions and builds, for each core model, one index buffer with the faces
 * of all its submeshes. The buffers are kept in a table keyed by the core model's address, so
 * ReleaseSharedFaces has to run when a core model goes, before another can take that address.
 * SharedFacesOf returns null whenever buffers cannot be used in the current context, which tells
 * the caller to draw from client arrays.
 */
#include "figures/MeshBuffers.h"

#include "figures/LighterFaces.h"
#include "foundation/GLContext.h"

#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <vector>

namespace qvt::figures {

namespace {

bool& BuffersEnabled()
{
    static bool enabled = true;
    return enabled;
}

std::map<const CalCoreModel*, SharedFaces>& FacesByModel()
{
    static std::map<const CalCoreModel*, SharedFaces> faces;
    return faces;
}

} // namespace

// The pointers are kept from the first context that supplies all the needed ones and serve later
// contexts too; while one is missing, each call tries again.
const BufferApi* BufferObjects()
{
    static BufferApi api;
    static bool loaded = false;
    if (!BuffersEnabled() || !gl::HasCurrentContext())
        return nullptr;
    if (!loaded) {
        auto get = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(gl::GetProcAddress(name));
            return fn != nullptr;
        };
        get(api.multiDrawElementsBaseVertex, "glMultiDrawElementsBaseVertex");
        loaded = get(api.genBuffers, "glGenBuffers") && get(api.bindBuffer, "glBindBuffer") &&
                 get(api.bufferData, "glBufferData") && get(api.bufferSubData, "glBufferSubData") &&
                 get(api.deleteBuffers, "glDeleteBuffers") && get(api.isBuffer, "glIsBuffer") &&
                 get(api.drawElementsBaseVertex, "glDrawElementsBaseVertex");
    }
    return loaded ? &api : nullptr;
}

void SetBufferObjectsEnabled(bool enabled)
{
    BuffersEnabled() = enabled;
}

// The name is zeroed in every case, so a second call does nothing.
void DeleteBuffer(unsigned int& buffer, void* context)
{
    if (buffer != 0 && context != nullptr && context == gl::CurrentContext())
        if (const BufferApi* api = BufferObjects())
            api->deleteBuffers(1, &buffer);
    buffer = 0;
}

const SharedFaces* SharedFacesOf(CalCoreModel& core)
{
    const BufferApi* api = BufferObjects();
    if (!api)
        return nullptr;
    void* context = gl::CurrentContext();
    SharedFaces& faces = FacesByModel()[&core];
    if (faces.buffer != 0 && faces.context != context)
        return nullptr;  // another context's: that one draws from buffers, this one from client arrays
    // A context that ended and a new one at its address: the name names nothing there.
    if (faces.buffer != 0 && (faces.meshes != core.getCoreMeshCount() || !api->isBuffer(faces.buffer)))
        DeleteBuffer(faces.buffer, faces.context);
    if (faces.buffer != 0)
        return &faces;

    // Submesh after submesh, each one's faces counting from its own first vertex, the full form then the lighter.
    std::vector<unsigned int> indices;
    // An earlier build may have left ranges that point into a buffer now gone.
    faces.ranges.clear();
    for (int mesh = 0; mesh < core.getCoreMeshCount(); ++mesh) {
        CalCoreMesh* coreMesh = core.getCoreMesh(mesh);
        if (!coreMesh)
            continue;
        for (CalCoreSubmesh* submesh : coreMesh->getVectorCoreSubmesh()) {
            const std::vector<CalCoreSubmesh::Face>& list = submesh->getVectorFace();
            SubmeshFaces& ranges = faces.ranges[submesh];
            // Offsets are in bytes, counts in indices. With 2 full faces and 1 lighter one, the
            // first submesh has full at 0 with 6 indices and lighter at 24 with 3; the next
            // submesh starts at 36.
            ranges.full = FaceRange{indices.size() * sizeof(unsigned int), static_cast<int>(list.size() * 3)};
            for (const CalCoreSubmesh::Face& face : list)
                indices.insert(indices.end(), {static_cast<unsigned int>(face.vertexId[0]),
                                               static_cast<unsigned int>(face.vertexId[1]),
                                               static_cast<unsigned int>(face.vertexId[2])});
            const std::vector<unsigned int>& lighter = LighterFacesOf(core, *submesh);
            ranges.lighter = FaceRange{indices.size() * sizeof(unsigned int), static_cast<int>(lighter.size())};
            indices.insert(indices.end(), lighter.begin(), lighter.end());
        }
    }
    api->genBuffers(1, &faces.buffer);
    api->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, faces.buffer);
    api->bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(indices.size() * sizeof(unsigned int)),
                    indices.data(), GL_STATIC_DRAW);
    // Left unbound, because with an index buffer bound GL takes the index pointer of a
    // client-array draw as an offset into it.
    api->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Remembered for the checks at the top: a new mesh count or another context there decides
    // whether this buffer still serves.
    faces.context = context;
    faces.meshes = core.getCoreMeshCount();
    return &faces;
}

void ReleaseSharedFaces(const CalCoreModel& core)
{
    auto& all = FacesByModel();
    const auto it = all.find(&core);
    if (it == all.end())
        return;
    DeleteBuffer(it->second.buffer, it->second.context);
    all.erase(it);
}

} // namespace qvt::figures
