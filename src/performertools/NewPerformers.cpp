#include "performertools/NewPerformers.h"

#include "performers/PerformerMetadataList.h"
#include "edits/SetEdits.h"
#include "field/BullPen.h"
#include "field/EquipmentConfiguration.h"
#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Groups.h"
#include "views/Camera.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qvt::performertools {

namespace {

constexpr int kFirstGuardId = 2000;

void GoToStart()
{
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
}

// The batch's working group: its members do not take its name.
std::unique_ptr<PerformerGroup> MakeSection()
{
    return std::make_unique<PerformerGroup>("section", false, false);
}

// Whether the view shows the point.
bool Shows(const Camera& camera, const VECTOR3& point)
{
    double x = 0.0, y = 0.0, depth = 0.0;
    const double scale = camera.GetContentScale();
    return camera.Project(point, x, y, depth) && x >= 0.0 && y >= 0.0 && x <= camera.GetViewportWidth() / scale &&
           y <= camera.GetViewportHeight() / scale;
}

// The section becomes a row of the bull pen, and the view centres on its last performer when it does not show it
// yet: a view that shows the new row already stays where the user left it, where it jumped to the bull pen.
void PlaceSection(PerformerGroup& section)
{
    if (section.GetNumberOfMembers() == 0)
        return;
    Gui* field = Gui::GetInstance();
    if (BullPen* pen = field->GetBullPen())
        pen->InsertGroup(&section);
    const std::shared_ptr<Performer> last = section.GetLastPerformer<Performer>();
    auto* camera = dynamic_cast<Camera*>(field->GetCamera());
    if (camera && last && !Shows(*camera, last->GetCurrentPosition().GetPosition()))
        camera->SetFocus(last->GetCurrentPosition().GetPosition());
}

// What every addition ends with: the selection's handles and its count in the information panel, set 1 count 0,
// performer selection and a redraw.
void FinishAdding(bool added)
{
    Performers().UpdateSelectionWidgets(true, true);
    Performers().ShowSelectedCount();
    GoToStart();
    ProgramServices& program = GetProgramServices();
    program.SetToolMode(TOOL_MODE_PERFORMER);
    program.RefreshDisplay();
    if (added)
        edits::MarkDrillChanged();
}

}  // namespace

// ---- The type tree ------------------------------------------------------------------------------------------

PerformerTypeTree PerformerTypeTree::Build(const std::vector<const EquipmentRecord*>& records)
{
    PerformerTypeTree tree;
    // Where each group stands: its category and its index there, by both names, so that a group of the same
    // name under another category is a group of its own and the records' order does not matter.
    std::map<std::pair<wxString, wxString>, std::pair<size_t, size_t>> groups;
    for (const EquipmentRecord* record : records) {
        if (!record)
            continue;
        const std::pair<wxString, wxString> names(record->firstRoot, record->secondRoot);
        auto known = groups.find(names);
        if (known == groups.end()) {
            size_t category = 0;
            while (category < tree.categories.size() && tree.categories[category].name != record->firstRoot)
                ++category;
            if (category == tree.categories.size())
                tree.categories.push_back({record->firstRoot, {}});
            std::vector<Group>& list = tree.categories[category].groups;
            list.push_back({record->secondRoot, {}});
            known = groups.emplace(names, std::make_pair(category, list.size() - 1)).first;
        }
        Group& group = tree.categories[known->second.first].groups[known->second.second];
        const bool repeated = std::any_of(group.types.begin(), group.types.end(),
                                          [record](const EquipmentRecord* type) { return type->name == record->name; });
        if (!repeated)
            group.types.push_back(record);
    }
    return tree;
}

// ---- Names --------------------------------------------------------------------------------------------------

wxString NewPerformers::FigureFor(int equipmentId)
{
    return equipmentId >= kFirstGuardId ? "Sally" : "James";
}

wxString NewPerformers::DisplayName(const wxString& name)
{
    const wxString translated = wxGetTranslation(name);
    if (translated != name || name.empty())
        return translated;
    wxString words;
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        const wxUniChar before = i > 0 ? name[i - 1] : wxUniChar(' ');
        const bool upper = wxIsupper(c);
        const bool digit = wxIsdigit(c);
        if (i > 0 && ((upper && !wxIsupper(before)) || (digit && !wxIsdigit(before))))
            words += ' ';
        words += i == 0 ? wxUniChar(wxToupper(c)) : c;
    }
    return words;
}

// ---- Adding -------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Performer>> NewPerformers::AddOfType(const EquipmentRecord& type, int amount)
{
    amount = std::clamp(amount, 1, kMaxAmount);
    GoToStart();
    // Counted, not looked up: after deletions a number may repeat a tag that a performer still carries.
    const int base = Performers().CreateInstrumentGroups()->GetNumberInGroup(type.name.ToStdString());
    const wxString figure = FigureFor(type.id);
    const wxString letter = PerformerListSingleton::GetSectionLetter(type.id);

    Performers().ClearSelection();
    std::unique_ptr<PerformerGroup> section = MakeSection();
    std::vector<std::shared_ptr<Performer>> added;
    for (int i = 0; i < amount; ++i) {
        // Where they stand first does not matter: the bull pen places the row.
        const float x = std::trunc(0.375f * static_cast<float>(i));
        std::shared_ptr<Performer> performer = Performers().AddPerformer(x, 0.0f, figure);
        section->AddMember(performer);
        performer->SetTag((letter + wxString::Format("%d", base + i + 1)).utf8_string());
        performer->SetInstrument(type.name);
        performer->SetDefaultEventValue(1706);
        performer->SetDefaultEventValue(1701);
        Performers().SelectPerformer(performer->GetName(), false);
        added.push_back(std::move(performer));
    }
    PlaceSection(*section);
    FinishAdding(!added.empty());
    return added;
}

int NewPerformers::AddEnsemble(const PerformerMetadataList& ensemble)
{
    GoToStart();
    int added = 0;
    // Sections by instrument, in order of the text (letter case counts: upper before lower), musicians first.
    for (const PerformerMetadataList::Sections* sections : {&ensemble.GetMusicians(), &ensemble.GetGuards()}) {
        for (const auto& [instrument, members] : *sections) {
            const wxString figure = sections == &ensemble.GetGuards() ? "Sally" : "James";
            std::unique_ptr<PerformerGroup> section = MakeSection();
            for (const PerformerMetadata& record : members) {
                std::shared_ptr<Performer> performer = Performers().AddPerformer(0.0f, 0.0f, figure);
                section->AddMember(performer);
                const wxString defaultMarker = performer->GetMarker();
                performer->ApplyMetadata(record.name, record.tag.utf8_string(), record.instrument,
                                         record.chair, record.marker);
                // A record without a marker keeps the default one; either way the marker is drawn from now on.
                performer->SetMarker(record.marker.empty() ? defaultMarker : performer->GetMarker());
                ++added;
            }
            PlaceSection(*section);
        }
    }
    FinishAdding(added > 0);
    return added;
}

}  // namespace qvt::performertools
