#pragma once
// What the uniform editor's undo steps ask of the editor when they are undone and redone: an image loaded into a
// part's material, the accessories a region of the editor's figure wears, the part the editor shows. The uniform
// editor (uniforms/) implements it; the steps (undo/UAUniform*.h) hold it, as long as the editor's history lives.

#include <wx/string.h>

#include <vector>

class UniformPart;

class UniformEditorLink {
public:
    virtual ~UniformEditorLink() = default;
    // The image folder + file as the part's colour map (shape false) or alpha map; false, with nothing changed,
    // when it does not load.
    virtual bool LoadTexture(const wxString& folder, const wxString& file, UniformPart& part, bool shape) = 0;
    // The accessories worn on that region ("Head", "Body", ...), in the order they were hung (a shako before its
    // plume).
    virtual std::vector<UniformPart*> WornOn(const wxString& region) const = 0;
    // The region wears these accessories, in this order, and no other.
    virtual void Wear(const wxString& region, const std::vector<UniformPart*>& parts) = 0;
    virtual void SetCurrentPart(UniformPart* part) = 0;
};
