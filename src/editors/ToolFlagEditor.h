#pragma once
// The flag editor (tool 851, "Flag Editor"): "Sally" spinning the edited flag between two banners carrying its
// banner, in the editors' model view, and the panel that edits it. The panel keeps its own history
// (ToolPanelEditor), which the frame's Undo and Redo act on while it is open; what it does lives in the windowless
// FlagEditor.
//
// Section "General" (EquipmentPanel); "Edit Flag": the shape, the cloth's picture loaded or removed, its vertical
// and horizontal scale (slider and spin control, 100 for 1.0), the colour overlay and colour, the opacity; "Edit
// Pole": the pole's colour.

#include "editors/EquipmentPanel.h"
#include "editors/ModelEditorTool.h"

#include <vector>

class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

namespace qvt::editors {
class FlagEditor;
}

class ToolFEPanel : public EquipmentPanel {
public:
    enum : int {
        kShape = 32201, kLoadTexture, kRemoveTexture, kScaleVerticalSlider, kScaleVertical, kScaleHorizontalSlider,
        kScaleHorizontal, kOverlay, kColour, kOpacity, kPoleColour
    };

    explicit ToolFEPanel(wxWindow* parent);
    ~ToolFEPanel() override;

    void DrawPreview(unsigned int renderMode) override;

    qvt::editors::FlagEditor& GetEditor() { return *m_editor; }
    wxChoice* GetShapeChoice() const { return m_shape; }
    mySkinSliderHorz* GetScaleSlider(bool horizontal) const { return horizontal ? m_scaleXSlider : m_scaleYSlider; }
    mySpinCtrl* GetScaleSpin(bool horizontal) const { return horizontal ? m_scaleX : m_scaleY; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    wxColourPickerCtrl* GetPoleColourPicker() const { return m_poleColour; }

protected:
    qvt::editors::EquipmentEditor& Editor() override;
    void RefreshLook() override;
    void EnableLook(bool look) override;

private:
    void BuildEditFlag();
    void BuildEditPole();
    // A scale from its slider (fromSlider) or spin control; the partner control follows without an event.
    void ChangeScale(bool horizontal, bool fromSlider, int value);

    void OnChoiceShape(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnButtonRemoveTexture(wxCommandEvent& event);
    void OnCheckColourOverlay(wxCommandEvent& event);
    void OnColourPickerFlag(wxColourPickerEvent& event);
    void OnSliderOpacity(wxCommandEvent& event);
    void OnColourPickerPole(wxColourPickerEvent& event);

    std::unique_ptr<qvt::editors::FlagEditor> m_editor;
    std::vector<wxString> m_shapeFiles;
    std::vector<wxImage> m_shapePictures;
    wxChoice* m_shape = nullptr;
    std::vector<wxWindow*> m_lookControls;
    mySkinSliderHorz* m_scaleYSlider = nullptr;
    mySpinCtrl* m_scaleY = nullptr;
    mySkinSliderHorz* m_scaleXSlider = nullptr;
    mySpinCtrl* m_scaleX = nullptr;
    mySkinCheckBox* m_overlay = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    mySkinSliderHorz* m_opacity = nullptr;
    wxColourPickerCtrl* m_poleColour = nullptr;
};

class ToolFlagEditor : public ModelEditorTool {
public:
    ToolPanel* CreatePanel(wxWindow* parent) override;
};
