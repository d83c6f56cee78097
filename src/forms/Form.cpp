/*
 * Keeps a form's dots and the performers standing on them in step, and makes forms from archives
 * and JSON. Edits change the performer names on the dots and then call MoveAllPerformers, which
 * brings performers to their dots and clears the dots of those who have no record of this form.
 * Geometry is left to the derived types through Recalculate and FindDots. Both factories look a
 * type up in one shared registry, let it create and fill the form, make sure it has a dot and link
 * its dots to it.
 */
#include "forms/Form.h"

#include "forms/FormToolLink.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PointerListArchive.h"
#include "foundation/ProgramServices.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/FormName.h"
#include "sets/Group.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#include <map>
#include <sstream>

namespace {

// Per code, the registered entries, the last one in force.
std::map<int, std::vector<Form::TypeEntry>>& Registry()
{
    // Built on the first call, so types that register from static initialisers in other source
    // files find the map ready whatever order those files start in.
    static std::map<int, std::vector<Form::TypeEntry>> registry;
    return registry;
}

// The result points into the registry's vector, so use it before the code is registered or
// unregistered again.
const Form::TypeEntry* FindByCode(int code)
{
    auto it = Registry().find(code);
    return it == Registry().end() || it->second.empty() ? nullptr : &it->second.back();
}

// Compares just the entry in force of each code, so the word of a hidden entry is not found. Codes
// are visited in ascending order, and the lowest wins if two share a word.
const Form::TypeEntry* FindByJsonType(const std::string& word)
{
    for (const auto& [code, entries] : Registry())
        if (!entries.empty() && entries.back().jsonType == word)
            return &entries.back();
    return nullptr;
}

} // namespace

namespace qvt::misc {

bool IsSelected(const GroupableObject& object)
{
    const DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink();
    return performers && performers->IsSelected(object.GetName());
}

} // namespace qvt::misc

int Form::ClampDotCount(double n)
{
    // Written as a negation because a comparison with NaN is false, which sends NaN to 0 as well.
    // The upper bound is tested before the cast, since converting a double beyond int's range is
    // undefined. So 2.9 gives 2, -3 gives 0 and 1e12 gives kMostDots.
    if (!(n > 0.0))
        return 0;
    return n >= kMostDots ? kMostDots : static_cast<int>(n);
}

VECTOR3 Form::SnapToGrid(const VECTOR3& point)
{
    return qvt::GetFieldServices().SnapToGrid(point);
}

Form::Form(int type) : GroupableObject("New Form"), m_type(type) {}

Form::~Form()
{
    wxLogStatus("Form::~Form");
    // Runs while m_name still exists, as the performers' records are removed by that name. A copy
    // has the flag off, so destroying it leaves the records of the form it was copied from.
    DeleteAllDots(m_notifyPerformerOnDelete);
}

// Null for an index outside the list, including the -1 that GetDotIndexOfPerformer returns for a
// name it does not find.
Dot* Form::GetDot(int index) const
{
    return index >= 0 && index < GetDotCount() ? m_dotList[index].get() : nullptr;
}

Dot* Form::AppendDot(const VECTOR3& position)
{
    // lock() yields a null parent while no shared_ptr owns the form yet, where shared_from_this()
    // would throw; RelinkDots fills the parent in later. The returned pointer survives growth of
    // the vector, because the vector holds owners and not the dots themselves.
    m_dotList.push_back(std::make_unique<Dot>(weak_from_this().lock(), position));
    return m_dotList.back().get();
}

// The index must lie in 0..GetDotCount(), the count itself meaning the end. The dots from that
// index on move up by one.
Dot* Form::InsertDot(int index, const VECTOR3& position)
{
    auto dot = std::make_unique<Dot>(weak_from_this().lock(), position);
    return m_dotList.insert(m_dotList.begin() + index, std::move(dot))->get();
}

void Form::DeleteDotAt(int index)
{
    if (index < 0 || index >= GetDotCount())
        return;
    m_dotList.erase(m_dotList.begin() + index);
}

