#pragma once
// What the uniform, drum-set and flag editors show in the 3D view while one is open: their own figure on its own
// instance (nothing of the drill's performers changes), standing in the editors' room between two banners that
// carry the edited thing's logo, seen from the editors' viewpoint.
//
// While the preview lives the camera state from before is kept on the camera's stack, the camera is locked on the
// model view (704) and the props' face textures are on (the banners show them); the destructor gives back the
// camera and the switch as they were, and the figure's instance. Draw draws in the render pass only, so nothing
// of the preview is ever picked.

#include "setdata/Prop.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class Camera;
class GL_Window;

namespace qvt::editors {

class EditorPreview {
public:
    // Where the uniform editor looks at its figure from.
    static const VECTOR3 kUniformViewpoint;
    // The figure ("James" or "Sally") with the item it carries ("trumpet", "Saber", ...), seen from the viewpoint,
    // which is where the camera stands relative to the figure's middle (it looks at that middle).
    EditorPreview(const wxString& figure, const wxString& item, const VECTOR3& viewpoint = kUniformViewpoint);
    ~EditorPreview();
    EditorPreview(const EditorPreview&) = delete;
    EditorPreview& operator=(const EditorPreview&) = delete;

    // Another figure: the instance of the old one goes, one of the new is made with its item.
    void SetFigure(const wxString& figure, const wxString& item);
    const wxString& GetFigure() const { return m_figure; }
    int GetInstance() const { return m_instance; }
    // Makes the preview's figure and instance the current ones of the figure owner; false when it has none.
    bool MakeCurrent() const;

    // The banners show the image at path on their front and back; none when it is empty or does not load.
    void SetBanner(const wxString& path);
    // The banners show the picture (none when it is invalid).
    void SetBanner(const wxImage& picture);
    bool HasBannerImage() const;

    // The editors' viewpoint: view 704, locked, turning about the figure, from the viewpoint at its middle.
    void SetupCamera();

    // The room, the two banners and the figure 0.3 below the floor's level, in the render pass only; dress runs
    // just before the figure is drawn and undress just after (the editors colour materials for the draw).
    void Draw(unsigned int renderMode, const std::function<void()>& dress = {},
              const std::function<void()>& undress = {});

    // Draws the view anew and reads the strip of it that shows the figure: 0.8 of its height, 4/9 as wide, in
    // the middle and at the top. An invalid image when the view cannot draw.
    static wxImage CaptureStrip(GL_Window* view);
    // The strip of a view of that size (left, bottom in GL's window coordinates, width, height).
    static wxRect StripOf(const wxSize& view);

    // The field view's camera, when there is one.
    static Camera* FieldCamera();

private:
    void MakeInstance(const wxString& item);
    void ReleaseInstance();

    wxString m_figure;
    int m_instance = -1;
    VECTOR3 m_viewpoint;
    bool m_savedPropTextures;
    Prop m_banner;
};

}  // namespace qvt::editors
