/*
 * Copies, edits and stores one subset with its text boxes, arrows, forms and performer groups.
 * Copying is split in two: CopyContentFrom takes everything but the groups, and its callers then
 * either keep the groups aside or put them back as working ones. Both file readers get group
 * members as names and link them through ReinstateGroups, so the performers must be loaded first.
 * The archive carries no field names, so save and load must keep the same order, and load branches
 * on the class version for older layouts.
 */
#include "sets/Subset.h"

#include "foundation/Bezier.h"
#include "foundation/BoostArchive.h"
#include "foundation/JsonStrings.h"
#include "foundation/PointerListArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "forms/Form.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"
#include "sets/GroupableObject.h"

#include <boost/serialization/list.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#include <algorithm>
#include <sstream>

namespace {

constexpr std::size_t kMostTextBoxes = 65535;
constexpr std::size_t kMostArrows = 65535;

// Stands for a line break in archived notes. save puts it in and load takes it out again, and
// archives already written hold it, so the value must stay.
constexpr wxChar kArchiveLineBreak = 15;

// Works on its own copy of the text, so the const save can convert the notes without changing
// them.
wxString ReplaceChar(wxString text, wxChar from, wxChar to)
{
    text.Replace(wxString(from), wxString(to));
    return text;
}

using qvt::json::ToJson;
using qvt::json::ReadString;

// A missing key or a value that is not true or false leaves the flag alone, so the present value
// serves as the default. A number such as 1 does not count as true.
void ReadBool(const rapidjson::Value& object, const char* key, bool& flag)
{
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsBool())
        flag = it->value.GetBool();
}

double NumberOrZero(const rapidjson::Value& value)
{
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

} // namespace

Subset::Subset()
{
    // This link outlasts CopyContentFrom, because assigning a focus copies its names only. Reading
    // an archive can clear it, so load sets it again.
    performerFocus.SetSubset(this);
}

// Both lists hold shared pointers: a form or arrow that is still held elsewhere outlives the
// subset.
Subset::~Subset()
{
    wxLogStatus("Subset::~Subset");
    DeleteForms();
    DeleteArrowList();
}

// Takes the same road as putting back a kept copy, with the settings the other's groups have now,
// so the new groups are working ones and not kept aside.
void Subset::CopyFrom(const Subset& other)
{
    PutBackFrom(other, other.performerGroups.GetShouldPops());
}

void Subset::CopyAsideFrom(const Subset& other)
{
    // The content copy empties each list before it reads the other's, so copying a subset onto
    // itself would lose its boxes, arrows and forms.
    if (&other == this)
        return;
    CopyContentFrom(other);
    performerGroups.CopyAsideFrom(other.performerGroups);
}

// The settings are matched to the groups by place, so they must be in the list order of the groups
// kept aside. They come separately because groups kept aside read as off themselves.
void Subset::PutBackFrom(const Subset& aside, const std::vector<bool>& groupSettings)
{
    if (&aside == this)
        return;
    CopyContentFrom(aside);
    // With the list emptied first, each group goes in at the end and the order is kept. A group
    // without a setting gets true: three groups with the settings {false} come back as false,
    // true, true.
    performerGroups.Clear(false);
    const std::vector<Group*> groups = aside.performerGroups.GetGroups();
    for (size_t i = 0; i < groups.size(); ++i)
        performerGroups.PutBack(*groups[i], i < groupSettings.size() ? groupSettings[i] : true,
                                static_cast<int>(i));
}

// Must not be given this subset itself; both callers check that. Arrows and forms are duplicated,
// not shared, so a later change to one subset does not reach the other. Null entries are left out.
void Subset::CopyContentFrom(const Subset& other)
{
    textCtrls.clear();
    for (const DrillTextCtrlObj& box : other.textCtrls) {
        DrillTextCtrlObj copy(false);
        copy = box;
        // The text lives in the model: the copy keeps it even when no control carries it.
        copy.SetContent(box.GetText());
        textCtrls.push_back(copy);
    }

    DeleteArrowList();
    for (const std::shared_ptr<Bezier>& arrow : other.printArrows) {
        if (!arrow)
            continue;
        auto copy = std::make_shared<Bezier>();
        *copy = *arrow;
        printArrows.push_back(copy);
    }

    performerFocus = other.performerFocus;
    counts = other.counts;
    isHalt = other.isHalt;
    rehearsalMark = other.rehearsalMark;
    // Undo keeps copies of subsets and restores them through here, so the override travels too.
    rehearsalMarkOverride = other.rehearsalMarkOverride;
    musicalMeasures = other.musicalMeasures;
    notes = other.notes;
    printUserScale = other.printUserScale;
    printOrigin = other.printOrigin;

    DeleteForms();
    for (const std::shared_ptr<Form>& form : other.forms) {
        if (!form)
            continue;
        if (std::shared_ptr<Form> clone = form->Clone()) {
            // The copied form starts with no performers, so the list never takes a form still
            // holding those of the source.
            clone->RemoveAllPerformers(false);
            forms.push_back(clone);
        }
    }
}

