#pragma once
// GL buffer objects for the figures. Every figure made on a core model draws the same faces, so the faces of all
// the core model's submeshes, in the full and in the lighter form, lie in one index buffer that those figures share; each body half keeps its posed
// vertices (and its texture coordinates, laid out as its attached meshes are) in a vertex buffer of its own,
// written again only when its pose changes (CallyModelDraw.cpp).
//
// The buffers belong to the context that made them. Drawn with another context current, a figure is drawn from
// client arrays as it would be without buffer objects.

#include <cstddef>
#include <unordered_map>

class CalCoreModel;
class CalCoreSubmesh;

namespace qvt::figures {

// The entry points: buffers (GL 1.5) and draws from a base vertex (GL 3.2). The multi-draw may be null (each
// range is then drawn on its own).
struct BufferApi {
    void (*genBuffers)(int, unsigned int*) = nullptr;
    void (*bindBuffer)(unsigned int, unsigned int) = nullptr;
    void (*bufferData)(unsigned int, std::ptrdiff_t, const void*, unsigned int) = nullptr;
    void (*bufferSubData)(unsigned int, std::ptrdiff_t, std::ptrdiff_t, const void*) = nullptr;
    void (*deleteBuffers)(int, const unsigned int*) = nullptr;
    unsigned char (*isBuffer)(unsigned int) = nullptr;
    void (*drawElementsBaseVertex)(unsigned int, int, unsigned int, const void*, int) = nullptr;
    void (*multiDrawElementsBaseVertex)(unsigned int, const int*, unsigned int, const void* const*, int,
                                        const int*) = nullptr;
};

// The entry points, fetched with the first context current; null while a needed one is missing, without a
// current context, or while buffer objects are switched off.
const BufferApi* BufferObjects();
// Switches the buffer objects off (or on again): the figures are then drawn from client arrays, as on a GL
// without buffers. For comparing the two.
void SetBufferObjectsEnabled(bool enabled);

// Where a core submesh's faces lie in its core model's shared index buffer.
struct FaceRange {
    std::size_t offset = 0;  // in bytes
    int indices = 0;         // three for each face
};

// A core submesh's faces in both forms (figures/LighterFaces.h).
struct SubmeshFaces {
    FaceRange full;
    FaceRange lighter;
};

struct SharedFaces {
    unsigned int buffer = 0;
    void* context = nullptr;
    int meshes = 0;  // the core meshes the buffer holds (a mesh loaded later makes it anew)
    std::unordered_map<const CalCoreSubmesh*, SubmeshFaces> ranges;
};

// The core model's shared faces, made on first need in the current context; null without buffer objects, or
// when they were made in another context that is not current.
const SharedFaces* SharedFacesOf(CalCoreModel& core);
// Forgets the core model's shared faces (deleting the buffer when its context is current). The core model's
// deleter calls it.
void ReleaseSharedFaces(const CalCoreModel& core);
// Deletes a buffer made in `context` when that context is current (else the name is only forgotten, as the
// context's end takes its buffers with it).
void DeleteBuffer(unsigned int& buffer, void* context);

} // namespace qvt::figures
