/*
 * Collects the wizard's choices in one record and turns them into a drill. Sections are appended
 * by hand, from a preset or from a loaded ensemble; UniformsOf lists what a figure can wear and
 * DressSections puts it on. The drill itself is not touched until Apply, which empties the
 * document, sets up the field, makes the performers section by section and then hands over the
 * production. The held ensemble is shared state: while it is there, its records decide how many
 * performers a matching section gets, so a change of sections has to take it into account.
 */
#include "wizard/NewDrillWizardSelections.h"

#include "drillfile/DrillDocument.h"
#include "edits/SetEdits.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/Uniform.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performers/PerformerMetadataList.h"
#include "performertools/NewPerformers.h"
#include "setdata/ProductionSegment.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Groups.h"
#include "timing/DrillMediaCtrl.h"
#include "wizard/EnsemblePresets.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

// Used twice by AddSectionOf: as the uniform's name, and with ".uni" behind it as the name of its
// file.
const char* const kStockUniform = "Quorvant";

// The figure's model group, loaded on first use; null for a name that is no figure.
ModelGroup* FigureOf(const wxString& modelName)
{
    return modelName.empty() ? nullptr : Gui::GetInstance()->GetModelGroup(modelName);
}

// How many performers made so far play the instrument: the tags of a section continue after them.
int PlayersOf(const wxString& instrument)
{
    // Counts over the whole performer list, not over the wizard's sections. Without groups the
    // count is 0, and the tags start at 1.
    const std::unique_ptr<Groups> groups = Performers().CreateInstrumentGroups();
    return groups ? groups->GetNumberInGroup(instrument.ToStdString()) : 0;
}

// The section's uniform is loaded onto its figure once, from its own file.
void LoadUniformOnce(ModelGroup& figure, const NewDrillWizardSection& section)
{
    // The check goes by name, so a second section in the same figure and uniform does not read the
    // file again. An empty name means that the section has no uniform.
    if (section.uniformName.empty() || figure.IsUniformLoaded(section.uniformName))
        return;
    const wxString path = wxFileName(section.uniformFolder, section.uniformFile).GetFullPath();
    // A file that gives no uniform adds nothing to the figure.
    if (std::unique_ptr<Uniform> uniform = figure.LoadUniform(path))
        figure.AddUniform(std::move(uniform));
}

// The equipment kind of that name; else, since files spell instruments as they like ("Trumpet" for the kind
// "trumpet"), the first of that name in another letter case; null when none has it.
const EquipmentTexture* KindNamed(const wxString& name)
{
    Gui* field = Gui::GetInstance();
    if (const EquipmentTexture* kind = field->GetEquipmentTextureByName(name))
        return kind;
    // Reached only when the exact spelling found nothing, so an exact match wins over an earlier
    // entry that differs in letter case.
    for (const std::unique_ptr<EquipmentTexture>& kind : field->GetEquipmentTextures())
        if (kind && kind->name.CmpNoCase(name) == 0)
            return kind.get();
    return nullptr;
}

}  // namespace

NewDrillWizardSelections::NewDrillWizardSelections() = default;
// Defined here and not in the header, which only forward-declares PerformerMetadataList: the
// unique_ptr needs the complete type to delete it.
NewDrillWizardSelections::~NewDrillWizardSelections() = default;

// ---- Sections ----------------------------------------------------------------------------------------------

NewDrillWizardSection* NewDrillWizardSelections::AddSection()
{
    // Each section is its own heap object, so a pointer given out stays valid while the list grows
    // or other sections are removed. It ends with its own section.
    m_sections.push_back(std::make_unique<NewDrillWizardSection>());
    return m_sections.back().get();
}

NewDrillWizardSection* NewDrillWizardSelections::AddSectionOf(const EquipmentTexture& kind, int count)
{
    NewDrillWizardSection* section = AddSection();
    // The section keeps only the address, so the equipment list entry has to outlive it.
    section->equipment = &kind;
    section->count = count;
    section->modelName = qvt::performertools::NewPerformers::FigureFor(kind.id);
    // Equipment, count and figure name are set by now, so a figure that fails to load costs the
    // section only its three uniform texts.
    if (ModelGroup* figure = FigureOf(section->modelName)) {
        section->uniformFolder = figure->GetUniformDirectory(false);
        section->uniformFile = wxString(kStockUniform) + ".uni";
        section->uniformName = kStockUniform;
    } else {
        wxLogError("WizardPerformerSections::AddGroup: modelGroup %s doesn't exist", section->modelName);
    }
    return section;
}