DrillTextCtrlObj& Subset::AddTextCtrl(const DrillTextCtrlObj& box)
{
    // The list holds a copy of the box, so later changes must go through the returned reference
    // and not through the argument.
    textCtrls.push_back(box);
    return textCtrls.back();
}

bool Subset::DeleteTextCtrl(int id)
{
    auto it = std::find_if(textCtrls.begin(), textCtrls.end(),
                           [id](const DrillTextCtrlObj& box) { return box.GetId() == id; });
    if (it == textCtrls.end())
        return false;
    textCtrls.erase(it);
    return true;
}

// Null when no box has the id. The pointer leads into the list itself and must not be used after
// that box is deleted or the list is cleared, as a copy or an import does.
DrillTextCtrlObj* Subset::GetTextCtrl(int id)
{
    auto it = std::find_if(textCtrls.begin(), textCtrls.end(),
                           [id](const DrillTextCtrlObj& box) { return box.GetId() == id; });
    return it == textCtrls.end() ? nullptr : &*it;
}

void Subset::DeleteArrowList()
{
    wxLogStatus("Subset::DeleteArrowList");
    printArrows.clear();
}

void Subset::DeleteForms()
{
    wxLogStatus("Subset::DeleteForms");
    forms.clear();
}

// The name must match exactly, and the first form in list order wins. Null when there is none.
std::shared_ptr<Form> Subset::GetForm(const std::string& name) const
{
    for (const std::shared_ptr<Form>& form : forms)
        if (form && form->GetName() == name)
            return form;
    return nullptr;
}

void Subset::RenameForms(int setNumber, int subsetIndex)
{
    for (const std::shared_ptr<Form>& form : forms) {
        if (!form)
            continue;
        // Only the first two words are read, and the rest is built anew: for set 5, subset 1,
        // "Form 3 Set 2 Subset 0" becomes "Form 3 Set 5 Subset 1". "Form A" has no number and
        // stays.
        std::istringstream in(form->GetName());
        std::string word;
        int number = 0;
        // A name that does not start with a word and a number is left as it is.
        if (!(in >> word >> number))
            continue;
        std::ostringstream name;
        name << "Form " << number << " Set " << setNumber << " Subset " << subsetIndex;
        form->SetName(name.str());
    }
}

// A name without a performer is logged and skipped, and the others are still added.
// AddPerformerToGroup makes a group for an unknown name, so the callers see to it that the group
// is in the list before they come here.
void Subset::ReinstateGroups(const std::vector<std::string>& names, const std::string& groupName)
{
    for (const std::string& name : names) {
        std::shared_ptr<GroupableObject> performer = PerformerGroup::LookupPerformer(name);
        if (!performer) {
            wxLogError("Subset::ReinstateGroups performer doesn't exist!");
            continue;
        }
        performerGroups.AddPerformerToGroup(performer, groupName);
    }
}

// Ids handed out before this call can no longer be relied on to find a box through GetTextCtrl or
// DeleteTextCtrl.
void Subset::RenumberTextCtrls()
{
    for (DrillTextCtrlObj& box : textCtrls)
        box.SetId(DrillTextCtrlObj::NextId());
}

// --- JSON ------------------------------------------------------------------------------------------------------

