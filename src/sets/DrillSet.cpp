/*
 * Manages the subsets of one set: finding them, converting between counts in the set and counts in
 * a subset, splitting and merging, and reading and writing them. Most form operations go through
 * GetSubset(-1), so they act on whichever subset is current, and callers make the right one
 * current first. Reading JSON takes two passes, first the counts that shape the subset list, then
 * the contents that fill it. Reading an archive replaces the whole list and repairs it, so that
 * the set ends up with at least one subset, the first of them not a halt.
 */
#include "sets/DrillSet.h"

#include "foundation/BoostArchive.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/WidgetExpand.h"
#include "sets/Subset.h"

#include "foundation/PointerListArchive.h"

#include <wx/log.h>

#include <algorithm>
#include <iterator>

namespace {

// Far beyond the subsets a set's counts can hold; a damaged count asks for no more.
constexpr std::size_t kMostSubsets = 100000;

// Starts at 0.9, which load does not count as below 0.9, so no legacy groups are expected unless
// the set list has stored a lower version.
float& LoadingSetListVersion()
{
    static float version = 0.9f;
    return version;
}

int& SetsLoaded()
{
    static int count = 0;
    return count;
}

} // namespace

// A new set holds one subset from the start, because GetSubset falls back on subset 0 and
// ImportJsonRapid splits its subsets out of this first one.
DrillSet::DrillSet()
{
    _subsetList.push_back(std::make_unique<Subset>());
}

DrillSet::~DrillSet() = default;

void DrillSet::SetLoadingSetListVersion(float version)
{
    LoadingSetListVersion() = version;
}

float DrillSet::GetLoadingSetListVersion()
{
    return LoadingSetListVersion();
}

float DrillSet::ClampTempo(float value)
{
    if (value < kMinTempo)
        return kMinTempo;
    if (value > kMaxTempo)
        return kMaxTempo;
    return value;
}

// --- Subsets -----------------------------------------------------------------------------------------------------

bool DrillSet::IsValidSubset(int index) const
{
    return index >= 0 && index <= GetNumberOfSubsets() - 1;
}

Subset* DrillSet::GetSubset(int index) const
{
    if (_subsetList.empty()) {
        wxLogError("Subset::GetSubset _subsetList should never be empty!");
        return nullptr;
    }
    // The current index replaces -1 before the range check, so a current index that no longer fits
    // also falls back to subset 0.
    if (index == -1)
        index = currentSubset;
    if (!IsValidSubset(index))
        index = 0;
    return _subsetList[index].get();
}

TextCtrlList* DrillSet::GetTextCtrlList(int index) const
{
    // -1 is let through because GetSubset turns it into the current subset; other indexes out of
    // range are logged and read as subset 0.
    if (index != -1 && !IsValidSubset(index)) {
        wxLogError("DrillSet::GetTextCtrlList: subset=%i is not in range.", index);
        index = 0;
    }
    Subset* subset = GetSubset(index);
    return subset ? &subset->GetTextCtrls() : nullptr;
}

void DrillSet::SetCurrentSubset(int index)
{
    if (!IsValidSubset(index))
        return;
    // Deselecting works on the current subset, so it has to come before currentSubset changes;
    // afterwards it would reach the forms of the new subset instead.
    if (index != currentSubset)
        DeSelectAllForms(std::string());
    currentSubset = index;
}

void DrillSet::DeSelectAllForms(const std::string& keepName)
{
    Subset* subset = GetSubset(-1);
    if (!subset)
        return;
    // Over a copy: a form tool lets go of a form deselected, and one it was still creating leaves the subset then
    // (the copy keeps it alive until its deselection has returned, and the forms after it are not skipped).
    const std::vector<std::shared_ptr<Form>> forms = subset->GetForms();
    for (size_t i = 0; i < forms.size(); ++i) {
        const std::shared_ptr<Form>& form = forms[i];
        if (!form) {
            wxLogWarning("DrillSet::DeSelectAllForms Form at %i doesn't exist", static_cast<int>(i));
            continue;
        }
        if (form->GetState() == FORM_STATE_SELECTED && form->GetName() != keepName)
            form->Deselect();
    }
}

// --- Forms of the current subset ------------------------------------------------------------------------------