void Form::SetName(std::string name)
{
    // Compared before the name is overwritten. Under a new name a copy no longer shares its
    // records with the original, so its destruction has to remove them.
    if (name != m_name)
        m_notifyPerformerOnDelete = true;
    m_name = std::move(name);
    for (auto& dot : m_dotList)
        dot->SetFormNameOfPerformer(m_name);
}

VECTOR3 Form::GetDropRange(const VECTOR3& /*point*/, int /*numPerformers*/)
{
    return VECTOR3();
}

void Form::RemoveEmptyDots()
{
    // Goes backwards so that a deletion does not shift dots still to be looked at, and stops at
    // two dots even if those are empty. With five dots and a performer on dot 1 alone, dots 4, 3
    // and 2 go and dots 0 and 1 stay.
    for (int i = GetDotCount() - 1; i >= 0 && GetDotCount() > 2; --i)
        if (m_dotList[i]->GetPerformerName().empty())
            DeleteDotAt(i);
    // The indices in m_lastSelection may no longer match the dots, so dot selection mode ends.
    m_lastSelectionFlag = false;
}

void Form::InsertGroup(Group* group)
{
    wxLogStatus("Form::InsertGroup formName=%s", m_name);
    m_lastSelection.clear();
    m_lastSelectionFlag = true;
    if (!group)
        return;
    // Members that are not performers are skipped. The form is recorded with the performers here,
    // before a type moves them, because MoveAllPerformers takes a performer without that record
    // off its dot.
    for (int i = 0; i < group->GetNumberOfMembers(); ++i)
        if (auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i)))
            performer->SetForm(m_name);
}

void Form::OnRotateWidget(const VECTOR3& /*point*/, int /*pickName*/)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::Rotation, m_widgetRotate.GetRotateText());
}

void Form::Select(bool activateTool)
{
    m_state = FORM_STATE_SELECTED;
    UpdateWidgets(true);
    // Selected alone by the user: the tool of the form's type opens and takes it.
    if (activateTool)
        qvt::forms::GetFormToolLink().FormSelected(*this);
}

void Form::Highlight()
{
    m_state = FORM_STATE_HIGHLIGHTED;
}

// The tool link is told on every call, whether or not Select opened a tool, and finds the state
// already normal.
void Form::Deselect()
{
    m_state = FORM_STATE_NORMAL;
    qvt::forms::GetFormToolLink().FormDeselected(*this);
}

// The interaction state, the drop range and the drop target flag are not taken over; they stay
// those of this form.
void Form::CopyFrom(const Form& other)
{
    // Copying onto itself would delete the very dots that are about to be copied.
    if (&other == this)
        return;
    m_widgetRotate = other.m_widgetRotate;
    m_widgetExpand = other.m_widgetExpand;
    m_name = other.m_name;
    m_type = other.m_type;
    m_lastSelectionFlag = other.m_lastSelectionFlag;
    m_labelSide = other.m_labelSide;
    m_labelAlternate = other.m_labelAlternate;
    // m_name is already the source's name here. Notifying while the old dots are dropped would
    // strip that name from their performers, who may stand on the source.
    m_notifyPerformerOnDelete = false;
    DeleteAllDots(false);
    for (const auto& dot : other.m_dotList) {
        auto copy = std::make_unique<Dot>(weak_from_this().lock());
        copy->CopyFrom(*dot);
        m_dotList.push_back(std::move(copy));
    }
    m_lastSelection = other.m_lastSelection;
}

void Form::AddFirstDot(const VECTOR3& position)
{
    if (m_dotList.empty())
        AppendDot(position);
}

// Performers are told under the present m_name, so a caller that wants them told must do this
// before changing the name. With notify false their records stay as they are.
void Form::DeleteAllDots(bool notify)
{
    wxLogStatus("Form::DeleteAllDots");
    for (auto& dot : m_dotList) {
        if (notify)
            if (std::shared_ptr<Performer> performer = dot->GetPerformer())
                performer->RemoveFormWithName(m_name);
    }
    m_dotList.clear();
}

void Form::RelinkDots()
{
    // Call this once a shared_ptr owns the form; before that lock() is null and the dots would get
    // a null parent.
    std::shared_ptr<Form> self = weak_from_this().lock();
    for (auto& dot : m_dotList)
        dot->SetParentForm(self);
}

