#pragma once
// One animation of an animation list: the lower-body actions ("LowerBody/lowerAnimations.xml", root "REGION")
// or an equipment item's animations (root "EQUIPMENT").
//
// List file (XML, UTF-8): a root element whose "ANIMATION" children are the entries in order, each with the
// attribute "NAME" and the child elements "ANIMATION_FILENAME" (the file, relative to the list's animation
// folder), "REPEAT" ("true" loops it as a cycle; anything else plays it once) and "FADEIN" (seconds, a decimal
// number; 0.5 when absent or not a number). Other elements are ignored. Each animation is added to its core model
// under its file name.

#include <wx/string.h>

#include <memory>
#include <vector>

struct AnimationEntry {
    wxString name;
    wxString fileName;
    bool repeat = false;
    int animationId = -1;
    float fadeIn = 0.5f;

    explicit AnimationEntry(const wxString& entryName = wxString()) : name(entryName) {}

    float GetFadeIn() const { return fadeIn; }
    bool IsRepeat() const { return repeat; }
};

using AnimationList = std::shared_ptr<std::vector<AnimationEntry>>;

// The entries of the list file, or null when it does not load or its root is not `rootName`.
AnimationList LoadAnimationXML(const wxString& path, const wxString& rootName);
