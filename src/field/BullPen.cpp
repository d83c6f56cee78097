/*
 * Keeps rows of line forms for waiting performers, and holds their places, names and measured
 * extents in step. Inserting a group appends a row, drops empty rows, lays out the rest and
 * renumbers them, in that order. The JSON and archive readers rebuild the rows as stored and
 * measure them where they stand, without a layout. Archiving goes through a small wrapper that
 * writes the rows by value.
 */
#include "field/BullPen.h"

#include "field/Gui.h"
#include "forms/FormLine.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/tracking.hpp>
#include <wx/log.h>

namespace {

// The rows as the library writes a vector: a class record (version 0, never tracked), the count, the element
// version, then each row's line object.
struct BullPenRows {
    BullPen::Lines* lines = nullptr;
    unsigned int bullPenVersion = 1;

    // Each row is dereferenced and written as an object, so the rows must hold no null pointer
    // here. The sequence of count, element version and rows has to match load.
    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        const boost::serialization::collection_size_type count(lines->size());
        ar << count;
        const boost::serialization::item_version_type itemVersion(1);
        ar << itemVersion;
        for (const std::shared_ptr<FormLine>& line : *lines)
            ar << static_cast<const FormLine&>(*line);
    }

    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        boost::serialization::collection_size_type count;
        ar >> count;
        boost::serialization::item_version_type itemVersion(0);
        // Archives of library version 3 or older hold no element version; reading one there would
        // eat into the first row's data.
        if (ar.get_library_version() > boost::archive::library_version_type(3))
            ar >> itemVersion;
        lines->clear();
        for (std::size_t i = 0; i < count; ++i) {
            // The row is read straight into its final heap object. Moving the shared pointer into
            // the vector leaves that object's address unchanged, which the library's address
            // tracking relies on.
            auto line = std::make_shared<FormLine>();
            ar >> *line;
            lines->push_back(std::move(line));
        }
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

} // namespace

// The wrapper is a local object on the stack, so with tracking by address a later one could be
// taken for one already written.
BOOST_CLASS_VERSION(BullPenRows, 0)
BOOST_CLASS_TRACKING(BullPenRows, boost::serialization::track_never)

BullPen::BullPen() = default;

BullPen::~BullPen() = default;

// A null line is ignored. The row is only appended: layout, names and extents stay as they were.
void BullPen::AddForm(std::shared_ptr<FormLine> line)
{
    if (line)
        m_lines.push_back(std::move(line));
}

// The name and both end points given to the new line are provisional; the layout and the renaming
// at the end replace them.
void BullPen::InsertGroup(Group* group)
{
    wxLogStatus("BullPen::InsertGroup");
    auto line = std::make_shared<FormLine>();
    line->SetName("BullPen 0 Set 1 Subset 0");
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(1.0f, 0.0f), 1);
    line->SetComplete(true);
    line->Deselect();
    line->SetInterval(2.0f);
    line->SetLabelSide(false);
    line->InsertGroup(group);
    line->SetLabelDirections(false);
    m_lines.push_back(std::move(line));
    // Removal comes first: it also drops null entries, which the layout dereferences untested, and
    // it closes gaps. With rows 0, 1 and 2 and row 1 empty, the old row 2 is placed and named as
    // row 1.
    prv_RemoveEmptyForms();
    prv_LayoutForms();
    prv_RenameForms();
}

void BullPen::prv_LayoutForms()
{
    const VECTOR2 half = Gui::HasInstance() ? Gui::GetInstance()->GetHalfSize() : VECTOR2(0.0f, 0.0f);
    for (size_t row = 0; row < m_lines.size(); ++row) {
        FormLine& line = *m_lines[row];
        // With a half depth of 8, row 0 lies at 8.75 and row 2 at 10.25.
        const float y = half.y + 0.75f + static_cast<float>(row) * 0.75f;
        line.SetPoint(VECTOR2(-half.x, y), 0);
        line.SetPoint(VECTOR2(1.0f - half.x, y), 1);
        line.SetNumberOfDotsAndInterval(line.GetNumberOfDots(), 3.0f);
    }
    // Measuring waits until points, dot count and interval are set, because it reads the row ends
    // as they stand at that moment.
    prv_MeasureRows();
    prv_CopyToLaterSets();
}

void BullPen::prv_MeasureRows()
{
    m_extents.Reset();
    for (const std::shared_ptr<FormLine>& line : m_lines) {
        for (int end = 0; end < 2; ++end) {
            const VECTOR2 point = line->GetPoint(end);
            m_extents.AddPoint(VECTOR3(point.x, point.y, 0.0f));
        }
    }
}