VECTOR3 Form::GetClosestDot(const VECTOR3& point, int& index) const
{
    // Distances are compared squared, so this start value is a reach of about 316 units. If no dot
    // is nearer, or there are none, index is 0 and the point is a default VECTOR3. On a tie the
    // lower index wins.
    double best = 100000.0;
    VECTOR3 result;
    index = 0;
    for (int i = 0; i < GetDotCount(); ++i) {
        const VECTOR3 p = m_dotList[i]->GetPosition();
        const double dx = static_cast<double>(p.x) - point.x;
        const double dy = static_cast<double>(p.y) - point.y;
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            result = p;
            index = i;
        }
    }
    return result;
}

void Form::MoveAllPerformers()
{
    for (auto& dot : m_dotList) {
        std::shared_ptr<Performer> performer = dot->GetPerformer();
        if (!performer)
            continue;
        // The performer's own record decides. If it does not list this form, the dot gives the
        // performer up instead of dragging it here.
        if (performer->IsOnForm(m_name)) {
            dot->MovePerformerToDot();
        } else {
            wxLogError("Form::MoveAllPerformers: performer %s doesn't have this form=%s", performer->GetName(),
                       m_name);
            dot->SetPerformer(std::string());
        }
    }
    UpdateLabelDirections();
}

bool Form::PutPerformerOnDot(const std::string& performerName, int index)
{
    Dot* dot = GetDot(index);
    // A taken dot is refused, so a performer already there is never pushed off; the same answer
    // covers an index out of range.
    if (!dot || !dot->GetPerformerName().empty())
        return false;
    dot->SetPerformer(performerName);
    dot->SetFormNameOfPerformer(m_name);
    return true;
}

bool Form::SwapPerformerOnDot(const std::string& performerA, const std::string& performerB)
{
    wxLogStatus("Form::SwapPerformerOnDot: formName=%s", m_name);
    const int i = GetDotIndexOfPerformer(performerA);
    if (i == -1) {
        wxLogError("Form::SwapPerformerOnDot: Could not find performer %s on form %s", performerA, m_name);
        return false;
    }
    const int j = GetDotIndexOfPerformer(performerB);
    // B is not on this form, so it takes over A's dot. The result is false although the form has
    // changed; true is kept for a real exchange of two dots.
    if (j == -1) {
        m_dotList[i]->SetPerformer(performerB);
        return false;
    }
    m_dotList[i]->SetPerformerName(performerB);
    m_dotList[j]->SetPerformerName(performerA);
    return true;
}

void Form::RemoveAllPerformers(bool pop)
{
    wxLogStatus("Form::RemoveAllPerformers formName=%s", m_name);
    for (auto& dot : m_dotList) {
        // The pop comes before the dot is emptied, while the dot still holds the performer's name.
        if (!dot->GetStoredName().empty() && pop)
            dot->PopPerformer(m_name);
        dot->SetPerformer(std::string());
    }
}

void Form::RemovePerformerByName(const std::string& performerName)
{
    wxLogStatus("Form::RemovePerformerByName formName=%s, performerName=%s", m_name, performerName);
    for (auto& dot : m_dotList) {
        // Free dots have an empty name, so without the second test an empty argument would match
        // the first free dot.
        if (dot->GetPerformerName() == performerName && !performerName.empty()) {
            dot->PopPerformer(m_name);
            dot->SetPerformer(std::string());
            return;
        }
    }
}

void Form::ReversePerformers()
{
    const int n = GetDotCount();
    if (n == 0)
        return;
    // Swaps from both ends towards the middle. With five dots, 0 trades with 4 and 1 with 3, while
    // dot 2 keeps its performer.
    for (int i = 0; i < n / 2; ++i) {
        const std::string a = m_dotList[i]->GetStoredName();
        m_dotList[i]->SetPerformerName(m_dotList[n - 1 - i]->GetStoredName());
        m_dotList[n - 1 - i]->SetPerformerName(a);
    }
    MoveAllPerformers();
    // The selection follows the performers to their new dots: of five dots, index 1 becomes 3.
    for (int& k : m_lastSelection)
        k = n - 1 - k;
}