NewDrillWizardSection* NewDrillWizardSelections::AddSectionById(int equipmentId, int count)
{
    const EquipmentTexture* kind = Gui::GetInstance()->GetEquipmentTexture(equipmentId);
    return kind ? AddSectionOf(*kind, count) : nullptr;
}

NewDrillWizardSection* NewDrillWizardSelections::AddSectionByName(const wxString& name, int count)
{
    const EquipmentTexture* kind = KindNamed(name);
    return kind ? AddSectionOf(*kind, count) : nullptr;
}

void NewDrillWizardSelections::RemoveSection(int index)
{
    if (index >= 0 && index < GetSectionCount())
        m_sections.erase(m_sections.begin() + index);
}

void NewDrillWizardSelections::RemoveAllSections()
{
    m_sections.clear();
}

NewDrillWizardSection* NewDrillWizardSelections::GetSection(int index) const
{
    return index >= 0 && index < GetSectionCount() ? m_sections[static_cast<size_t>(index)].get() : nullptr;
}

void NewDrillWizardSelections::UsePreset(const EnsemblePreset* preset)
{
    RemoveAllSections();
    // A held ensemble would still be asked for records when the performers are made, even for
    // sections that did not come from it, and its numbers would override the preset's counts.
    ClearEnsemble();
    if (!preset)
        return;
    // An id that matches no equipment kind adds no section; the others keep their order.
    for (const EnsemblePreset::Section& section : preset->sections)
        AddSectionById(section.equipmentId, section.count);
}

// ---- Uniforms ----------------------------------------------------------------------------------------------

std::vector<WizardUniform> NewDrillWizardSelections::UniformsOf(const wxString& modelName)
{
    std::vector<WizardUniform> uniforms;
    ModelGroup* figure = FigureOf(modelName);
    if (!figure)
        return uniforms;
    // The profiles are read only while the figure holds no uniform, so later calls work from the
    // list already there.
    if (figure->GetUniforms().empty())
        figure->LoadUniformProfiles();
    for (const std::unique_ptr<Uniform>& profile : figure->GetUniforms()) {
        WizardUniform uniform{profile->GetName(), profile->GetFolder(), profile->GetFileName(), wxString()};
        // The picture's folder and name come from the uniform file: it is shown only from inside the
        // uniform's own folder.
        wxFileName picture(profile->GetFolder() + "/" + profile->GetDirectory(), profile->GetPreview());
        // Both paths are made absolute and their ".." parts resolved before they are compared; as
        // plain text, a path that climbs out of the folder could still begin with the folder's
        // name.
        picture.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        wxFileName folder = wxFileName::DirName(profile->GetFolder());
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        // The folder's full path ends in a separator, so a picture in "Uniforms2" does not count
        // as inside "Uniforms". A picture that fails the test leaves previewPath empty, but the
        // uniform is still listed.
        if (!profile->GetPreview().empty() && picture.GetFullPath().StartsWith(folder.GetFullPath()))
            uniform.previewPath = picture.GetFullPath();
        uniforms.push_back(uniform);
    }
    return uniforms;
}

std::vector<int> NewDrillWizardSelections::DressSections(int index, const WizardUniform& uniform, bool allOfFigure)
{
    std::vector<int> dressed;
    const NewDrillWizardSection* chosen = GetSection(index);
    if (!chosen)
        return dressed;
    const wxString figure = chosen->modelName;
    for (int i = 0; i < GetSectionCount(); ++i) {
        NewDrillWizardSection& section = *m_sections[static_cast<size_t>(i)];
        // The chosen section is dressed whatever the flag says; another one needs both the flag
        // and the same figure. With figures James, Sally, James, index 0 and allOfFigure, the
        // result is 0 and 2; without the flag it is 0 alone.
        if (i != index && (!allOfFigure || section.modelName != figure))
            continue;
        section.uniformName = uniform.name;
        section.uniformFolder = uniform.folder;
        section.uniformFile = uniform.file;
        dressed.push_back(i);
    }
    return dressed;
}