void Subset::EmitJsonRapid(rapidjson::Value& object, int index, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // ImportJsonRapid takes neither subsetId nor counts back from the object, so an import leaves
    // the counts as the caller set them.
    object.AddMember("subsetId", index, allocator);
    object.AddMember("counts", counts, allocator);
    object.AddMember("rehearsalMark", rehearsalMark, allocator);
    // The key is written only when there is an override, which keeps an override with empty text
    // apart from none at all.
    if (rehearsalMarkOverride)
        object.AddMember("rehearsalMarkOverride", ToJson(*rehearsalMarkOverride, allocator), allocator);
    object.AddMember("musicalMeasures", ToJson(musicalMeasures, allocator), allocator);
    object.AddMember("notes", ToJson(notes, allocator), allocator);
    object.AddMember("isHalt", isHalt, allocator);

    rapidjson::Value scale(rapidjson::kArrayType);
    scale.PushBack(printUserScale.first, allocator);
    scale.PushBack(printUserScale.second, allocator);
    // AddMember takes the value over and leaves scale null, so an array or object has to be
    // complete before it is added. The same holds for the lists below.
    object.AddMember("printUserScale", scale, allocator);
    rapidjson::Value origin;
    printOrigin.EmitJsonRapid(origin, allocator);
    object.AddMember("printOrigin", origin, allocator);
    rapidjson::Value focus(rapidjson::kObjectType);
    performerFocus.EmitJsonRapid(focus, allocator);
    object.AddMember("performerFocus", focus, allocator);

    // Empty lists are left out. For boxes, arrows and forms the reader clears its own list before
    // it looks for the key, so a missing key reads as an empty list.
    if (!textCtrls.empty()) {
        rapidjson::Value boxes(rapidjson::kArrayType);
        for (const DrillTextCtrlObj& box : textCtrls) {
            rapidjson::Value element(rapidjson::kObjectType);
            box.EmitJsonRapid(element, allocator);
            boxes.PushBack(element, allocator);
        }
        object.AddMember("textCtrls", boxes, allocator);
    }
    if (!printArrows.empty()) {
        rapidjson::Value arrows(rapidjson::kArrayType);
        for (const std::shared_ptr<Bezier>& arrow : printArrows) {
            if (!arrow)
                continue;
            rapidjson::Value element(rapidjson::kObjectType);
            arrow->EmitJsonRapid(element, allocator, false);
            arrows.PushBack(element, allocator);
        }
        object.AddMember("printArrows", arrows, allocator);
    }
    if (!forms.empty()) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const std::shared_ptr<Form>& form : forms) {
            if (!form)
                continue;
            rapidjson::Value element(rapidjson::kObjectType);
            form->EmitJsonRapid(element, allocator);
            list.PushBack(element, allocator);
        }
        object.AddMember("forms", list, allocator);
    }
    if (performerGroups.GetNumberOfGroups() > 0) {
        rapidjson::Value groups(rapidjson::kArrayType);
        performerGroups.EmitJsonRapid(groups, allocator);
        object.AddMember("performerGroups", groups, allocator);
    }
}

// The result speaks for the performerGroups array alone: false when it is missing or is not an
// array. The rest of the subset has been taken in by then, so false does not mean that nothing
// changed, except when the value is not an object.
bool Subset::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return false;
    // Notes and measures are emptied when their key is missing, while the flags, scale, origin and
    // focus keep their present values.
    if (!ReadString(object, "notes", notes))
        notes.clear();
    ReadBool(object, "rehearsalMark", rehearsalMark);
    wxString text;
    if (ReadString(object, "rehearsalMarkOverride", text))
        rehearsalMarkOverride = text;
    if (!ReadString(object, "musicalMeasures", musicalMeasures))
        musicalMeasures.clear();
    ReadBool(object, "isHalt", isHalt);

    auto it = object.FindMember("printUserScale");
    // An entry that is not a number reads as 0, so ["a", 2] gives 0 and 2. An array of fewer than
    // two entries changes nothing.
    if (it != object.MemberEnd() && it->value.IsArray() && it->value.Size() >= 2)
        printUserScale = {NumberOrZero(it->value[0]), NumberOrZero(it->value[1])};
    it = object.FindMember("printOrigin");
    if (it != object.MemberEnd() && it->value.IsArray() && it->value.Size() >= 2)
        printOrigin.ImportJsonRapid(it->value);
    it = object.FindMember("performerFocus");
    if (it != object.MemberEnd() && it->value.IsObject())
        performerFocus.ImportJsonRapid(it->value);

    DeleteArrowList();
    it = object.FindMember("printArrows");
    if (it != object.MemberEnd() && it->value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
            const rapidjson::Value& element = it->value[i];
            if (!element.IsObject())
                continue;
            // An arrow that throws costs only itself. It joins the list after its import has
            // finished, so a half-read one is never kept.
            try {
                auto arrow = std::make_shared<Bezier>(false);
                arrow->ImportJsonRapid(element);
                printArrows.push_back(arrow);
            } catch (const std::exception&) {
                wxLogWarning("Subset::ImportJsonRapid: Exception while importing arrow %zu", size_t(i));
            }
        }
    }

    textCtrls.clear();
    it = object.FindMember("textCtrls");
    if (it != object.MemberEnd() && it->value.IsArray()) {
        for (const rapidjson::Value& element : it->value.GetArray()) {
            if (!element.IsObject())
                continue;
            DrillTextCtrlObj box(false);
            box.ImportJsonRapid(element);
            textCtrls.push_back(box);
        }
        // Done once all boxes are in the list, so that it replaces whatever ids the import left in
        // them.
        RenumberTextCtrls();
    }

    DeleteForms();
    it = object.FindMember("forms");
    if (it != object.MemberEnd() && it->value.IsArray()) {
        for (rapidjson::SizeType k = 0; k < it->value.Size(); ++k) {
            const rapidjson::Value& element = it->value[k];
            if (!element.IsObject())
                continue;
            try {
                if (std::shared_ptr<Form> form = Form::ImportThisFormRapid(element))
                    forms.push_back(form);
            } catch (const std::exception&) {
                wxLogWarning("Subset::ImportJsonRapid: Exception while importing form %zu", size_t(k));
            }
        }
    }

    it = object.FindMember("performerGroups");
    if (it == object.MemberEnd() || !it->value.IsArray())
        return false;
    const bool imported = performerGroups.ImportJsonRapid(it->value);
    // The groups' own reader leaves the members out; the performers are loaded by now, so link them by name as
    // the archive reader does. Without this, subset groups would come back from JSON empty.
    for (const rapidjson::Value& element : it->value.GetArray()) {
        if (!element.IsObject())
            continue;
        auto id = element.FindMember("id");
        auto members = element.FindMember("members");
        if (id == element.MemberEnd() || !id->value.IsString() || members == element.MemberEnd())
            continue;
        // JSON text is UTF-8 while groups are looked up by narrow name, so the id is converted
        // before the search.
        const std::string groupName = qvt::Utf8ToNarrow(std::string(id->value.GetString(), id->value.GetStringLength()));
        // Without this check, an id whose group was not made would get a new group from
        // ReinstateGroups.
        if (performerGroups.GetGroup(groupName))
            ReinstateGroups(Group::ImportMembersRapid(members->value), groupName);
    }
    return imported;
}

