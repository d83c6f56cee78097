// The set list in the two drill file forms, and the rehearsal-mark labels.
//
// Archive drill file (a boost text archive rooted at the main frame) carries the set list in two places:
//   - after the drill file version: the list's version, a float (0.9 for a list made by this program; a list read
//     from an old file keeps its old version and writes it back);
//   - after the performer list and the field: the list object, class version 1:
//       first set number (int, from class version 1; class version 0 loads as 1), then the sets as a collection
//       of DrillSet pointers.
//   Files whose list version is below 0.9 and whose main frame class version is below 2 follow the list object
//   with the legacy forms: per set, an int count and that many forms (LoadLegacyForms).
//
// JSON production document: "setData" is an array with one object per set ("setId", "tempo", "setTime",
// "subsets"). The first set number travels in the production segment ("startingSet"). It is read in two passes:
// the sets, counts, tempos and set times before the performers, the subsets' contents after them.

#include "sets/DrillSetListSingleton.h"

#include "forms/Form.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {
// Far beyond any show; a damaged count asks for no more.
constexpr std::size_t kMostSets = 100000;
}  // namespace

// ---- Archive --------------------------------------------------------------------------------------------------

template <class Archive>
void DrillSetListSingleton::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_firstSetNumber;
    qvt::SaveOwnedList(ar, m_sets);
}

template <class Archive>
void DrillSetListSingleton::load(Archive& ar, const unsigned int version)
{
    int firstSetNumber = 1;
    if (version >= 1)
        ar >> firstSetNumber;
    m_firstSetNumber = firstSetNumber;
    m_sets.clear();

    // Version-0 sets of files below list version 0.9 carry legacy groups; the sets need to know.
    DrillSet::SetLoadingSetListVersion(m_version);
    // On an error the sets read so far, the one being read included, are whole objects; none is kept.
    std::vector<std::unique_ptr<DrillSet>> sets;
    qvt::LoadOwnedList(ar, sets, kMostSets);
    m_sets = std::move(sets);
}

template void DrillSetListSingleton::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillSetListSingleton::load(qvt::TextIArchive&, const unsigned int);

void DrillSetListSingleton::LoadLegacyForms(qvt::TextIArchive& ar)
{
    if (m_version >= kCurrentVersion)
        return;
    for (auto& set : m_sets) {
        Subset* subset = set->GetSubset(-1);
        subset->DeleteForms();
        int count = 0;
        ar >> count;
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<Form> form = Form::LoadThisForm(ar, 0);
            if (!form)
                continue;
            subset->GetForms().push_back(form);
            form->UpdateWidgets(true);
        }
    }
}

// ---- JSON -----------------------------------------------------------------------------------------------------

void DrillSetListSingleton::EmitJsonRapid(rapidjson::Value& target, rapidjson::Document::AllocatorType& allocator)
{
    target.SetArray();
    const bool withTimes = m_timeline && m_timeline->IsUsingMusicTimes();
    for (int i = 0; i < GetNumberOfSets(); ++i) {
        std::optional<int> setTime;
        if (withTimes)
            setTime = static_cast<int>(m_timeline->GetTimeForSetAndCount(i + 1, 1));
        rapidjson::Value object(rapidjson::kObjectType);
        m_sets[i]->EmitJsonRapid(object, i, allocator, setTime);
        target.PushBack(object, allocator);
    }
}

void DrillSetListSingleton::ImportSetsJsonRapid(const rapidjson::Value& setData, int documentVersion)
{
    m_sets.clear();
    if (!setData.IsArray())
        return;

    // Set numbers count the object elements only, so that a damaged element moves no later set.
    for (const rapidjson::Value& element : setData.GetArray()) {
        if (!element.IsObject())
            continue;
        AddNewSet(16, -1, false, true);
        DrillSet* set = m_sets.back().get();
        set->ImportJsonRapid(element);
        // Playback divides by the tempo: a file keeps it within the range every other path keeps.
        set->SetTempo(ClampTempo(set->GetTempo()));
    }

    if (!m_timeline)
        return;
    int setNumber = 0;
    for (const rapidjson::Value& element : setData.GetArray()) {
        if (!element.IsObject())
            continue;
        ++setNumber;
        auto it = element.FindMember("setTime");
        if (it == element.MemberEnd())
            continue;
        // A time beyond an int is past anything the timeline holds (which holds it further): it is read as the
        // int nearest it, so that the beat added below cannot overflow.
        long time = 0;
        if (it->value.IsInt64())
            time = static_cast<long>(std::clamp<int64_t>(it->value.GetInt64(), std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
        else if (it->value.IsUint64())
            time = std::numeric_limits<int>::max();
        if (documentVersion < 4) {
            // Older documents stored the time one beat (of the set before) early.
            const double tempo = m_sets[setNumber > 1 ? setNumber - 2 : 0]->GetTempo();
            if (tempo > 0)
                time += static_cast<long>(60000 / tempo);
        }
        m_timeline->SetSetTime(setNumber, time);
    }
}

void DrillSetListSingleton::ImportSubsetsJsonRapid(const rapidjson::Value& setData)
{
    if (!setData.IsArray())
        return;
    int setNumber = 0;
    for (const rapidjson::Value& element : setData.GetArray()) {
        if (!element.IsObject())
            continue;
        ++setNumber;
        auto it = element.FindMember("subsets");
        if (it == element.MemberEnd() || !it->value.IsArray())
            continue;
        if (DrillSet* set = FindSet(setNumber))
            set->ImportSubsetsJsonRapid(element);
    }
}

// ---- Rehearsal marks ------------------------------------------------------------------------------------------

wxString DrillSetListSingleton::GetRehearsalMarkLabel(int set, int subset)
{
    // "Top" as a musician says it: the start of the piece, before the first mark.
    const wxString top = "[" + wxGETTEXT_IN_CONTEXT("rehearsal mark", "Top") + "]";
    if (m_sets.empty())
        return top;
    Resolve(set, subset);
    if (!IsValidSubset(set, subset)) {
        set = GetNumberOfSets();
        subset = m_sets.back()->GetNumberOfSubsets() - 1;
    }
    const Subset* current = m_sets[set - 1]->GetSubset(subset);
    if (current->GetRehearsalMarkOverride())
        return "[" + *current->GetRehearsalMarkOverride() + "]";

    int marks = 0;
    for (int s = 1; s <= set; ++s) {
        const DrillSet* drillSet = m_sets[s - 1].get();
        const int last = s < set ? drillSet->GetNumberOfSubsets() - 1 : subset;
        for (int ss = 0; ss <= last; ++ss)
            if (drillSet->GetSubset(ss)->GetRehearsalMark())
                ++marks;
    }
    if (marks == 0)
        return top;

    int n = marks - 1 + (GetSegmentStartingRehearsalMark() - 'A');
    wxString prefix;
    for (int j = 0; n > 25; ++j) {
        n -= 26;
        prefix += wxUniChar('A' + j);
    }
    return "[" + prefix + wxUniChar('A' + n) + "]";
}

bool DrillSetListSingleton::HasRehearsalMark(int set, int subset)
{
    Resolve(set, subset);
    if (!IsValidSubset(set, subset)) {
        wxLogDebug("DLS::HasRehearsalMark: Subset doesn't exist set=%i, subset=%i", set, subset);
        return false;
    }
    return m_sets[set - 1]->GetSubset(subset)->GetRehearsalMark();
}