void Form::ReverseSelectedPerformers()
{
    if (!m_lastSelectionFlag || m_lastSelection.empty())
        return;
    const int m = static_cast<int>(m_lastSelection.size());
    // Pairs are taken by position in the selection, not by dot index: with 2, 5, 7 selected, dots
    // 2 and 7 trade and 5 stays. The same dots remain selected, so the list needs no change.
    for (int k = 0; k < m / 2; ++k) {
        Dot* a = GetDot(m_lastSelection[k]);
        Dot* b = GetDot(m_lastSelection[m - 1 - k]);
        if (!a || !b)
            continue;
        const std::string name = a->GetStoredName();
        a->SetPerformerName(b->GetStoredName());
        b->SetPerformerName(name);
    }
    MoveAllPerformers();
}

void Form::ShiftPerformers(int n)
{
    const int s = GetDotCount();
    if (s == 0)
        return;
    // Dot k takes the performer of dot k + n, counted round the end: A B C D shifted by 1 becomes
    // B C D A, and by -1 becomes D A B C. The double remainder below keeps the index in range when
    // start is negative.
    const int start = n >= 0 ? n : s + n;
    std::vector<std::string> names;
    names.reserve(s);
    for (int k = 0; k < s; ++k)
        names.push_back(m_dotList[((k + start) % s + s) % s]->GetStoredName());
    // Written back only after all names are collected; shifting in place would overwrite names
    // still to be read.
    for (int k = 0; k < s; ++k)
        m_dotList[k]->SetPerformerName(names[k]);
    MoveAllPerformers();
    // The selection moves with the performers, against the sign of n. With four dots and n = 1,
    // index 2 becomes 1, and 0 becomes -1 and wraps to 3. One correction is enough for shifts of
    // up to a full round.
    for (int& index : m_lastSelection) {
        index -= n;
        if (index < 0)
            index += s;
        else if (index >= s)
            index -= s;
    }
}

int Form::GetDotIndexOfPerformer(const std::string& performerName) const
{
    // The first match wins, and an empty name finds the first free dot.
    for (int i = 0; i < GetDotCount(); ++i)
        if (m_dotList[i]->GetPerformerName() == performerName)
            return i;
    return -1;
}

int Form::GetNumberOfPerformers() const
{
    int count = 0;
    for (auto& dot : m_dotList)
        if (!dot->GetPerformerName().empty())
            ++count;
    return count;
}

std::unique_ptr<PerformerGroup> Form::CreatePerformerGroup() const
{
    auto group = std::make_unique<PerformerGroup>(GetName());
    for (auto& dot : m_dotList)
        if (std::shared_ptr<Performer> performer = dot->GetPerformer())
            group->AddMember(performer);
    return group;
}

void Form::UpdateLabelDirections()
{
    if (GlobalSettings::GetInstance()->GetAdjustLabelsOnForms())
        SetLabelDirections(true);
}