// Set 1, subset 0 is the source, so the loop starts at set 2 and a drill with one set copies
// nothing. The unique pointer frees the group each line creates for this walk; a null group skips
// the line.
void BullPen::prv_CopyToLaterSets() const
{
    const int sets = DrillSetListSingleton::GetInstance()->GetNumberOfSets();
    for (int set = 2; set <= sets; ++set) {
        for (const std::shared_ptr<FormLine>& line : m_lines) {
            std::unique_ptr<PerformerGroup> group(line->CreatePerformerGroup());
            for (int i = 0; group && i < group->GetNumberOfMembers(); ++i)
                if (auto performer = group->GetPerformerAt<Performer>(i))
                    performer->RevertSubset(1, 0, set, 0);
        }
    }
}

// Visits all rows, so each row bearing the name is handled. A row emptied here stays in place
// until prv_RemoveEmptyForms runs.
void BullPen::RemovePerformerFromForm(const std::string& formName, const std::string& performerName)
{
    bool found = false;
    for (const std::shared_ptr<FormLine>& line : m_lines) {
        if (line && line->GetName() == formName) {
            line->RemovePerformerByName(performerName);
            found = true;
        }
    }
    if (found)
        return;
    const DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink();
    if (!performers)
        return;
    if (auto performer = performers->FindPerformer(performerName))
        performer->RemoveGroupName(formName);
}

void BullPen::prv_RemoveEmptyForms()
{
    // Going backwards, an erase shifts only rows already checked. The test happens before the
    // decrement, so the body sees size - 1 down to 0 and an empty vector is skipped.
    for (size_t i = m_lines.size(); i-- > 0;)
        if (!m_lines[i] || m_lines[i]->GetNumberOfPerformers() == 0)
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

// Names follow position, so a row's name changes when a row before it goes.
// RemovePerformerFromForm looks rows up by these names.
void BullPen::prv_RenameForms()
{
    for (size_t row = 0; row < m_lines.size(); ++row)
        if (m_lines[row])
            m_lines[row]->SetName("BullPen " + std::to_string(row) + " Set 1 Subset 0");
}

void BullPen::EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const
{
    // A parent that is already an object keeps its other members; any other value is replaced by
    // an empty object.
    if (!parent.IsObject())
        parent.SetObject();
    rapidjson::Value forms(rapidjson::kArrayType);
    for (const std::shared_ptr<FormLine>& line : m_lines) {
        if (!line)
            continue;
        rapidjson::Value object(rapidjson::kObjectType);
        line->EmitJsonRapid(object, allocator);
        forms.PushBack(object, allocator);
    }
    parent.AddMember("forms", forms, allocator);
}

void BullPen::ImportJsonRapid(const rapidjson::Value& value)
{
    // The old rows go before the input is checked, so a value without a "forms" array leaves the
    // bull pen empty.
    m_lines.clear();
    if (!value.IsObject())
        return;
    auto forms = value.FindMember("forms");
    if (forms == value.MemberEnd() || !forms->value.IsArray())
        return;
    for (const rapidjson::Value& element : forms->value.GetArray()) {
        if (!element.IsObject())
            continue;
        // Every row is a line, whatever type the element records.
        auto line = std::make_shared<FormLine>();
        line->ImportJsonRapid(element);
        line->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
        line->RelinkDots();
        m_lines.push_back(std::move(line));
    }
    // Not laid out here: the field's size and the performers may come after the rows in the file. The white area
    // under the rows is measured from where the file put them.
    prv_RemoveEmptyForms();
    prv_MeasureRows();
}

void BullPen::save(boost::archive::text_oarchive& ar, const unsigned int /*version*/) const
{
    // The wrapper serves both directions and therefore holds a non-const pointer; saving only
    // reads through it.
    const BullPenRows rows{const_cast<Lines*>(&m_lines), 1};
    ar << rows;
}

void BullPen::load(qvt::TextIArchive& ar, const unsigned int version)
{
    wxLogStatus("BullPen::Load");
    m_lines.clear();
    wxLogStatus("BullPen::Load Forms Cleared");
    BullPenRows rows{&m_lines, version};
    ar >> rows;
    // The dots are completed and relinked before the empty rows are removed, the same order as in
    // the JSON import.
    for (const std::shared_ptr<FormLine>& line : m_lines) {
        line->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
        line->RelinkDots();
    }
    // Not laid out here: the field's size and the performers may come after the rows in the file. The white area
    // under the rows is measured from where the file put them.
    prv_RemoveEmptyForms();
    prv_MeasureRows();
}
