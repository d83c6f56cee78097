#pragma once
// What the uniform editor's undo steps ask of the editor when they are undone and redone: an image loaded into a
// part's material, an accessory hung on or taken off the editor's figure, the part the editor shows. The uniform
// editor (uniforms/) implements it; the steps (undo/UAUniform*.h) hold it, as long as the editor's history lives.

#include <wx/string.h>

class UniformPart;

class UniformEditorLink {
public:
    virtual ~UniformEditorLink() = default;
    // The image folder + file as the part's colour map (shape false) or alpha map; false, with nothing changed,
    // when it does not load.
    virtual bool LoadTexture(const wxString& folder, const wxString& file, UniformPart& part, bool shape) = 0;
    virtual void AttachAccessory(UniformPart* part) = 0;
    // Takes off the accessory worn on that region ("Head", "Body", ...), if any.
    virtual void DetachAccessory(const wxString& region) = 0;
    virtual void SetCurrentPart(UniformPart* part) = 0;
};
