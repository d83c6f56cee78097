#pragma once
// One face image of a Prop: the image file's path, the image, the part of the GL texture the image covers, whether
// the face shows it, and the face's GL texture.
//
// The GL texture is shared: copies of a face (copies of a prop, the undo stack's copies) use the same texture, and
// it is deleted when the last face that uses it lets go (when a GL context is current; otherwise the context's
// own end frees it).
//
// Archive (class version 0): path (text), scale (VECTOR2), enabled (bool), then an int written as 0 and ignored.
// JSON: {"path": text (only when not empty), "enabled": true (only when enabled)}.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

// A GL texture name, deleted when the object goes.
class PropGLTexture {
public:
    // Creates a texture name (needs a current GL context).
    PropGLTexture();
    ~PropGLTexture();
    PropGLTexture(const PropGLTexture&) = delete;
    PropGLTexture& operator=(const PropGLTexture&) = delete;

    unsigned int GetName() const { return m_name; }

private:
    unsigned int m_name = 0;
};

class PropTexture {
public:
    PropTexture() = default;

    // Empties path and image, scale (1, 1), not enabled, and lets go of the GL texture.
    void Reset();
    // With the global prop-texture switch on and the face enabled: saves the GL colour, enable flags and texture
    // state, draws in white with this face's texture. Unbind restores what Bind saved.
    void Bind() const;
    void Unbind() const;

    // The GL texture name; 0 while the face has none.
    unsigned int GetTextureName() const { return texture ? texture->GetName() : 0; }
    // Whether the face would draw its image but its texture is still to be made (no GL context was current).
    bool NeedsTexture() const { return image.IsOk() && !texture; }

    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& object);

    wxString path;
    wxImage image;
    VECTOR2 scale{1.0f, 1.0f};
    bool enabled = false;
    std::shared_ptr<PropGLTexture> texture;

private:
    bool ShowsTexture() const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(PropTexture, 0)