// ---- Ensemble file -----------------------------------------------------------------------------------------

const PerformerMetadataList* NewDrillWizardSelections::LoadEnsemble(const DrillDocument& document)
{
    // The document's answer moves into the record, which owns it. The pointer returned is valid
    // until the ensemble is next replaced or cleared.
    SetEnsemble(document.AskForEnsemble());
    return m_ensemble.get();
}

void NewDrillWizardSelections::SetEnsemble(std::unique_ptr<PerformerMetadataList> ensemble)
{
    m_ensemble = std::move(ensemble);
}

void NewDrillWizardSelections::ClearEnsemble()
{
    m_ensemble.reset();
}

void NewDrillWizardSelections::UseEnsembleSections()
{
    // The sections go first, so without a held ensemble the list ends up empty.
    RemoveAllSections();
    if (!m_ensemble)
        return;
    for (const PerformerMetadataList::Sections* sections : {&m_ensemble->GetMusicians(), &m_ensemble->GetGuards()})
        for (const auto& [instrument, members] : *sections)
            if (NewDrillWizardSection* section = AddSectionByName(instrument, static_cast<int>(members.size())))
                section->ensembleInstrument = instrument;
}

// ---- Field -------------------------------------------------------------------------------------------------

void NewDrillWizardSelections::SetGridDivisions(int width, int depth)
{
    m_gridDivisionsX = width;
    m_gridDivisionsY = depth;
}

// ---- The new drill -----------------------------------------------------------------------------------------

void NewDrillWizardSelections::Apply(DrillDocument& document, wxWindow* parent)
{
    wxBusyCursor busy;
    // This has to come first: it empties the document that the steps below fill.
    document.NewDrill();
    prv_ApplyField(parent);
    prv_CreatePerformers();

    // Runs before the music is loaded and before the production is handed over, so that the player
    // and the drill both get the kept path and not the one the user picked.
    prv_KeepMusic();
    const ProductionSegment* first = m_production.GetSegment(0);
    if (first && !first->GetMusicPath().empty())
        DrillMediaCtrl::GetInstance()->Load(first->GetMusicPath());
    // Segment 0 is the source of the writer, so the loop starts at 1; with no first segment it
    // does not run.
    for (int i = 1; first && i < m_production.GetNumberOfSegments(); ++i)
        m_production.GetSegment(i)->SetWriter(first->GetWriter());
    // Music paths and writers are settled above, so the document receives them in their final
    // form.
    document.GetProduction() = m_production;
    // The new show is the user's work until it is saved: closing, a new drill or an open asks first.
    qvt::edits::MarkDrillChanged();
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    qvt::GetProgramServices().RefreshDisplay();
}

void NewDrillWizardSelections::prv_KeepMusic()
{
    // The new drill has no folder yet: music from anywhere but the Music folder is kept by its copy there, as File >
    // Load Music keeps it, or the drill's reader would refuse the name once the drill is saved and opened again.
    for (int i = 0; i < m_production.GetNumberOfSegments(); ++i) {
        ProductionSegment* segment = m_production.GetSegment(i);
        // A production without music keeps its empty path.
        if (segment && !segment->GetMusicPath().empty())
            segment->SetMusicPath(DrillMediaCtrl::MusicPathToKeep(segment->GetMusicPath(), wxString()));
    }
}