// --- Archive ---------------------------------------------------------------------------------------------------

template <class Archive>
void Subset::SaveForms(Archive& ar) const
{
    // The count goes first and must equal the records that follow, so null entries are not
    // counted: three entries with one null give 2.
    int count = 0;
    for (const std::shared_ptr<Form>& form : forms)
        if (form)
            ++count;
    ar << count;
    for (const std::shared_ptr<Form>& form : forms)
        if (form)
            form->SaveThisForm(ar, boost::serialization::version<Subset>::value);
}

template <class Archive>
void Subset::LoadForms(Archive& ar, unsigned int version)
{
    DeleteForms();
    int count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
        wxLogStatus("Loading Form %i", count);
        if (std::shared_ptr<Form> form = Form::LoadThisForm(ar, version))
            forms.push_back(form);
    }
}

template <class Archive>
void Subset::SaveTextCtrls(Archive& ar) const
{
    ar << textCtrls;
}

template <class Archive>
void Subset::LoadTextCtrls(Archive& ar)
{
    qvt::LoadBoundedList(ar, textCtrls, kMostTextBoxes);
    RenumberTextCtrls();
}

// Each entry is a group record, a member count and that many names. Entries are added to the
// groups already in the list, which is not cleared here.
template <class Archive>
void Subset::LoadGroupEntries(Archive& ar, bool legacyRecords, bool logEach)
{
    int total = 0;
    ar >> total;
    for (int i = 0; i < total; ++i) {
        if (logEach)
            wxLogStatus("Group %i of totalGroups %i", i, total);
        // Starts without a name; the record read next supplies it.
        auto group = std::make_unique<PerformerGroup>(std::string());
        if (legacyRecords) {
            GroupData data;
            ar >> data;
            group->LoadLegacyRecord(data);
        } else {
            // save writes the group through a Group pointer, so it must be read as a Group too, or
            // the fields after it would be read out of step.
            ar >> static_cast<Group&>(*group);
        }
        int memberCount = 0;
        ar >> memberCount;
        // All the names are read before any is looked up, so a performer that no longer exists
        // does not disturb the reading of the next entry.
        std::vector<std::string> names;
        for (int m = 0; m < memberCount; ++m) {
            std::string name;
            ar >> name;
            names.push_back(name);
        }
        // The name is copied out first because the move leaves group null. The group then has to
        // join the list before its members, so that they are added to it and not to a new one.
        const std::string groupName = group->GetName();
        performerGroups.AddGroup(std::move(group));
        ReinstateGroups(names, groupName);
    }
}

template <class Archive>
void Subset::LoadLegacyGroups(Archive& ar)
{
    // The same records that load meets in version 2, read without a log line for each group.
    LoadGroupEntries(ar, true, false);
}

