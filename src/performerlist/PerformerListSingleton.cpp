/*
 * Keeps the one current performer list, creates and tears it down, and finds performers by the
 * number in their name. The performers sit in a vector; a table indexed by number, with a map for
 * large numbers, gives their positions in it. Both must be brought up to date whenever the vector
 * changes, and a revision counter tells cached results such as the prop indices to refresh. The
 * constructor also connects the list to the drill set list and to the playback timing, and the
 * destructor undoes this before the members go.
 */
#include "performerlist/PerformerListSingleton.h"

#include "forms/Form.h"
#include "foundation/PageFonts.h"
#include "performerlist/GOFunction.h"
#include "performerlist/PerformerListLink.h"
#include "performerlist/PerformerNumber.h"
#include "motion/MotionObject.h"
#include "performers/Performer.h"
#include "setdata/ThreadCountEvent.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/ThreadMetronome.h"

#include <wx/log.h>

#include <utility>

PerformerListSingleton* PerformerListSingleton::s_instance = nullptr;

namespace {

constexpr int kGlRender = 0x1C00;

// Not owned: whoever installs an object must keep it alive until another one or null is installed.
PerformerListUniforms* g_uniforms = nullptr;

// HasInstance is asked first because GetInstance would create a list merely to answer a timing
// question. Without a list the answer is 0.
long long PlaybackMsPerCount()
{
    return PerformerListSingleton::HasInstance() ? PerformerListSingleton::GetInstance()->GetMsPerCount() : 0;
}

} // namespace

void PerformerListUniforms::Install(PerformerListUniforms* uniforms)
{
    g_uniforms = uniforms;
}

// Installing null brings back the answers of FigureAnswers, so callers need not handle an absent
// object.
PerformerListUniforms* PerformerListUniforms::Installed()
{
    return g_uniforms ? g_uniforms : FigureAnswers();
}

// ---- Life cycle ---------------------------------------------------------------------------------------------------

PerformerListSingleton* PerformerListSingleton::GetInstance()
{
    // The constructor sets s_instance itself before it calls Initialize, so code that asks for the
    // list during construction gets this object instead of starting a second one.
    if (!s_instance)
        s_instance = new PerformerListSingleton();
    return s_instance;
}

// Gives write access, so the revision is raised on every call, even if the caller only reads. The
// number table is not touched: after adding, removing or reordering performers the caller has to
// have it brought up to date.
PerformerListSingleton::PerformerVector& PerformerListSingleton::GetPerformers()
{
    PerformerListSingleton* list = GetInstance();
    ++list->m_membershipRevision;
    return list->performers;
}

void PerformerListSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// Changes only which list is current. Neither list is deleted, so the caller must look after the
// one returned, and the drill set list keeps the link it had.
PerformerListSingleton* PerformerListSingleton::ExchangeInstance(PerformerListSingleton* list)
{
    return std::exchange(s_instance, list);
}

PerformerListSingleton::PerformerListSingleton()
    : selection("SELECTION"), link(std::make_unique<PerformerListLink>(*this))
{
    // 24 points, made at that size (a font asked for in pixels is measured at size after size first). A Chinese
    // interface labels in the installed face that covers Chinese (none installed: the ordinary face).
    if (qvt::misc::IsChineseInterface() && !qvt::misc::GetCjkFaceName().empty())
        fontPerformerLabel = wxFont(wxFontInfo(24).FaceName(qvt::misc::GetCjkFaceName()));
    else
        fontPerformerLabel = wxFont(wxFontInfo(24).Family(wxFONTFAMILY_MODERN).Bold());
    s_instance = this;
    Initialize();
    hoveredGroup[0] = -1;
    hoveredGroup[1] = -1;
    InstallServices();
}

PerformerListSingleton::~PerformerListSingleton()
{
    // No metronome thread outlives the list whose playback it beats.
    StopMetronomes();
    // After ExchangeInstance another list may be current, and destroying this one must not unset
    // it.
    if (s_instance == this)
        s_instance = nullptr;
    RemoveServices();
    selection.RemoveAllMembers();
    performerGroups.Clear(false);
    _functionList.Clear(false);
    prv_ReleaseAllPerformers();
}

// The drill set list receives a plain pointer to a link owned here, which is why RemoveServices
// has to run before the link is destroyed.
void PerformerListSingleton::InstallServices()
{
    DrillSetListSingleton::GetInstance()->SetPerformerLink(link.get());
    qvt::SetMsPerCountSource(&PlaybackMsPerCount);
}

