#pragma once
// What the drum-set editor does, apart from its panel: its own drum set (a copy of one of the Drums folder's,
// never the listed one), the drum whose picture "Load Texture" replaces, each picture change one step of the
// editor's own history (the four pictures as they were), and the drum set's packages (EquipmentEditor). The drum
// set goes on the preview's "James" carrying the chosen drum.

#include "editors/EquipmentEditor.h"
#include "edits/ValueEdits.h"
#include "figures/DrumSet.h"

#include <wx/image.h>

#include <utility>

class ModelControl;

namespace qvt::editors {

class DrumSetEditor : public EquipmentEditor {
public:
    // The figures and the instance of "James" that shows the drum set (-1: none, as in the tests); the banner is
    // given to showBanner (none: an invalid image).
    DrumSetEditor(ModelControl* figures, int instance, edits::History& history, Tell tell,
                  std::function<void(const wxImage&)> showBanner = {});
    // The drum set's materials leave the figure with it.
    ~DrumSetEditor() override;

    DrumSet& GetDrumSet() { return m_drumSet; }
    int GetDrum() const { return m_drum; }
    // The drum carried and textured from now on (its equipment item's name): one step of the history, as choosing
    // it counts as a change of the drum set; its undo carries the drum chosen before. Choosing the drum carried
    // records nothing.
    void ChooseDrum(int drumId, const wxString& item);
    // The picture becomes the chosen drum's texture: one step; false, told and nothing recorded, when it does not
    // read.
    bool LoadTexture(const wxString& path);

    static constexpr int kFirstDrum = DRUM_SNARE;

protected:
    wxString Folder() const override;
    wxString Extension() const override { return "drum"; }
    wxString TemplatePath() const override;
    Words GetWords() const override;
    wxString ItemName() const override { return m_drumSet.GetName(); }
    wxString ItemCreator() const override { return m_drumSet.GetCreator(); }
    bool ItemEditable() const override { return m_drumSet.IsEditable(); }
    wxString ItemFile() const override;
    void SetItemProfile(const wxString& name, const wxString& creator, bool editable) override;
    void SetItemFile(const wxString& path) override;
    bool LoadItem(const wxString& path) override;
    bool SaveItem(const wxString& path) override;
    void UnloadItem() override;
    wxString ItemError() const override { return m_drumSet.GetLoadError(); }
    void ShowItem() override;
    std::vector<wxString> ListedNames() const override;
    wxString DefaultProfileName() const override;
    wxString ProfileFile(const wxString& name) const override;
    void ReadProfiles() override;
    void ForgetProfile(const wxString& name, bool deleted) override;

private:
    ModelControl* m_figures;
    int m_instance;
    std::function<void(const wxImage&)> m_showBanner;
    // The drum carried and its equipment item; the preview starts with the snare.
    void Carry(const std::pair<int, wxString>& drum);

    DrumSet m_drumSet;
    int m_drum = kFirstDrum;
    wxString m_item = "snare";
    edits::ValueHistory m_values;
};

}  // namespace qvt::editors
