#pragma once
// What the uniform editor does, apart from its panel: the figure it dresses (on the preview's own instance), the
// uniform it edits, the part being edited, the accessories hung, each user edit as one step of the editor's own
// history, and the uniform's files (save, save as, reload, delete, import, export). The panel shows this state
// and forwards the user's choices; the tests drive it directly.
//
// The editor's figure instance belongs to the preview (editors/EditorPreview.h); without a preview (tests) the
// editor makes and frees an instance of its own.

#include "editors/DressedMaterials.h"
#include "figures/UniformEditorLink.h"
#include "figures/UniformPackage.h"

#include <cal3d/corematerial.h>

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CalCoreModel;
class ModelControl;
class ModelGroup;
class Uniform;
class UniformPart;

namespace qvt::edits {
class History;
}

namespace qvt::uniforms {

// The regions an accessory can be worn on, in the panel's order.
const std::vector<wxString>& AccessoryRegions();

// A part's or an item's name in the user's language, as the editor lists it: a garment's own translation where a
// word has another sense elsewhere ("Top" is also a position), else the name's; an empty name stays empty.
wxString ShownPartName(const wxString& name);

class UniformEditor : public UniformEditorLink {
public:
    // instance: the figure's instance to dress, or -1 for one of the editor's own.
    UniformEditor(ModelControl& figures, edits::History& history, const wxString& figure, int instance = -1);
    ~UniformEditor() override;
    UniformEditor(const UniformEditor&) = delete;
    UniformEditor& operator=(const UniformEditor&) = delete;

    // ---- The figure and the uniform -----------------------------------------------------------------------------
    const wxString& GetFigure() const { return m_figure; }
    ModelGroup* GetGroup() const;
    // Another figure on the instance given (-1: one of the editor's own), wearing its first loaded uniform.
    void SetFigure(const wxString& figure, int instance = -1);
    Uniform* GetUniform() const { return m_uniform; }
    // The uniform (one of the figure's, or null for its first) goes on the instance, with its own accessories.
    void ShowUniform(Uniform* uniform);
    // The figure's uniform folder ("Uniforms/<figure>" in the documents folder).
    wxString FigureFolder(bool withSeparator) const;
    // The logo of the edited uniform, as a full path (it may not exist).
    wxString LogoPath() const;
    // The uniform names the list offers: the figure's built-in uniform, then the uniform files of its folder.
    std::vector<wxString> UniformNames() const;
    // A name the user may give a new uniform: not a profile's name, nor a folder's in the figure's folder.
    bool IsNameTaken(const wxString& name) const;

    // ---- Parts --------------------------------------------------------------------------------------------------
    UniformPart* GetCurrentPart() const { return m_currentPart; }
    void SetCurrentPart(UniformPart* part) override;
    // The parts the region choice offers: every body region, then the accessories hung.
    std::vector<UniformPart*> EditableParts() const;
    // The accessories of the figure worn on that region.
    std::vector<UniformPart*> AccessoriesOf(const wxString& region) const;
    // The accessory the region's choice shows: the first of those it wears (null: none).
    UniformPart* FindAttachedAccessory(const wxString& region) const;
    const std::vector<UniformPart*>& GetAttachedAccessories() const { return m_attached; }
    void ResetPartColours();

    // ---- UniformEditorLink: what the steps replay ---------------------------------------------------------------
    bool LoadTexture(const wxString& folder, const wxString& file, UniformPart& part, bool shape) override;
    std::vector<UniformPart*> WornOn(const wxString& region) const override;
    void Wear(const wxString& region, const std::vector<UniformPart*>& parts) override;

    // ---- The user's edits, one step each on the history ---------------------------------------------------------
    // The current part's colour and colour-off flag; false when nothing changed.
    bool ChangeColour(const wxColour& colour, bool colourOff);
    // An image file as the current part's colour map or shape; false, with nothing recorded, when it did not load.
    bool LoadImage(const wxString& path, bool shape);
    // The accessory of the region (null: none) in place of the one its choice shows; another worn there (a
    // shako's plume) stays. An accessory whose region has no material of the uniform gets the part's default
    // material.
    void ChangeAccessory(const wxString& region, UniformPart* part);
    // The current part's texture and shape as the uniform of that name has them, as one step; false when there is
    // no such uniform (nothing changes).
    bool ChangeTexture(const wxString& uniformName);
    // The default texture (and shape when there is one) of the part's library; false without a default texture.
    bool LoadDefaultMaterial(UniformPart& part);

    // ---- Files --------------------------------------------------------------------------------------------------
    // Writes the edited uniform into the figure's folder under the file name (with ".uni"): its material folder
    // (logo, preview, one material per saved region with its images), then the uniform file. False with the reason
    // in `why` when a file was not written (the uniform file then stays as it was).
    bool WriteUniform(const Uniform& uniform, const wxString& fileName, const wxImage* preview, wxString& why);
    // Save: writes the uniform over its own file and loads it again; the history is then saved.
    bool Save(const wxImage* preview, wxString& why);
    // Save As (fromDefault: the figure's default uniform with white parts, as "New" starts): a new uniform of that
    // name and creator in the first free file name, loaded and shown. The name must be a plain file name.
    bool SaveAs(const wxString& name, const wxString& creator, bool fromDefault, const wxImage* preview,
                wxString& why);
    // Loads a uniform file of the figure and shows it (not added to the loaded ones); false changes nothing.
    bool ReloadUniform(const wxString& path);
    // Deletes the edited uniform's file and its material folder (only a folder strictly inside the figure's
    // folder), then shows the default uniform. False with the reason when nothing was deleted.
    bool DeleteUniform(wxString& why);
    bool ExportUniform(const wxString& target) const;
    // Unpacks a package below the documents folder; its uniform (if it has one) is then the edited one, on its
    // figure (switchFigure is asked to change the figure first).
    figures::UniformImport ImportUniform(const wxString& package, const figures::UniformImportPrompts& prompts,
                                         const std::function<void(const wxString&)>& switchFigure);

    // ---- The preview ---------------------------------------------------------------------------------------------
    // Gives every coloured part's material its part's colour for the draw; Undress puts the colours back.
    void Dress();
    void Undress();
    // The core material of a region and material id in the figure's upper or lower body.
    CalCoreMaterial* GetCoreMaterial(int regionId, int materialId) const;

private:
    void MakeInstance(int instance);
    void ReleaseOwnInstance();
    bool MakeCurrent() const;
    void HangAccessory(UniformPart& part);
    void DetachPart(UniformPart& part);
    CalCoreModel* CoreModelOf(int regionId) const;
    // The figure's first loaded uniform (its default, "Quorvant").
    Uniform* DefaultUniform() const;
    // The loaded uniform shown (after a reload that failed: the default).
    void ShowUniformOrDefault(Uniform* uniform);

    ModelControl& m_figures;
    edits::History& m_history;
    wxString m_figure;
    int m_instance = -1;
    bool m_ownInstance = false;
    Uniform* m_uniform = nullptr;
    // A uniform loaded by the editor and not among the figure's loaded ones (a reload); freed with the editor.
    std::unique_ptr<Uniform> m_held;
    UniformPart* m_currentPart = nullptr;
    std::vector<UniformPart*> m_attached;
    editors::DressedMaterials m_dressed;
};

}  // namespace qvt::uniforms