void PerformerListSingleton::RemoveServices()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // Another list may have put its own link there in the meantime; that one stays in place.
    if (sets->GetPerformerLink() == link.get())
        sets->SetPerformerLink(nullptr);
    qvt::SetMsPerCountSource(nullptr);
}

// Sets the starting state for both the constructor and Reset. It does not remove performers or
// groups, which is the task of Clear.
void PerformerListSingleton::Initialize()
{
    playing = false;
    firstTickPending = false;
    drawPerformers = true;
    drawProps = true;
    drawEquipment = false;
    showSelectionWidgets = true;
    hasHiddenPerformers = false;
    cameraFollowsPerformer = false;
    playbackSpeed = 0;
    followedPerformer.clear();
    setBlend = 0.0;
    performers.reserve(32);

    auto draw = std::make_shared<GOFunction>(
        [](PerformerListSingleton& list, int /*pass*/) { list.DrawAllPerformers(kGlRender, -1, -1); },
        "DrawAllPerformers");
    // Each run adds a draw entry. Clear deletes the "PLS" group first, so a Reset does not pile up
    // a second one.
    _functionList.AddObjectToGroup(draw, "PLS");
    wxLogStatus("PerformerListSingleton::Initialize _functionList size: %i", _functionList.GetNumberInGroup("PLS"));

    rotateWidget.Reset();
    expandWidget.Reset();
    slantWidget.Reset();
    setList = DrillSetListSingleton::GetInstance();
    if (setList->GetPerformerLink() != link.get() && link)
        setList->SetPerformerLink(link.get());
}

// Removes the content but leaves the switches, such as drawProps, as they are. The draw entry goes
// too, so a list that is to be used again needs Initialize afterwards.
void PerformerListSingleton::Clear()
{
    selection.RemoveAllMembers();
    performerGroups.Clear(false);
    _functionList.DeleteGroup("PLS", false);
    prv_ReleaseAllPerformers();
    pickNames.clear();
}

void PerformerListSingleton::prv_ReleaseAllPerformers()
{
    std::vector<PerformerPtr> leaving;
    // The performers are moved out and the table emptied before any of them is released. Code that
    // runs during their destruction and asks the list then finds it empty, not half destroyed.
    leaving.swap(performers);
    ResetPerformerHashMap();
    leaving.clear();
}

void PerformerListSingleton::Reset()
{
    Clear();
    Initialize();
}

// An exchange, not a copy: a second call with the same held content puts everything back. The
// table and the hidden flag are not exchanged but derived from the performers, so they are worked
// out again at the end.
void PerformerListSingleton::SwapDrillContent(DrillContent& held)
{
    performers.swap(held.performers);
    performerGroups.SwapGroups(held.groups);
    std::swap(totalPerformersCreated, held.totalPerformersCreated);
    std::swap(drawPerformers, held.drawPerformers);
    std::swap(drawProps, held.drawProps);
    std::swap(drawEquipment, held.drawEquipment);
    std::swap(fontPerformerLabel, held.labelFont);
    ResetPerformerHashMap();
    UpdateHiddenFlag();
}

// ---- Look-up --------------------------------------------------------------------------------------------------

void PerformerListSingleton::ResetPerformerHashMap()
{
    // Raising the revision here makes PropIndices scan again, since its stored positions may now
    // point to other performers.
    ++m_membershipRevision;
    performerHashMap.clear();
    performerHashOverflow.clear();
    performerHashMap.reserve(performers.size());
    // If two performers carry the same number, the later one overwrites the earlier and is the one
    // that look-ups return.
    for (std::size_t i = 0; i < performers.size(); ++i)
        prv_IndexPerformerAt(i);
}

// Call this after the new performer has been appended, because it indexes the last position only.
void PerformerListSingleton::prv_IndexAddedPerformer()
{
    // The table's bound grows with the list, so a number kept apart before may belong in the table now: with
    // numbers kept apart the whole table is made again, as a load makes it.
    if (!performerHashOverflow.empty() || performers.empty()) {
        ResetPerformerHashMap();
        return;
    }
    ++m_membershipRevision;
    prv_IndexPerformerAt(performers.size() - 1);
}