void DrillSet::DeleteForm(const std::string& name)
{
    Subset* subset = GetSubset(-1);
    if (!subset)
        return;
    std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    const auto found = std::find_if(forms.begin(), forms.end(),
                                    [&](const std::shared_ptr<Form>& form) { return form && form->GetName() == name; });
    if (found != forms.end())
        forms.erase(found);
}

void DrillSet::DeleteSelectedForms()
{
    Subset* subset = GetSubset(-1);
    if (!subset)
        return;
    std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    // Runs from the back, so an erase shifts only forms that were already looked at and none is
    // skipped.
    for (size_t i = forms.size(); i-- > 0;)
        if (forms[i] && forms[i]->GetState() == FORM_STATE_SELECTED)
            forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<Form> DrillSet::GetForm(const std::string& name) const
{
    Subset* subset = GetSubset(-1);
    return subset ? subset->GetForm(name) : nullptr;
}

bool DrillSet::HasSelectedForm() const
{
    Subset* subset = GetSubset(-1);
    if (!subset)
        return false;
    const std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    return std::any_of(forms.begin(), forms.end(), [](const std::shared_ptr<Form>& form) {
        return form && form->GetState() == FORM_STATE_SELECTED;
    });
}

bool DrillSet::HasInvalidForm() const
{
    return GetFirstInvalidForm() != nullptr;
}

std::shared_ptr<Form> DrillSet::GetFirstInvalidForm() const
{
    Subset* subset = GetSubset(-1);
    if (!subset)
        return nullptr;
    for (const std::shared_ptr<Form>& form : subset->GetForms())
        if (form && form->IsInvalid())
            return form;
    return nullptr;
}

void DrillSet::SelectFormsInRect(WidgetExpand& rect, FormPod& pod)
{
    if (Subset* subset = GetSubset(-1))
        subset->SelectFormsInRect(rect, pod);
}

void DrillSet::RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName)
{
    wxLogStatus("DrillSet::RemovePerformerFromFormByName formName=%s, performerName=%s", formName, performerName);
    Subset* subset = GetSubset(-1);
    if (!subset)
        return;
    // Does not stop at the first match, unlike DeleteForm: several forms may share the name, and
    // the performer leaves them all.
    for (const std::shared_ptr<Form>& form : subset->GetForms())
        if (form && form->GetName() == formName)
            form->RemovePerformerByName(performerName);
}

void DrillSet::PushCurrentSubset(int index)
{
    // Holds a single index, not a stack: a second push before the pop overwrites the first. The
    // index is stored even when the new one is invalid and changes nothing, so the matching pop
    // still returns to the same subset.
    pushedSubset = currentSubset;
    SetCurrentSubset(index);
}

void DrillSet::PopCurrentSubset()
{
    SetCurrentSubset(pushedSubset);
}

// --- Counting ----------------------------------------------------------------------------------------------------

int DrillSet::GetTotalCounts() const
{
    int total = 0;
    for (const auto& subset : _subsetList)
        total += subset->GetCounts();
    return total;
}

int DrillSet::GetCountsForSubset(int index) const
{
    const Subset* subset = GetSubset(index);
    if (!subset) {
        wxLogError("DrillSet::GetCountsForSubset subset %i doesn't exist", index);
        return 1;
    }
    return subset->GetCounts();
}

int DrillSet::GetCountsBetweenSubsets(int a, int b) const
{
    const int count = GetNumberOfSubsets();
    // An index equal to the number of subsets is allowed because it stands for the end of the set.
    // The sum takes in the lower index and leaves out the higher, in either argument order: with
    // subsets of 8, 8 and 16 counts, 0 and 2 give 16, and 2 and 3 give 16.
    if (a < 0 || b < 0 || a > count || b > count)
        return 0;
    int total = 0;
    for (int i = std::min(a, b); i < std::max(a, b); ++i)
        total += GetCountsForSubset(i);
    return total;
}

int DrillSet::GetCountInSubset(int countInSet, int* subsetIndex) const
{
    // Works with a number of counts instead of an index from 0, hence the + 1 here and the - 1 on
    // return. With subsets of 8 and 16 counts, count 7 becomes 8, fits the first subset and
    // returns 7; count 8 becomes 9, leaves 1 for the second subset and returns 0. Past the end,
    // subsetIndex is left at the last subset.
    int remaining = countInSet + 1;
    for (int i = 0; i < GetNumberOfSubsets(); ++i) {
        if (subsetIndex)
            *subsetIndex = i;
        const int counts = GetCountsForSubset(i);
        if (remaining - counts <= 0)
            return remaining - 1;
        remaining -= counts;
    }
    return -1;
}