// Writes one layout whatever version it is handed. That layout is the one load reads from version
// 7 on, so a new field goes at the end, with a higher class version and a matching check in load.
template <class Archive>
void Subset::save(Archive& ar, const unsigned int version) const
{
    ar << counts;
    ar << isHalt;
    ar << printUserScale.first;
    ar << printUserScale.second;
    ar << printOrigin;
    const std::string archivedNotes = qvt::ToArchiveString(ReplaceChar(notes, '\n', kArchiveLineBreak));
    ar << archivedNotes;
    ar << rehearsalMark;

    const std::vector<Group*> groups = performerGroups.GetGroups();
    const int groupCount = static_cast<int>(groups.size());
    ar << groupCount;
    for (const Group* group : groups) {
        ar << *group;
        // The names are gathered first because their count precedes them in the archive, and null
        // members must not be counted.
        std::vector<std::string> names;
        for (int i = 0; i < group->GetNumberOfMembers(); ++i)
            if (std::shared_ptr<GroupableObject> member = group->GetMemberAt(i))
                names.push_back(member->GetName());
        const int memberCount = static_cast<int>(names.size());
        ar << memberCount;
        for (const std::string& name : names)
            ar << name;
    }

    SaveForms(ar);
    SaveTextCtrls(ar);
    // Arrow entries: the standard collection of the curve objects themselves.
    std::vector<Bezier> arrows;
    arrows.reserve(printArrows.size());
    for (const std::shared_ptr<Bezier>& arrow : printArrows)
        if (arrow)
            arrows.push_back(*arrow);
    ar << arrows;
    ar << performerFocus;
    // The flag tells the reader whether a text follows.
    const bool hasOverride = rehearsalMarkOverride.has_value();
    ar << hasOverride;
    if (hasOverride)
        ar << *rehearsalMarkOverride;
    const std::string measures = qvt::ToArchiveString(musicalMeasures);
    ar << measures;
    (void)version;
}

// Fields newer than the archive keep the values the subset already has. A version 3 archive, for
// example, gives the origin as two whole numbers, groups as Group records and arrows as pointers,
// and has neither override nor measures.
template <class Archive>
void Subset::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("Subset::Load");
    ar >> counts;
    ar >> isHalt;
    ar >> printUserScale.first;
    ar >> printUserScale.second;
    if (version < 5) {
        int x = 0;
        int y = 0;
        ar >> x;
        ar >> y;
        printOrigin.Set(static_cast<float>(x), static_cast<float>(y));
    } else {
        ar >> printOrigin;
    }
    if (version >= 1) {
        std::string archivedNotes;
        ar >> archivedNotes;
        notes = ReplaceChar(qvt::FromArchiveString(archivedNotes), kArchiveLineBreak, '\n');
        ar >> rehearsalMark;
        wxLogStatus("RehearsalMark: %s", rehearsalMark ? "true" : "false");
    }
    if (version >= 2) {
        LoadGroupEntries(ar, version < 3, true);
        LoadForms(ar, version);
        LoadTextCtrls(ar);
        DeleteArrowList();
        if (version >= 4) {
            std::vector<Bezier> arrows;
            qvt::LoadBoundedList(ar, arrows, kMostArrows);
            // The list holds shared pointers, so each curve read by value is copied into an object
            // of its own.
            for (Bezier& arrow : arrows) {
                auto held = std::make_shared<Bezier>();
                *held = arrow;
                printArrows.push_back(held);
            }
        } else {
            // Before version 4 the arrows were archived as pointers; the objects read are handed
            // over to the list without copying.
            std::vector<std::unique_ptr<Bezier>> arrows;
            qvt::LoadOwnedList(ar, arrows, kMostArrows);
            for (std::unique_ptr<Bezier>& arrow : arrows)
                printArrows.push_back(std::move(arrow));
        }
        ar >> performerFocus;
        // Needed after every read, since a focus of version 0 drops its stored owner and leaves
        // the link null.
        performerFocus.SetSubset(this);
    }
    if (version >= 6) {
        bool hasOverride = false;
        ar >> hasOverride;
        // Reading a text that was not written would take the measures that follow in its place.
        if (hasOverride) {
            wxString text;
            ar >> text;
            rehearsalMarkOverride = text;
        }
    }
    if (version >= 7) {
        std::string measures;
        ar >> measures;
        musicalMeasures = qvt::FromArchiveString(measures);
    }
}

// The templates are defined in this source file, so other files can use them only for the archive
// types named here.
template void Subset::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Subset::load(qvt::TextIArchive&, const unsigned int);
template void Subset::LoadLegacyGroups(qvt::TextIArchive&);
