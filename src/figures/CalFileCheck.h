#pragma once
// The check of the figure kit's Cal3D files (skeletons ".xsf", meshes ".xmf", animations ".xaf") before Cal3D's
// loaders see them. Those loaders trust what they read: a missing attribute is a null pointer they dereference, a
// bone, parent, child or vertex id is an index they never compare with anything, and a count is memory they
// reserve. The check reads the file as a regular file of bounded size, nested no deeper than XML allows here
// (foundation/XmlDocument.h), and walks it in the order the loader will, refusing it unless every element the
// loader reads is there with its numbers, every count matches what follows it, and every id names a bone or vertex
// that exists. Materials are not handed to Cal3D's loader at all (MaterialFile.h). Binary Cal3D files are refused:
// the kit writes none.
//
// Files (a HEADER element with MAGIC and VERSION may come first; the body may carry the same attributes):
//   skeleton   SKELETON NUMBONES; each BONE NAME: TRANSLATION, ROTATION, LOCALTRANSLATION, LOCALROTATION,
//              PARENTID (-1 for a root), then any number of CHILDID
//   mesh       MESH NUMSUBMESH; each SUBMESH MATERIAL NUMVERTICES NUMFACES NUMLODSTEPS NUMSPRINGS NUMTEXCOORDS:
//              the VERTEX elements (NUMINFLUENCES: POS, NORM, optionally COLLAPSEID and COLLAPSECOUNT, the
//              TEXCOORD elements, the INFLUENCE elements with a bone ID, a PHYSIQUE when there are springs),
//              then the SPRING elements (VERTEXID COEF LENGTH), then the FACE elements (VERTEXID of three)
//   animation  ANIMATION NUMTRACKS DURATION; each TRACK BONEID NUMKEYFRAMES: each KEYFRAME TIME: TRANSLATION,
//              ROTATION

#include <wx/string.h>

#include <cstddef>

class CalCoreModel;

namespace qvt::figures {

// Kit files larger than this are refused unread.
constexpr std::size_t kMostKitFileBytes = std::size_t(64) << 20;

// Why Cal3D must not be given the file at path (by its extension: "xsf", "xmf" or "xaf"), for a model whose
// skeleton has boneCount bones (the ids a mesh or animation may name); empty when it may.
wxString CheckCalFile(const wxString& path, int boneCount);
// The number of bones of the model's skeleton; 0 without one.
int SkeletonBoneCount(CalCoreModel& model);

}  // namespace qvt::figures