void Form::MoveBy(const VECTOR3& offset)
{
    // Moves the form as a drag of the rotate widget's centre handle: a centre at (10, 20) with
    // offset (5, -3) is dragged to (15, 17), and the type's OnRotateWidget carries its points
    // along.
    const VECTOR2 centre = m_widgetRotate.GetCenter();
    OnRotateWidget(VECTOR3(centre.x + offset.x, centre.y + offset.y, 0.0f), WIDGET_ROTATE_CENTER);
    // Each step feeds the next: the outline from the moved points, the dots from the outline, the
    // performers from the dots. In another order something would stay on the old shape.
    Recalculate();
    FindDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void Form::ExpandBy(const WidgetExpand& widget, const VECTOR3& point, int handle)
{
    // The caller's widget replaces the form's own, so that the drag is measured from its handles.
    m_widgetExpand = widget;
    OnExpandWidget(point, handle);
    Recalculate();
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
}

void Form::RotateBy(const WidgetRotate& widget, const VECTOR3& point, int pickName, double angle)
{
    // Only the centre is taken over, so the form keeps its own angle while it turns about the
    // given centre. The arm uses angle and ignores point; the other handles do the reverse.
    m_widgetRotate.SetCenter(widget.GetCenter());
    if (pickName == WIDGET_ROTATE_ARM)
        Rotate(angle);
    else
        OnRotateWidget(point, pickName);
    Recalculate();
    FindDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

// --- Files ---------------------------------------------------------------------------------------------------

template <class Archive>
void Form::save(Archive& ar, const unsigned int /*version*/) const
{
    // The archive has no field names, so this order must match load. A new member needs a higher
    // class version and a version test there.
    qvt::SaveOwnedList(ar, m_dotList);
    ar << m_type;
    ar << m_labelSide;
    ar << m_labelAlternate;
    ar << m_notifyPerformerOnDelete;
    ar << m_widgetRotate;
    const GroupableObjectPart part{const_cast<std::string*>(&m_name)};
    ar << part;
}

template <class Archive>
void Form::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("Form::Load");
    // Not notified: the name is read last, so m_name is not yet the one that belongs to this
    // record.
    DeleteAllDots(false);
    // Read dot by dot: a list cut short by a damaged file holds only whole dots.
    qvt::LoadOwnedList(ar, m_dotList, kMostDots);
    ar >> m_type;
    // Each test names the version that first wrote the member. Reading it from an older record
    // would swallow the fields that follow.
    if (version >= 2) {
        ar >> m_labelSide;
        ar >> m_labelAlternate;
    }
    if (version >= 3)
        ar >> m_notifyPerformerOnDelete;
    if (version >= 4)
        ar >> m_widgetRotate;
    GroupableObjectPart part{&m_name};
    ar >> part;
}

// The template bodies are in this source file, so the archive types in use are instantiated here
// for other files to link against.
template void Form::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Form::load(qvt::TextIArchive&, const unsigned int);

void Form::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*ownerVersion*/) const
{
    const int type = m_type;
    ar << type;
}

std::shared_ptr<Form> Form::LoadThisForm(qvt::TextIArchive& ar, unsigned int ownerVersion)
{
    wxLogStatus("Form::LoadThisForm");
    int type = 0;
    ar >> type;
    wxLogStatus("Form::LoadThisForm type: %i", type);
    const TypeEntry* entry = FindByCode(type);
    if (!entry || !entry->create) {
        wxLogError("Form::LoadThisForm: THIS SHOULD NOT HAPPEN");
        throw boost::archive::archive_exception(boost::archive::archive_exception::unregistered_class,
                                                "form type code");
    }
    wxLogStatus("Form::LoadThisForm type: %s", wxString::FromUTF8(entry->logName));
    std::shared_ptr<Form> form = entry->create();
    if (entry->loadObject)
        entry->loadObject(ar, *form, ownerVersion);
    // A record without dots still gives a form with one. The origin is just a proposal: FormArc
    // ignores it and uses its own centre.
    form->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    form->RelinkDots();
    return form;
}

void Form::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    // An object already begun is kept, so a type can put its own members into the same one.
    if (!value.IsObject())
        value.SetObject();
    rapidjson::Value id;
    id.SetString(qvt::NarrowToUtf8(GetName()), allocator);
    value.AddMember("id", id, allocator);
    const char* labelPosition = "none";
    // Alternate takes precedence and the side is then not written; on import "alternate" leaves
    // m_labelSide as it was.
    if (m_labelAlternate)
        labelPosition = "alternate";
    else
        labelPosition = m_labelSide ? "side1" : "side2";
    // The words are literals that outlive the document, so a reference is enough; the name above
    // is copied through the allocator.
    value.AddMember("labelPosition", rapidjson::StringRef(labelPosition), allocator);
    value.AddMember("rotationAngle", m_widgetRotate.GetAngle(), allocator);
    rapidjson::Value quorvant(rapidjson::kObjectType);
    quorvant.AddMember("notifyPerformerOnDelete", m_notifyPerformerOnDelete, allocator);
    value.AddMember("quorvant", quorvant, allocator);
    rapidjson::Value dots(rapidjson::kArrayType);
    for (const auto& dot : m_dotList) {
        rapidjson::Value element(rapidjson::kObjectType);
        dot->EmitJsonRapid(element, allocator);
        dots.PushBack(element, allocator);
    }
    value.AddMember("dots", dots, allocator);
}