int DrillSet::GetCountInSet(int subsetIndex, int countInSubset) const
{
    // The reverse of GetCountInSubset: the counts of the subsets before this one are added, so
    // count 3 of subset 1 after a subset of 8 is count 11 of the set.
    int count = countInSubset;
    for (int i = 0; i < subsetIndex; ++i)
        count += GetCountsForSubset(i);
    return count;
}

bool DrillSet::IsSubsetStart(int countInSet) const
{
    // With two subsets of 8 counts, 0 and 8 are starts, but 16 is not: it is the end of the set
    // and no subset begins there.
    int start = 0;
    for (const auto& subset : _subsetList) {
        if (countInSet == start)
            return true;
        if (countInSet < start)
            return false;
        start += subset->GetCounts();
    }
    return false;
}

void DrillSet::SetTotalCounts(int total)
{
    if (_subsetList.empty())
        return;
    if (_subsetList.size() == 1) {
        _subsetList.front()->SetCounts(total);
        return;
    }
    int others = 0;
    for (size_t i = 0; i + 1 < _subsetList.size(); ++i)
        others += _subsetList[i]->GetCounts();
    // The other subsets keep their counts, so the set can end up longer than asked. With 8, 8 and
    // 4 counts, a total of 20 leaves 4 for the last; a total of 10 would leave -6, so the last
    // gets 1 and the set holds 17.
    _subsetList.back()->SetCounts(std::max(1, total - others));
}

int DrillSet::CountNonHaltSubsets(int index) const
{
    if (!IsValidSubset(index))
        return 0;
    int count = 0;
    for (int i = 1; i <= index; ++i)
        if (!_subsetList[i]->IsHalt())
            ++count;
    return count;
}

int DrillSet::CountMovingSubsets() const
{
    // Starts at 1 for subset 0, which is counted without a look at its halt flag;
    // CountNonHaltSubsets leaves it out, so the two differ by one for the last index.
    int count = 1;
    for (int i = 1; i < GetNumberOfSubsets(); ++i)
        if (!_subsetList[i]->IsHalt())
            ++count;
    return count;
}

Subset* DrillSet::GetSubsetByNumber(int number, int* subsetIndex) const
{
    if (number == 0) {
        if (subsetIndex)
            *subsetIndex = 0;
        return GetSubset(0);
    }
    // Halts take no number: when subset 1 is a halt and subset 2 is not, number 1 is the subset at
    // index 2. When no subset has the number, subsetIndex is left as it was.
    int count = 0;
    for (int i = 1; i < GetNumberOfSubsets(); ++i) {
        if (_subsetList[i]->IsHalt())
            continue;
        if (++count == number) {
            if (subsetIndex)
                *subsetIndex = i;
            return _subsetList[i].get();
        }
    }
    return nullptr;
}

// --- Structure ---------------------------------------------------------------------------------------------------

int DrillSet::SplitSubsetAt(int countInSet)
{
    int end = 0;
    for (int i = 0; i < GetNumberOfSubsets(); ++i) {
        Subset* subset = _subsetList[i].get();
        end += subset->GetCounts();
        // A count on a boundary belongs to the subset that begins there, so the one ending at it
        // is passed over. With two subsets of 8, count 12 passes the first (8 <= 12) and stops at
        // the second with end 16.
        if (end <= countInSet)
            continue;
        // Taken before SetCounts shortens the subset, since the start is worked out from its old
        // length. For count 12 above the start is 8, so the subset keeps 12 - 8 = 4 counts and the
        // new one gets 16 - 12 = 4.
        const int start = end - subset->GetCounts();
        subset->SetCounts(countInSet - start);
        auto added = std::make_unique<Subset>();
        added->SetCounts(end - countInSet);
        // Both halves keep the same print scale and origin; nothing but these and the counts is
        // given to the new subset here.
        const auto scale = subset->GetPrintUserScale();
        added->SetPrintUserScale(scale.first, scale.second);
        added->SetPrintOrigin(subset->GetPrintOrigin());
        _subsetList.insert(_subsetList.begin() + i + 1, std::move(added));
        // Has to follow the insert: before it, i + 1 may be out of range, and SetCurrentSubset
        // would ignore it.
        SetCurrentSubset(i + 1);
        return i + 1;
    }
    return 0;
}