// A performer whose name is not a number, or is negative, stays in the list but cannot be found
// through the table.
void PerformerListSingleton::prv_IndexPerformerAt(std::size_t i)
{
    const std::string& name = performers[i]->GetName();
    std::int32_t number = 0;
    if (!qvt::perf::ParseNumber(name, number)) {
        wxLogError("PLS::ResetPerformerHashMap cannot convert performerperformer %s name to long, continuing to "
                   "next performer.",
                   wxString(name));
        return;
    }
    if (number < 0)
        return;
    // Numbers come from files: a table entry per number up to the highest would let one stray number
    // allocate gigabytes, so large numbers go to a map.
    if (static_cast<std::size_t>(number) >= qvt::perf::TableBound(performers.size())) {
        performerHashOverflow[number] = static_cast<std::int32_t>(i);
        return;
    }
    // The gap is filled with -1, meaning no performer: number 7 with a table of size 3 makes it
    // size 8, and entries 3 to 6 hold -1.
    if (performerHashMap.size() < static_cast<std::size_t>(number) + 1)
        performerHashMap.resize(static_cast<std::size_t>(number) + 1, -1);
    performerHashMap[static_cast<std::size_t>(number)] = static_cast<std::int32_t>(i);
}

// Each way of failing writes an error and returns null, so use it where the performer is expected
// to exist. Only the number is compared, not the text of the name.
PerformerListSingleton::PerformerPtr PerformerListSingleton::GetPerformerByName(const std::string& name) const
{
    std::int32_t number = 0;
    if (!qvt::perf::ParseNumber(name, number)) {
        wxLogError("PLS::GetPerformerByName cannot convert performer name '%s' to long", wxString(name));
        return nullptr;
    }
    const bool inTable = number >= 0 && static_cast<std::size_t>(number) < performerHashMap.size();
    if (!inTable && (number < 0 || performerHashOverflow.count(number) == 0)) {
        wxLogError("PLS::GetPerformerByName location out of range: %li", static_cast<long>(number));
        return nullptr;
    }
    // A number inside the table can still have no performer, because unused entries hold -1.
    const int index = FindIndex(number);
    if (index < 0) {
        wxLogError("PLS::GetPerformerByName performer %s location is invalid (-1)", wxString(name));
        return nullptr;
    }
    return performers[static_cast<std::size_t>(index)];
}

// The silent counterpart of GetPerformerByName. It also requires the found performer's name to
// equal the given text exactly, not merely to give the same number.
PerformerListSingleton::PerformerPtr PerformerListSingleton::FindPerformer(const std::string& name) const
{
    std::int32_t number = 0;
    if (!qvt::perf::ParseNumber(name, number))
        return nullptr;
    const int index = FindIndex(number);
    if (index < 0 || !performers[static_cast<std::size_t>(index)] ||
        performers[static_cast<std::size_t>(index)]->GetName() != name)
        return nullptr;
    return performers[static_cast<std::size_t>(index)];
}

PerformerListSingleton::PerformerPtr PerformerListSingleton::FindPerformerByNumber(std::int32_t number) const
{
    const int index = FindIndex(number);
    return index < 0 ? nullptr : performers[static_cast<std::size_t>(index)];
}

// Negative numbers are never stored, so they fall through to the map and are not found there.
int PerformerListSingleton::FindIndex(std::int32_t number) const
{
    std::int32_t index = -1;
    if (number >= 0 && static_cast<std::size_t>(number) < performerHashMap.size()) {
        index = performerHashMap[static_cast<std::size_t>(number)];
    } else {
        const auto found = performerHashOverflow.find(number);
        if (found != performerHashOverflow.end())
            index = found->second;
    }
    // The position is checked against the present size because the vector may have shrunk since
    // the table was made. Callers can therefore use any result that is not -1 as an index.
    if (index < 0 || static_cast<std::size_t>(index) >= performers.size())
        return -1;
    return index;
}

PerformerListSingleton::PerformerPtr PerformerListSingleton::GetPerformerByName(const wxString& name) const
{
    return GetPerformerByName(std::string(name.ToStdString()));
}

PerformerListSingleton::PerformerPtr PerformerListSingleton::GetFollowedPerformer() const
{
    // Nobody followed is no error (the camera tool asks as it opens).
    return followedPerformer.empty() ? nullptr : GetPerformerByName(followedPerformer);
}

// A set of -1 replaces both values, even a subset that was given: (-1, 2) becomes the current set
// and its current subset. With (3, -1) only the subset is filled in, and (3, 2) stays unchanged.
void PerformerListSingleton::ResolveMoment(int& set, int& subset) const
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (set == -1) {
        set = sets->GetCurrentSet(&subset);
    } else if (subset == -1) {
        // The returned set number is ignored on purpose, since the caller has named the set.
        sets->GetCurrentSet(&subset);
    }
}
