#pragma once
// What the new-drill wizard collects, page by page, and the drill it builds from it once it finishes (Apply). The
// record runs without a window, so that a drill can be built from it without the dialog.
//
// The pages fill it: the show information and productions pages the production (GetProduction), the ensemble
// page the sections (by hand, from a preset or from an ensemble file), the wardrobe page each section's uniform,
// the canvas page the field. Apply empties the drill, sets up the field, makes every section's performers, each
// section a row of the bull pen behind the field, keeps each production's music where a drill reads it (a copy in
// the Music folder), loads the first production's music, gives every production the first one's writer and hands
// the production to the drill. Cancelling the wizard applies nothing.

#include "foundation/Vector.h"
#include "setdata/ProductionInfo.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class DrillDocument;
class EquipmentTexture;
class PerformerMetadataList;
struct EnsemblePreset;
class wxWindow;

// One section of the ensemble: count performers of one equipment kind, in one figure and one uniform.
struct NewDrillWizardSection {
    const EquipmentTexture* equipment = nullptr;  // an entry of the field state's equipment list
    int count = 0;
    wxString uniformName;
    wxString uniformFolder;
    wxString uniformFile;
    wxString modelName;
    // The instrument as the loaded ensemble file spells it, whose records the section's performers take; empty for a
    // section not made from the file.
    wxString ensembleInstrument;
};

// A uniform the wardrobe offers: one profile of a figure's uniform folder.
struct WizardUniform {
    wxString name;
    wxString folder;  // of the uniform file
    wxString file;    // its name, with extension
    // The uniform's preview picture; empty when its profile names none or one outside the uniform's folder.
    wxString previewPath;
};

class NewDrillWizardSelections {
public:
    NewDrillWizardSelections();
    ~NewDrillWizardSelections();
    NewDrillWizardSelections(const NewDrillWizardSelections&) = delete;
    NewDrillWizardSelections& operator=(const NewDrillWizardSelections&) = delete;

    ProductionInfo& GetProduction() { return m_production; }
    const ProductionInfo& GetProduction() const { return m_production; }

    // ---- Sections ------------------------------------------------------------------------------------------
    // Appends an empty section (no equipment, count 0, texts empty) for the caller to fill.
    NewDrillWizardSection* AddSection();
    // Appends a section of that kind and count, carried by the kind's figure ("Sally" for guard equipment, from
    // 2000, "James" for the rest) in the figure's stock uniform "Quorvant". A figure that cannot be loaded leaves
    // the uniform empty: the section stays, so that the page's rows and the sections keep one order.
    NewDrillWizardSection* AddSectionOf(const EquipmentTexture& kind, int count);
    // By id or by name in the field state's equipment list (a name in another letter case when none is spelled
    // alike); null (nothing added) when no kind matches.
    NewDrillWizardSection* AddSectionById(int equipmentId, int count);
    NewDrillWizardSection* AddSectionByName(const wxString& name, int count);
    // Nothing for an index outside the list; later sections move up one place.
    void RemoveSection(int index);
    void RemoveAllSections();
    // Null for an index outside the list.
    NewDrillWizardSection* GetSection(int index) const;
    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }

    // The preset's sections in place of every section and of a loaded ensemble; null: no sections at all.
    void UsePreset(const EnsemblePreset* preset);

    // The uniforms of the figure, in the order of its profiles; none for a name that is no figure.
    static std::vector<WizardUniform> UniformsOf(const wxString& modelName);
    // Dresses the section in the uniform, and with allOfFigure every section of the same figure; the indexes of
    // the sections dressed, none for an index outside the list.
    std::vector<int> DressSections(int index, const WizardUniform& uniform, bool allOfFigure);

    // ---- Ensemble file -------------------------------------------------------------------------------------
    // Asks the document for an ensemble file and keeps what it read in place of the one held, also when nothing
    // was read (cancelled or unreadable): the list held afterwards, null when none.
    const PerformerMetadataList* LoadEnsemble(const DrillDocument& document);
    // Keeps the list in place of the one held (null: none).
    void SetEnsemble(std::unique_ptr<PerformerMetadataList> ensemble);
    bool HasEnsemble() const { return m_ensemble != nullptr; }
    void ClearEnsemble();
    // One section per instrument of the held ensemble in place of every section: the musicians' instruments in
    // order of their text, then the guard's; an instrument that names no equipment kind, in any letter case, is
    // left out.
    void UseEnsembleSections();

    // ---- Field ---------------------------------------------------------------------------------------------
    void SetUseCanvasFile(bool use) { m_useCanvasFile = use; }
    void SetCanvasFile(const wxString& path) { m_canvasFile = path; }
    void SetUseFlooring(bool use) { m_useFlooring = use; }
    void SetFlooringFile(const wxString& path) { m_flooringFile = path; }
    void SetCanvasColour(const wxColour& colour) { m_canvasColour = colour; }
    void SetFieldType(int code) { m_fieldType = code; }
    void SetFieldSize(const VECTOR2& feet) { m_fieldSize = feet; }
    void SetGridDistance(const VECTOR2& feet) { m_gridMajorDistance = feet; }
    void SetGridDivisions(int width, int depth);

    bool GetUseCanvasFile() const { return m_useCanvasFile; }
    const wxString& GetCanvasFile() const { return m_canvasFile; }
    bool GetUseFlooring() const { return m_useFlooring; }
    const wxString& GetFlooringFile() const { return m_flooringFile; }
    const wxColour& GetCanvasColour() const { return m_canvasColour; }
    int GetFieldType() const { return m_fieldType; }
    VECTOR2 GetFieldSize() const { return m_fieldSize; }
    VECTOR2 GetGridDistance() const { return m_gridMajorDistance; }
    int GetGridDivisionsX() const { return m_gridDivisionsX; }
    int GetGridDivisionsY() const { return m_gridDivisionsY; }

    // ---- The new drill -------------------------------------------------------------------------------------
    // Builds the drill into the document (see above). parent: the window of a canvas file's messages.
    void Apply(DrillDocument& document, wxWindow* parent = nullptr);

private:
    void prv_KeepMusic();
    void prv_ApplyField(wxWindow* parent) const;
    void prv_CreatePerformers() const;

    ProductionInfo m_production;
    std::vector<std::unique_ptr<NewDrillWizardSection>> m_sections;
    std::unique_ptr<PerformerMetadataList> m_ensemble;
    bool m_useCanvasFile = false;
    bool m_useFlooring = false;
    wxString m_canvasFile;
    wxString m_flooringFile;
    wxColour m_canvasColour;
    int m_fieldType = 417;
    VECTOR2 m_fieldSize{0.0f, 0.0f};
    VECTOR2 m_gridMajorDistance{0.0f, 0.0f};
    // The standard grid until the canvas page writes its own.
    int m_gridDivisionsX = 4;
    int m_gridDivisionsY = 4;
};