void DrillSet::MergeSubsetIntoPrevious(int index)
{
    // Subset 0 has no previous subset to take its counts.
    if (!IsValidSubset(index) || index == 0)
        return;
    // Out of the list before it is deleted: the forms it deletes tell their performers, who may ask the set.
    std::unique_ptr<Subset> merged = std::move(_subsetList[index]);
    Subset* previous = _subsetList[index - 1].get();
    previous->SetCounts(previous->GetCounts() + merged->GetCounts());
    // The slot at index is already empty here. If it was the current one, the deselection finds no
    // subset and returns; otherwise the forms of the subset that was current are deselected. The
    // merged subset itself is destroyed on return, after the erase.
    SetCurrentSubset(index - 1);
    _subsetList.erase(_subsetList.begin() + index);
}

DrillSet& DrillSet::ClearSubsetList(bool includeFirst)
{
    wxLogStatus("DrillSet::ClearSubsetList");
    // With includeFirst the list is left empty, and the caller has to put a subset back before the
    // set is used. The minimum keeps an already empty list from growing by a null pointer.
    _subsetList.resize(includeFirst ? 0 : std::min<std::size_t>(_subsetList.size(), 1));
    currentSubset = 0;
    pushedSubset = 0;
    return *this;
}

void DrillSet::TakeSubsetsFrom(DrillSet& other)
{
    // Taking from itself would end in clearing its own list.
    if (&other == this)
        return;
    // The subsets go behind those this set already has; nothing is replaced.
    std::move(other._subsetList.begin(), other._subsetList.end(), std::back_inserter(_subsetList));
    other._subsetList.clear();
    other.currentSubset = 0;
    other.pushedSubset = 0;
}

void DrillSet::RenameForms(int setNumber)
{
    for (int i = GetNumberOfSubsets() - 1; i >= 0; --i)
        _subsetList[i]->RenameForms(setNumber, i);
}

void DrillSet::AppendSubset(std::unique_ptr<Subset> subset)
{
    if (subset)
        _subsetList.push_back(std::move(subset));
}

std::vector<std::unique_ptr<Subset>> DrillSet::DetachSubsets(int from)
{
    // Out of range values are pulled in: a negative one takes every subset, one past the end takes
    // none.
    from = std::clamp(from, 0, GetNumberOfSubsets());
    std::vector<std::unique_ptr<Subset>> taken(std::make_move_iterator(_subsetList.begin() + from),
                                               std::make_move_iterator(_subsetList.end()));
    _subsetList.erase(_subsetList.begin() + from, _subsetList.end());
    // Both indexes are cut back directly, without the deselection of SetCurrentSubset. With five
    // subsets and from 3, subsets 0 to 2 stay, so a current index of 4 becomes 2.
    const int last = std::max(0, GetNumberOfSubsets() - 1);
    currentSubset = std::min(currentSubset, last);
    pushedSubset = std::min(pushedSubset, last);
    return taken;
}

// --- JSON --------------------------------------------------------------------------------------------------------

void DrillSet::EmitJsonRapid(rapidjson::Value& object, int index, rapidjson::Document::AllocatorType& allocator,
                             std::optional<int> setTime) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("setId", index, allocator);
    object.AddMember("tempo", static_cast<double>(tempo), allocator);
    if (setTime)
        object.AddMember("setTime", *setTime, allocator);
    rapidjson::Value subsets(rapidjson::kArrayType);
    for (int j = 0; j < GetNumberOfSubsets(); ++j) {
        // PushBack takes the value over and leaves element null, so each subset needs a fresh one.
        rapidjson::Value element(rapidjson::kObjectType);
        _subsetList[j]->EmitJsonRapid(element, j, allocator);
        subsets.PushBack(element, allocator);
    }
    object.AddMember("subsets", subsets, allocator);
}

