#pragma once
// What one view shows: how performers are drawn, the canvas texture under the field and which overlays are on.
// The settings keep three (the 2D top view and any other view, the 3D view, the drill page).
//
// A few setters rebuild parts of the field state (through qvt::GetFieldServices), and one asks the main panel
// which view it shows (through qvt::GetProgramServices); without those the rebuilds do nothing.

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

// How performers are drawn.
enum PerformerStyle {
    PERFORMER_STYLE_FULL = 40,
    PERFORMER_STYLE_SIMPLE_3D = 41,
    PERFORMER_STYLE_2D_MARQUEE = 42
};

// What lies under the field.
enum CanvasTexture {
    CANVAS_TEXTURE_FIELD = 40,  // field or floor
    CANVAS_TEXTURE_PAPER = 41
};

namespace qvt {

// The view codes shared by the main panel and the camera.
namespace display_mode {
constexpr int kVideoRender = 99;
constexpr int kDrillPage = 700;
constexpr int k3DView = 701;
constexpr int kTopView = 702;
constexpr int kCanvasEditorTopView = 703;
constexpr int kEditorModelView = 704;
}  // namespace display_mode

}  // namespace qvt

class DisplaySettings {
public:
    DisplaySettings() = default;

    int GetPerformerStyle() const { return m_performerStyle; }
    void SetPerformerStyle(int style) { m_performerStyle = style; }

    int GetCanvasTexture() const { return m_canvasTexture; }
    // Rebuilds the skybox textures, the field and the grid, in that order.
    void SetCanvasTexture(int texture);

    bool GetCanvasTexturesEnabled() const { return m_canvasTexturesEnabled; }
    // Rebuilds the field unless the main panel shows the drill page.
    void SetCanvasTexturesEnabled(bool enabled);

    bool GetShowGrid() const { return m_showGrid; }
    // Rebuilds the grid.
    void SetShowGrid(bool show);

    bool GetShowGroups() const { return m_showGroups; }
    void SetShowGroups(bool show) { m_showGroups = show; }
    bool GetShowLabels() const { return m_showLabels; }
    void SetShowLabels(bool show) { m_showLabels = show; }
    bool GetShowForms() const { return m_showForms; }
    void SetShowForms(bool show) { m_showForms = show; }
    bool GetShowPathsFrom() const { return m_showPathsFrom; }
    void SetShowPathsFrom(bool show) { m_showPathsFrom = show; }
    bool GetShowPathsTo() const { return m_showPathsTo; }
    void SetShowPathsTo(bool show) { m_showPathsTo = show; }
    bool GetShowAllPaths() const { return m_showAllPaths; }
    void SetShowAllPaths(bool show) { m_showAllPaths = show; }
    bool GetPathColours() const { return m_pathColours; }
    void SetPathColours(bool on) { m_pathColours = on; }
    bool GetShowScenery() const { return m_showScenery; }
    void SetShowScenery(bool show) { m_showScenery = show; }
    bool GetAutoFitPerformers() const { return m_autoFitPerformers; }
    void SetAutoFitPerformers(bool on) { m_autoFitPerformers = on; }

    // The name the main frame's toggle bar uses.
    bool GetShowPathColours() const { return GetPathColours(); }

    bool operator==(const DisplaySettings& other) const;
    bool operator!=(const DisplaySettings& other) const { return !(*this == other); }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_performerStyle = PERFORMER_STYLE_2D_MARQUEE;
    int m_canvasTexture = CANVAS_TEXTURE_FIELD;
    bool m_canvasTexturesEnabled = true;
    bool m_showGrid = true;
    bool m_showGroups = true;
    bool m_showLabels = true;
    bool m_showForms = true;
    bool m_showPathsFrom = true;
    bool m_showPathsTo = true;
    bool m_showAllPaths = false;
    bool m_pathColours = true;
    bool m_showScenery = true;
    bool m_autoFitPerformers = true;
};

BOOST_CLASS_VERSION(DisplaySettings, 5)
BOOST_CLASS_TRACKING(DisplaySettings, boost::serialization::track_never)