void Form::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return;
    // Sets m_name directly, not through SetName, so reading neither switches the notify flag on
    // nor tells performers. Here and below, a member that is absent or of the wrong kind leaves
    // the present value.
    auto it = value.FindMember("id");
    if (it != value.MemberEnd() && it->value.IsString())
        m_name = qvt::Utf8ToNarrow(std::string(it->value.GetString(), it->value.GetStringLength()));
    it = value.FindMember("labelPosition");
    if (it != value.MemberEnd() && it->value.IsString()) {
        const std::string word(it->value.GetString(), it->value.GetStringLength());
        if (word == "side2") {
            m_labelSide = false;
            m_labelAlternate = false;
        } else if (word == "alternate") {
            m_labelAlternate = true;
        } else {
            // Any other word, "side1" and "none" among them, means side 1.
            m_labelSide = true;
            m_labelAlternate = false;
        }
    }
    it = value.FindMember("rotationAngle");
    if (it != value.MemberEnd() && it->value.IsNumber())
        m_widgetRotate.SetAngle(static_cast<float>(it->value.GetDouble()));
    it = value.FindMember("quorvant");
    if (it != value.MemberEnd() && it->value.IsObject()) {
        auto notify = it->value.FindMember("notifyPerformerOnDelete");
        if (notify != it->value.MemberEnd() && notify->value.IsBool())
            m_notifyPerformerOnDelete = notify->value.GetBool();
    }
    it = value.FindMember("dots");
    // Without a "dots" array the present dots stay; an array, even an empty one, replaces them.
    if (it == value.MemberEnd() || !it->value.IsArray())
        return;
    DeleteAllDots(false);
    std::shared_ptr<Form> self = weak_from_this().lock();
    for (const rapidjson::Value& element : it->value.GetArray()) {
        if (!element.IsObject())
            continue;
        auto dot = std::make_unique<Dot>(self);
        dot->ImportJsonRapid(element);
        m_dotList.push_back(std::move(dot));
    }
}

std::shared_ptr<Form> Form::ImportThisFormRapid(const rapidjson::Value& value)
{
    wxLogStatus("Form::ImportThisFormRapid");
    auto it = value.IsObject() ? value.FindMember("type") : value.MemberEnd();
    if (!value.IsObject() || it == value.MemberEnd() || !it->value.IsString()) {
        wxLogError("Form::ImportThisFormRapid: Form without type field");
        return nullptr;
    }
    const std::string word(it->value.GetString(), it->value.GetStringLength());
    wxLogStatus("Form::ImportThisFormRapid type: %s", wxString::FromUTF8(word));
    const TypeEntry* entry = FindByJsonType(word);
    // Gives null where LoadThisForm throws: the JSON is already parsed, so a caller can carry on
    // with the next form.
    if (!entry || !entry->create) {
        wxLogError("Form::ImportThisFormRapid: Unknown form type '%s'", wxString::FromUTF8(word));
        return nullptr;
    }
    std::shared_ptr<Form> form = entry->create();
    form->ImportJsonRapid(value);
    form->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    form->RelinkDots();
    return form;
}

bool Form::ParseFormName(const std::string& name, int& set, int& subset, int& number)
{
    // The leading :: picks the free function; without it the name would find this member and
    // recurse without end.
    return ::ParseFormName(name, set, subset, number);
}

void Form::RegisterType(TypeEntry entry)
{
    const int code = entry.code;
    Registry()[code].push_back(std::move(entry));
}

void Form::UnregisterType(int code)
{
    auto it = Registry().find(code);
    if (it == Registry().end())
        return;
    // Removes the latest entry of the code, whoever registered it, which puts the one before it
    // back in force. An unknown code is ignored.
    if (!it->second.empty())
        it->second.pop_back();
    if (it->second.empty())
        Registry().erase(it);
}