// Elements of 8, 16 and 4 counts give a total of 28 and starts of 8 and 24. On false, total and
// starts are left untouched.
bool DrillSet::ParseSubsetCounts(const rapidjson::Value& object, int& total, std::vector<int>& starts)
{
    if (!object.IsObject())
        return false;
    auto it = object.FindMember("subsets");
    if (it == object.MemberEnd() || !it->value.IsArray())
        return false;
    total = 0;
    starts.clear();
    bool first = true;
    for (const rapidjson::Value& element : it->value.GetArray()) {
        // An element that is no object, or has no integer "counts", is taken as 8 counts, so
        // positions in the array still match the subsets.
        int counts = 8;
        if (element.IsObject()) {
            auto c = element.FindMember("counts");
            if (c != element.MemberEnd() && c->value.IsInt())
                counts = c->value.GetInt();
        }
        // More come only from a damaged file.
        counts = std::min(std::max(counts, 0), kMostCounts - total);
        if (!first)
            starts.push_back(total);
        first = false;
        total += counts;
    }
    return true;
}

void DrillSet::ImportJsonRapid(const rapidjson::Value& object)
{
    int total = 0;
    std::vector<int> starts;
    // Rebuilds the subsets by cutting one long one, so the set should still have just its initial
    // subset. For a total of 28 with starts 8 and 24, it grows to 28, is split into 8 and 20, then
    // into 8, 16 and 4. The tempo below is read even when this fails for want of a "subsets"
    // array.
    if (ParseSubsetCounts(object, total, starts)) {
        SetTotalCounts(total);
        for (int start : starts)
            SplitSubsetAt(start);
    }
    if (!object.IsObject())
        return;
    auto it = object.FindMember("tempo");
    if (it != object.MemberEnd() && it->value.IsNumber()) {
        const float stored = static_cast<float>(it->value.GetDouble());
        // Playback divides by the tempo: a file must not bring one outside the range every other path keeps.
        tempo = ClampTempo(stored);
    }
}

void DrillSet::ImportSubsetsJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    auto it = object.FindMember("subsets");
    if (it == object.MemberEnd() || !it->value.IsArray())
        return;
    // Elements are matched to subsets by position, so ImportJsonRapid must have created the
    // subsets from the same object before.
    for (rapidjson::SizeType j = 0; j < it->value.Size(); ++j)
        if (Subset* subset = GetSubset(static_cast<int>(j)))
            subset->ImportJsonRapid(it->value[j]);
}

// --- Archive -----------------------------------------------------------------------------------------------------

template <class Archive>
void DrillSet::save(Archive& ar, const unsigned int /*version*/) const
{
    // This order is the file format: load reads the subsets and then the tempo, and both have to
    // change together.
    qvt::SaveOwnedList(ar, _subsetList);
    ar << tempo;
}

template <class Archive>
void DrillSet::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("DrillSet::Load");
    // Empties the list, first subset included, so the constructor's subset does not stay in front
    // of those read.
    ClearSubsetList(true);
    wxLogStatus("DrillSet::Load - set %i", ++SetsLoaded());
    try {
        qvt::LoadOwnedList(ar, _subsetList, kMostSubsets);
    } catch (...) {
        // A set never stands without a subset, even one its owner is about to drop.
        ClearSubsetList(true);
        _subsetList.push_back(std::make_unique<Subset>());
        throw;
    }
    if (_subsetList.empty()) {
        wxLogWarning("DrillSet::Load - the set has no subsets; a subset of 8 counts takes their place");
        _subsetList.push_back(std::make_unique<Subset>());
    }
    ar >> tempo;
    tempo = ClampTempo(tempo);
    // The numbering functions start their halt checks at index 1 and treat subset 0 as moving, so
    // a halt flag there would contradict them.
    if (_subsetList.front()->IsHalt()) {
        wxLogStatus("DrillSet::Load - isHalt is True for first Subset -> setting isHalt to False");
        _subsetList.front()->SetHalt(false);
    }
    // The groups follow the tempo in the stream, one lot per subset in list order. Reading them
    // from a file that has none would use up data belonging to whatever comes next.
    if (version == 0 && GetLoadingSetListVersion() < 0.9f) {
        for (const auto& subset : _subsetList)
            subset->LoadLegacyGroups(ar);
    }
}

// The template bodies are visible only in this source file, so the archive types used elsewhere
// must be instantiated here; another archive type needs its own line.
template void DrillSet::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillSet::load(qvt::TextIArchive&, const unsigned int);
