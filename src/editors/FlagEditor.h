#pragma once
// What the flag editor does, apart from its panel: its own flag (a copy of one of the Flags folder's, never the
// listed one), every change of its look (cloth picture, shape, scale, colour and overlay, opacity, pole colour) one
// step of the editor's own history that keeps the whole look as it was, a slider's or spin control's burst of
// changes one step (SliderBursts), the flag's packages (EquipmentEditor), and the colours the preview draws the
// cloth and pole in. The flag goes on the preview's "Sally".

#include "editors/DressedMaterials.h"
#include "editors/EquipmentEditor.h"
#include "editors/SliderBursts.h"
#include "figures/Flag.h"

#include <cal3d/corematerial.h>

#include <wx/colour.h>
#include <wx/image.h>

#include <vector>

class ModelControl;

namespace qvt::editors {

// The scale slider's and spin control's value of a scale (100 is 1.0, truncated), and the scale of a value.
int ScaleControlValue(float scale);
float ScaleOfControl(int value);

// The shape pictures of the resource folder ("bitmaps/Equipment/FlagShapes"), every plain file, by name.
std::vector<wxString> FlagShapeFiles();
// The pictures of those files as a flag reads a shape (one that does not read: an invalid image).
std::vector<wxImage> ReadFlagShapes(const std::vector<wxString>& files);
// The index of the picture that the flag's shape is, pixel for pixel; -1 when it is none of them (a cut of the
// flag's own, as the default flag's swallowtail).
int FlagShapeIndex(const wxImage& shape, const std::vector<wxImage>& pictures);

class FlagEditor : public EquipmentEditor {
public:
    enum class Axis { Horizontal, Vertical };

    // The figures and the instance of "Sally" that shows the flag (-1: none, as in the tests); the banner is given
    // to showBanner (none: an invalid image); now is the clock of the slider bursts.
    FlagEditor(ModelControl* figures, int instance, edits::History& history, Tell tell,
               std::function<void(const wxImage&)> showBanner = {},
               std::function<SliderBursts::Clock::time_point()> now = &SliderBursts::Clock::now);
    // The flag's materials leave the figure with it.
    ~FlagEditor() override;

    Flag& GetFlag() { return m_flag; }
    // The clock of the slider bursts from now on.
    void SetBurstClock(std::function<SliderBursts::Clock::time_point()> now) { m_bursts.SetClock(std::move(now)); }

    // ---- Changes of the look, one step each (a burst of a control's changes one step) ----------------------------
    // An image file as the shape, or as the cloth picture (the scale back to 1.0); false, told and nothing
    // recorded, when it does not read.
    bool LoadShape(const wxString& path);
    bool LoadTexture(const wxString& path);
    // The cloth painted white, the scale back to 1.0.
    void RemoveTexture();
    // The scale of an axis from a control's value (0 is kept as 1.0); control is the slider or spin control.
    void SetScale(Axis axis, int value, const void* control);
    void SetOpacity(int value, const void* control);
    void SetColourOverlay(bool overlay);
    // The flag's colour, which switches the colour overlay on.
    void SetColour(const wxColour& colour);
    void SetPoleColour(const wxColour& colour);

    // ---- The preview -------------------------------------------------------------------------------------------------
    // The cloth in the flag's colour (overlay on) or white, with its opacity, and the pole in its colour, for one
    // draw; Undress puts the materials' colours back.
    void Dress();
    void Undress();

protected:
    wxString Folder() const override;
    wxString Extension() const override { return "flag"; }
    wxString TemplatePath() const override;
    Words GetWords() const override;
    wxString ItemName() const override { return m_flag.GetName(); }
    wxString ItemCreator() const override { return m_flag.GetCreator(); }
    bool ItemEditable() const override { return m_flag.IsEditable(); }
    wxString ItemFile() const override;
    void SetItemProfile(const wxString& name, const wxString& creator, bool editable) override;
    void SetItemFile(const wxString& path) override;
    bool LoadItem(const wxString& path) override;
    bool SaveItem(const wxString& path) override;
    void UnloadItem() override;
    wxString ItemError() const override { return m_flag.GetLoadError(); }
    void ShowItem() override;
    std::vector<wxString> ListedNames() const override;
    wxString DefaultProfileName() const override;
    wxString ProfileFile(const wxString& name) const override;
    void ReadProfiles() override;
    void ForgetProfile(const wxString& name, bool deleted) override;

private:
    // One step of the whole look as it is now, before a change.
    void Record(const std::string& label);
    void Stage(edits::EditCommit& commit);
    // The picture at path read by load: one step, or none (told) when it does not read.
    bool LoadPicture(const std::string& label, const wxString& path, bool (Flag::*load)(const wxString&));

    ModelControl* m_figures;
    int m_instance;
    std::function<void(const wxImage&)> m_showBanner;
    Flag m_flag;
    SliderBursts m_bursts;
    DressedMaterials m_dressed;
};

}  // namespace qvt::editors
