/*
 * Builds and tears down a performer and changes its figure, look, groups, prop and list of sets.
 * Figure and marker work goes through the installed PerformerServices, whose pointer each
 * performer takes once, when it is constructed. Figure instances are tied to the performer's
 * address as owner, which is how a change of model and the destructor find them again. Changes of
 * instrument, uniform or metadata also reset the matching default count events.
 */
#include "performers/Performer.h"

#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <algorithm>
#include <atomic>

namespace {

PerformerServices* g_performerServices = nullptr;

} // namespace

void PerformerServices::Install(PerformerServices* services)
{
    // Reaches only performers constructed afterwards; existing ones keep the pointer they took, so
    // the services must outlive them.
    g_performerServices = services;
}

PerformerServices* PerformerServices::Installed()
{
    return g_performerServices;
}

Performer::Performer()
    : GroupableObject(std::string()),
      gui(PerformerServices::Installed())
{
    if (gui) {
        // The new instance becomes the current one, and the owner, blend and animation calls below
        // act on whichever is current, so no other instance may be made in between.
        instanceIndex = gui->NewModelSetInstance("James");
        gui->SetNewInstanceOwner(this);
        // The new figure starts in its resting pose.
        gui->SetMotionBlend(0, 0.0f, 0.0f, 0.0f);
        gui->UpdateCurrentModelAnimation(0.0f, 15.0f);
    }
    RebuildMarkerBitmap();
    setData.reserve(32);
}

// The performer's figure instance goes with it (a performer that a closed drill or its undo held last).
Performer::~Performer()
{
    if (gui)
        gui->ReleaseModelInstances(this);
    for (std::unique_ptr<PerformerSetData>& data : setData)
        data.reset();
    setData.clear();
    groupNames.clear();
    prop.reset();
}

// ---- Groups ---------------------------------------------------------------------------------------------------

void Performer::AddGroupName(std::string groupName)
{
    if (!HasGroupName(groupName))
        groupNames.push_back(std::move(groupName));
}

void Performer::RemoveGroupName(std::string groupName)
{
    const auto it = std::find(groupNames.begin(), groupNames.end(), groupName);
    if (it != groupNames.end())
        groupNames.erase(it);
}

bool Performer::HasGroupName(const std::string& groupName) const
{
    return std::find(groupNames.begin(), groupNames.end(), groupName) != groupNames.end();
}

// ---- Figure and look ------------------------------------------------------------------------------------------

void Performer::SetModel(const wxString& name)
{
    if (name == model)
        return;
    // Its own instance goes, found by its owner: a performer read back while the list still holds another of its
    // name (the drill put back by an undo) must not free that one's.
    if (gui)
        gui->ReleaseModelInstances(this);
    SetModelInstance(name);
}

void Performer::SetModelInstance(const wxString& name)
{
    if (gui) {
        instanceIndex = gui->NewModelSetInstance(name);
        // Must follow the creation directly, since it marks the instance just made; without an
        // owner, ReleaseModelInstances(this) would not find it.
        gui->SetNewInstanceOwner(this);
    }
    model = name;
    sallyFigure = name == "Sally";
    // A figure of another model may follow every step (SetCurrentSetAndCount).
    statesData = nullptr;
}

void Performer::SetInstrument(const wxString& name)
{
    instrument = name;
    SetDefaultEventValue(1702);
}

void Performer::SetBaseUniform(const wxString& name)
{
    baseUniform = name;
    SetDefaultEventValue(1707);
}

void Performer::SetMarker(const wxString& fileName)
{
    marker = fileName;
    RebuildMarkerBitmap();
}

void Performer::SetColour(const wxColour& value)
{
    colour = value;
    // Scales 0 to 255 down to 0 to 1: a red of 51 becomes 0.2.
    colourValue.r = static_cast<float>(value.Red()) / 255.0f;
    colourValue.g = static_cast<float>(value.Green()) / 255.0f;
    colourValue.b = static_cast<float>(value.Blue()) / 255.0f;
    // The bitmap is tinted with the colour, so it has to be made again.
    RebuildMarkerBitmap();
}

void Performer::RebuildMarkerBitmap()
{
    markerBitmap = gui ? gui->CreatePerformerMarkerBitmap(marker, colour) : wxNullBitmap;
}

void Performer::ApplyMetadata(const wxString& name, const std::string& tagText, const wxString& instrumentName,
                              const wxString& chairText, const wxString& markerName)
{
    displayName = name;
    tag = tagText;
    instrument = instrumentName;
    chair = chairText;
    // Takes the name without its extension, unlike SetMarker: "X3" becomes "X3.png".
    marker = markerName + ".png";
    SetInstrument(instrumentName);
    SetDefaultEventValue(1706);
    SetDefaultEventValue(1701);
}

// ---- Prop -----------------------------------------------------------------------------------------------------

namespace {

std::atomic<std::uint64_t> g_kindRevision{0};

} // namespace

std::uint64_t Performer::GetKindRevision()
{
    return g_kindRevision.load(std::memory_order_relaxed);
}

void Performer::SetIsProp(bool value)
{
    // Swapping one prop for another leaves the flag as it is, so the revision does not move.
    if (isProp == value)
        return;
    isProp = value;
    // Relaxed order is enough for a bare change count; it does not publish the performer's other
    // data to another thread.
    g_kindRevision.fetch_add(1, std::memory_order_relaxed);
}

void Performer::SetPropWithDeleter(PropBase* newProp, PropDeleter deleter)
{
    // Without this test, handing in the prop already held would delete it and then keep the
    // dangling pointer.
    if (newProp == prop.get())
        return;
    prop.reset();
    prop = std::unique_ptr<PropBase, PropRelease>(newProp, PropRelease{deleter});
    SetIsProp(newProp != nullptr);
}

std::unique_ptr<PropBase, PerformerPropRelease> Performer::DetachProp()
{
    // The move takes the deleter along and leaves prop null, so the performer's destructor cannot
    // delete what the caller now owns.
    std::unique_ptr<PropBase, PerformerPropRelease> held = std::move(prop);
    SetIsProp(false);
    return held;
}

// ---- Sets -----------------------------------------------------------------------------------------------------

PerformerSetData* Performer::GetSetData(int set) const
{
    // Sets count from 1: with three sets, 1 to 3 map to entries 0 to 2, while 0 and 4 give null.
    if (set < 1 || set > GetNumberOfSets())
        return nullptr;
    return setData[static_cast<size_t>(set - 1)].get();
}

void Performer::AppendSetData(std::unique_ptr<PerformerSetData> data)
{
    // Null data is dropped, so it adds no set.
    if (data) {
        ReserveSets(setData.size() + 1);
        setData.push_back(std::move(data));
    }
}