void NewDrillWizardSelections::prv_ApplyField(wxWindow* parent) const
{
    Gui* field = Gui::GetInstance();
    if (m_useCanvasFile) {
        // The canvas file is the whole field: nothing else of the page's choices applies.
        field->LoadField(m_canvasFile, parent);
        return;
    }
    // The type is set whichever branch follows; its code then decides whether the size and grid
    // collected by the page are used at all.
    field->SetFieldType(m_fieldType, true);
    // A football field keeps its own size and grid.
    if (m_fieldType > FIELD_HIGH_SCHOOL) {
        // In the size, the distances and the divisions alike, x belongs to the width and y to the
        // depth.
        field->SetFieldSize(m_fieldSize.x, m_fieldSize.y);
        field->SetGridDistanceBetweenMajorLines(m_gridMajorDistance.x, GRID_AXIS_WIDTH);
        field->SetGridDistanceBetweenMajorLines(m_gridMajorDistance.y, GRID_AXIS_DEPTH);
        field->SerGridDivisionsBetweenMajorLines(m_gridDivisionsX, GRID_AXIS_WIDTH);
        field->SerGridDivisionsBetweenMajorLines(m_gridDivisionsY, GRID_AXIS_DEPTH);
    }
    // The texture is switched on only after its file has loaded; a failed load leaves that setting
    // as it was.
    if (m_useFlooring && field->LoadFloorTexture(m_flooringFile))
        field->SetUsingTexture(true);
    // A colour that was never set is not OK, and the field then keeps its own.
    if (m_canvasColour.IsOk())
        field->SetColour(COLOUR_CANVAS, m_canvasColour);
}

void NewDrillWizardSelections::prv_CreatePerformers() const
{
    Gui* field = Gui::GetInstance();
    for (const std::unique_ptr<NewDrillWizardSection>& sectionPtr : m_sections) {
        const NewDrillWizardSection& section = *sectionPtr;
        // A section that was added but never given an equipment kind makes no performers.
        if (!section.equipment)
            continue;
        const wxString instrument = section.equipment->name;
        PerformerGroup group("section", false, false);
        // Taken before this section adds anyone, or its own performers would be counted too. After
        // a trumpet section of 8, the next trumpet section gets base 8 and its tags run on from 9.
        const int base = PlayersOf(instrument);
        // A figure that cannot be loaded still gets its performers: they show as markers.
        ModelGroup* figure = FigureOf(section.modelName);
        if (figure)
            LoadUniformOnce(*figure, section);

        // A section not made from the file looks under its kind's own name, so it too takes
        // records when the held ensemble has that instrument.
        const wxString fileInstrument = section.ensembleInstrument.empty() ? instrument : section.ensembleInstrument;
        const PerformerMetadataList::Section* members =
            m_ensemble ? m_ensemble->GetSection(fileInstrument) : nullptr;
        // Records outrank the section's count: with a count of 10 and 12 records, 12 performers
        // are made. This also keeps the index j within the records.
        const int count = members ? static_cast<int>(members->size()) : section.count;
        wxLogDebug("NDWS::prv_CreatePerformers: perfGroup equipment=%s, size=%d", instrument, count);
        const wxString letter = PerformerListSingleton::GetSectionLetter(section.equipment->id);
        for (int j = 0; j < count; ++j) {
            std::shared_ptr<Performer> performer = Performers().AddPerformer(0.0f, 0.0f, section.modelName);
            group.AddMember(performer);
            performer->SetModel(section.modelName);
            // The figure wears the uniform per instance, so the performer's instance index is
            // needed here; the performer is told the name separately below, even when there is no
            // figure.
            if (figure && !section.uniformName.empty())
                figure->SetUniformByName(performer->GetInstanceIndex(), section.uniformName);
            performer->SetBaseUniform(section.uniformName);
            if (members) {
                const PerformerMetadata& record = (*members)[static_cast<size_t>(j)];
                // Name, tag, instrument, chair and marker come from the record. The generated tag
                // and the defaults below are for performers without one, hence the continue.
                performer->ApplyMetadata(record.name, record.tag.utf8_string(), record.instrument,
                                         record.chair, record.marker);
                continue;
            }
            performer->SetInstrument(instrument);
            field->SetCurrentModelEquipment(section.modelName, performer->GetInstanceIndex(), section.equipment->id);
            // j counts from 0, so the first number is base + 1: base 8 and j 0 give the section
            // letter followed by 9.
            performer->SetTag((letter + wxString::Format("%d", base + j + 1)).utf8_string());
            performer->SetDefaultEventValue(1706);
            performer->SetDefaultEventValue(1701);
        }
        // A section that made nobody gets no row in the bull pen.
        if (BullPen* pen = field->GetBullPen(); pen && group.GetNumberOfMembers() > 0)
            pen->InsertGroup(&group);
    }
}
