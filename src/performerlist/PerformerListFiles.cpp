// The performer list's archive and JSON forms, the uniforms in use and the ensemble form.
//
// Archive (class version 7):
//   int n; n x Performer; int groups; groups x (PerformerGroup, int members, members x name);
//   int uniforms; uniforms x (model type, file name); drawPerformers, drawProps, drawEquipment (bool);
//   totalPerformersCreated (int); label font.
// Older versions: performers and groups only from 5; groups as GroupData records below 6; no model type below 3
// ("James"); five dropped booleans before the draw flags in 0; no counter in 0 and 1; no font below 7.
// On load the counter always comes from the performer numbers read.

#include "performerlist/PerformerListSingleton.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "foundation/FontData.h"
#include "foundation/SetMemory.h"
#include "performerlist/PerformerNumber.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

namespace {

// Event kind asked of GetEvent in AddUniformsOf. The result is still cast to CEUniformChange
// there, so the number alone is not relied on.
constexpr int kUniformChange = 1707;
// Reports come at least this often (ms) however large the step.
constexpr long kProgressInterval = 50;

// A count read from an archive; a negative one means the archive is damaged.
int ReadCount(qvt::TextIArchive& ar)
{
    // Starts at zero and accepts zero, which makes the caller's loop run no times. The exception
    // for a negative count is not caught in this file's archive code, so it ends the whole load.
    int count = 0;
    ar >> count;
    if (count < 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    return count;
}

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// them apart. The object must really be a JSON object, because FindMember requires one. The length
// is passed along so that an embedded zero character does not cut the text short.
std::string JsonString(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::string();
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The value must already be known to be a string; the manifest import checks IsString before
// calling. Bytes that are not valid UTF-8 come back from wxString as an empty string.
wxString FromUtf8(const rapidjson::Value& value)
{
    return wxString::FromUTF8(value.GetString(), value.GetStringLength());
}

rapidjson::Value Utf8(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    // The buffer lives only until the return. Passing the allocator makes the JSON value copy the
    // characters into the document's memory; without it the value would point at freed text.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return rapidjson::Value(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()), allocator);
}

} // namespace

// ---- Archive --------------------------------------------------------------------------------------------------

template <class Archive>
void PerformerListSingleton::save(Archive& ar, const unsigned int version) const
{
    wxLogStatus("PLS::save");
    // The reader loops exactly this many times, so the number must match the performers written by
    // the loop below. Everything from here to the font forms one unnamed sequence, and load has to
    // read it in the same order.
    const int count = GetNumberOfPerformers();
    ar << count;
    for (const PerformerPtr& performer : performers) {
        const Performer& written = *performer;
        ar << written;
    }
    // Each set was written with a start state of its own; the runs of equal ones are shared again. No held event
    // is written after the performers, so no state freed here can come back at an address the archive knows.
    for (const PerformerPtr& performer : performers)
        performer->ShareEqualStartStates();

    // All groups are counted and written, including one named SELECTION if it exists; load reads
    // such a group in full and then drops it.
    const int groups = performerGroups.GetNumberOfGroups();
    ar << groups;
    for (Group* group : performerGroups.GetGroups()) {
        // The group's values only: a copy holding the members would take their group names away when it goes.
        PerformerGroup copy("");
        copy.SetName(group->GetName());
        copy.SetLabel(group->GetLabel());
        copy.SetFullDelete(group->GetFullDelete());
        copy.SetShouldPop(group->GetShouldPop());
        copy.SetTransient(group->GetTransient());
        copy.SetColor(group->GetColor());
        const PerformerGroup& written = copy;
        ar << written;
        const int members = group->GetNumberOfMembers();
        // Members are stored as names, not as objects, and are matched to performers again on
        // load.
        ar << members;
        for (int i = 0; i < members; ++i) {
            std::shared_ptr<GroupableObject> member = group->GetMemberAt(i);
            // A member that is gone still writes an empty name, because the count before it has
            // promised one name per position.
            const std::string name = member ? member->GetName() : std::string();
            ar << name;
        }
    }

    // The uniforms come between the groups and the draw flags. Moving this call, or any line below
    // it, would make load read one value as another, since the text archive carries no keys.
    SaveUniforms(ar, version);
    ar << drawPerformers;
    ar << drawProps;
    ar << drawEquipment;
    ar << totalPerformersCreated;
    ar << fontPerformerLabel;
    wxLogStatus("PLS::save End");
}

// Appends to the performers and groups already present and clears nothing, so the list has to be
// reset first, as LoadFromArchive does. The version decides which parts are read; each part must
// be consumed completely even when its values are not wanted, or all later reads are shifted.
template <class Archive>
void PerformerListSingleton::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("PLS::load");
    // For versions 0 to 4 both performers and groups are skipped, and reading starts with the
    // uniforms.
    if (version > 4) {
        const int count = ReadCount(ar);
        // The count comes from the file: reserve only what a real list could need.
        performers.reserve(static_cast<std::size_t>(std::min(count, 100000)));
        wxLogDebug("performerListSize: %d", count);

        // Performers are sorted into those that keep their number and those that need a new one.
        // Names 3, 12a and 3 again, read as 3, 12 and 3, put 3 and 12 in the list and set highest
        // to 12; the second 3 waits and becomes 13 after the loop.
        std::set<std::int32_t> taken;
        std::vector<PerformerPtr> unnumbered;
        std::int32_t highest = 0;
        for (int i = 0; i < count; ++i) {
            // Each performer in the performers' memory, its sets' data in each set's (foundation/SetMemory.h).
            std::optional<qvt::SetMemoryScope> memory(std::in_place, qvt::SetMemory::kPerformers);
            auto performer = std::make_shared<Performer>();
            ar >> *performer;
            // The optional exists so that the memory scope can end here, before the naming and
            // bookkeeping. If reading throws, unwinding ends the scope instead.
            memory.reset();
            const std::string name = performer->GetName();
            const std::int32_t number = qvt::perf::LeadingNumber(name);
            // The order of the tests matters: only positive numbers are entered in the set, and
            // insert reports false for one that is already there. The first performer with a
            // number keeps it, and later ones go to the other list.
            if (number > 0 && taken.insert(number).second) {
                wxLogDebug("Performer: %s", wxString(name));
                // A name with more than its digits ("12a") could never be found by number.
                if (name != std::to_string(number))
                    performer->SetName(std::to_string(number));
                highest = std::max(highest, number);
                performers.push_back(performer);
            } else if (number > 0) {
                wxLogDebug("Found Duplicate Performer: %s, %s", wxString(name), wxString(performer->GetTag()));
                unnumbered.push_back(performer);
            } else {
                wxLogError("PLS::Load unable to convert performer name \"%s\" to int", wxString(name));
                unnumbered.push_back(performer);
            }
        }
        // Performers without a number of their own follow the highest number read, or are numbered from 1 when
        // no number could be read at all, so that none of them is lost.
        if (!taken.empty() || !unnumbered.empty()) {
            // With no performers read at all this block is skipped and the counter keeps its
            // earlier value. If none of the names gave a number, highest is still 0 and the new
            // names are 1, 2 and so on.
            totalPerformersCreated = highest;
            for (const PerformerPtr& performer : unnumbered) {
                // New numbers are given only after every performer has been read, when highest is
                // final. Numbering inside the loop could hand out a number that a later performer
                // in the file already owns. The counter ends at the last number given.
                performer->SetName(std::to_string(++totalPerformersCreated));
                performers.push_back(performer);
            }
        }
        // Done once the names are final and before the groups are read, since their members are
        // added by name.
        ResetPerformerHashMap();

        const int groups = ReadCount(ar);
        for (int g = 0; g < groups; ++g) {
            auto group = std::make_unique<PerformerGroup>("");
            // This block needs at least version 5, so the other branch handles exactly version 5,
            // whose groups are converted from the older record.
            if (version >= 6) {
                ar >> *group;
            } else {
                GroupData record;
                ar >> record;
                group->LoadLegacyRecord(record);
            }
            // The member names follow the group in every version that has groups. They are read
            // into a local list first, so the archive stays in step whatever happens to the group.
            const int members = ReadCount(ar);
            std::vector<std::string> names;
            names.reserve(static_cast<std::size_t>(std::min(members, 100000)));
            for (int m = 0; m < members; ++m) {
                std::string name;
                ar >> name;
                names.push_back(name);
            }
            // This test stands after the member names have been read. Skipping earlier would leave
            // those names in the archive, to be taken for the next group.
            if (group->GetName() == "SELECTION")
                continue;
            // The move below empties the unique pointer, so the plain pointer is taken first. It
            // is used again after AddGroup, which therefore has to keep this same object alive.
            Group* kept = group.get();
            performerGroups.AddGroup(std::move(group));
            AddPerformersToGroup(kept, names);
        }
    }

    // Read for every version, even those that have no performers or groups before it.
    LoadUniforms(ar, version);
    // Version 0 stores five more booleans here. They are read and thrown away so that the next
    // three reads meet the draw flags.
    if (version == 0) {
        bool dropped = false;
        for (int i = 0; i < 5; ++i)
            ar >> dropped;
    }
    ar >> drawPerformers;
    ar >> drawProps;
    ar >> drawEquipment;
    // The stored counter is read only to move past it. The value in use was already worked out
    // from the performer numbers, which cannot fall behind the names in the list.
    if (version > 1) {
        int counter = 0;
        ar >> counter;
    }
    // Files below version 7 leave the label font as it is.
    if (version > 6)
        ar >> fontPerformerLabel;
    FinishLoad();
}

// The reset is needed because load adds to what is there. Exceptions pass through to the caller,
// and the list then holds whatever had been read up to that point.
void PerformerListSingleton::LoadFromArchive(qvt::TextIArchive& ar)
{
    Reset();
    ar >> *this;
}

// Last step shared by the archive load and a completed JSON import. It runs after performers,
// groups and flags are in place; a JSON import that is cancelled or rejected returns without it.
void PerformerListSingleton::FinishLoad()
{
    UpdateHiddenFlag();
    SetCameraFollowPerformer(false);
    UpdatePositions();
}

// Writes the count and then a model type and file name for each entry. The entries come from a
// set, so a uniform worn by many performers is written once.
template <class Archive>
void PerformerListSingleton::SaveUniforms(Archive& ar, const unsigned int /*version*/) const
{
    wxLogStatus("PLS::SaveUniforms");
    const std::shared_ptr<UsedUniformSet> uniforms = GetUsedUniforms();
    wxLogStatus("PLS::SaveUniforms uniformSetSize=%i", static_cast<int>(uniforms->size()));
    const int count = static_cast<int>(uniforms->size());
    ar << count;
    for (const UsedUniform& uniform : *uniforms) {
        wxLogStatus("PLS::SaveUniforms ModelType=%s, modelFilename=%s", uniform.modelType, uniform.fileName);
        ar << uniform.modelType;
        ar << uniform.fileName;
    }
}

// Nothing is stored in the list here: each pair is looked up, the name found is discarded, and the
// result only chooses what is logged. A uniform that cannot be found does not stop the load.
template <class Archive>
void PerformerListSingleton::LoadUniforms(Archive& ar, const unsigned int version)
{
    wxLogStatus("PLS::LoadUniforms");
    const int count = ReadCount(ar);
    wxLogInfo("PLS::LoadUniforms uniformSetsize:%i ", count);
    for (int i = 0; i < count; ++i) {
        wxLogStatus("PLS::LoadUniforms %d", i);
        // Set anew for each entry, because versions 0 to 2 store the file name alone.
        wxString modelType = "James";
        if (version >= 3)
            ar >> modelType;
        wxString fileName;
        ar >> fileName;
        wxLogStatus("PLS::LoadUniforms ModelType=%s, uniformFilename=%s", modelType, fileName);
        // Without installed answers each entry counts as having no model group. The loop still
        // goes on, as the remaining pairs have to be consumed before the draw flags can be read.
        PerformerListUniforms* uniforms = PerformerListUniforms::Installed();
        wxString name;
        const auto result = uniforms ? uniforms->FindUniformByFileName(modelType, fileName, name)
                                     : PerformerListUniforms::Result::NoModelGroup;
        if (result == PerformerListUniforms::Result::NoModelGroup)
            wxLogError("PLS::LoadUniforms: modelGroup %s does not exist.", modelType);
        else if (result == PerformerListUniforms::Result::NoUniform)
            wxLogWarning("PLS::LoadUniforms The Uniform \"%s\" Failed to load", fileName);
    }
}

// ---- Uniforms in use --------------------------------------------------------------------------------------------

void PerformerListSingleton::AddUniformsOf(const Performer& performer, UsedUniformSet& uniforms) const
{
    // With nothing installed to translate names into files, no uniform is added, and the archive
    // and the manifest then both come out with an empty list.
    PerformerListUniforms* lookup = PerformerListUniforms::Installed();
    if (!lookup)
        return;
    const wxString model = performer.GetModel();
    // Gathers names first, without repeats, so that each is looked up once however often the
    // performer changes back to it.
    std::set<wxString> names;
    names.insert(performer.GetBaseUniform());

    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // Sets are numbered from 1 up to and including the last, while counts start at 0. A set of 16
    // counts is searched at counts 0 to 15.
    for (int set = 1; set <= sets->GetNumberOfSets(); ++set) {
        const PerformerSetData* data = performer.GetSetData(set);
        if (!data)
            continue;
        const CountControl* events = data->GetMotionControl()->GetCountControl();
        const int counts = sets->GetCountsForSet(set);
        // The cast gives null both for a count without an event and for an event of another class,
        // so one test covers both.
        for (int count = 0; count < counts; ++count)
            if (const auto* change = dynamic_cast<const CEUniformChange*>(
                    events->GetEvent(static_cast<short>(count), kUniformChange)))
                names.insert(change->GetUniform());
    }

    for (const wxString& name : names) {
        // A name that does not resolve is left out silently, so the result holds only uniforms
        // with a known file. The file name and model together form the entry, and equal pairs from
        // other performers merge.
        wxString fileName;
        if (lookup->FindUniformByName(model, name, fileName) == PerformerListUniforms::Result::Found)
            uniforms.insert(UsedUniform{fileName, model});
    }
}

// Built anew at each call by going through every performer, set and count, so a caller should keep
// the result rather than ask repeatedly. The caller shares ownership and may hold it after the
// list changes.
std::shared_ptr<UsedUniformSet> PerformerListSingleton::GetUsedUniforms() const
{
    auto uniforms = std::make_shared<UsedUniformSet>();
    for (const PerformerPtr& performer : performers)
        AddUniformsOf(*performer, *uniforms);
    return uniforms;
}

// ---- JSON -------------------------------------------------------------------------------------------------------

bool PerformerListSingleton::EmitJsonRapid(rapidjson::Value& document, rapidjson::Document::AllocatorType& allocator,
                                           const ProgressCallback& progress)
{
    // True here means not cancelled, not that anything was written. An empty list adds no members
    // at all, so the draw flags, font and groups are left out as well.
    if (performers.empty()) {
        wxLogMessage("PerformerListSingleton::EmitJsonRapid: No performers to emit.");
        return true;
    }

    rapidjson::Value list(rapidjson::kArrayType);
    rapidjson::Value positions(rapidjson::kArrayType);
    const std::size_t total = performers.size();
    // About a hundred reports for large lists: 250 performers give a step of 2. Below 100 the
    // division gives 0, which max raises to 1, since the remainder by zero further down would be
    // undefined.
    const std::size_t step = std::max<std::size_t>(total / 100, 1);
    wxStopWatch clock;
    // Counts from 1 so that the number can be reported as it is, and the last report reads total
    // of total.
    for (std::size_t i = 1; i <= total; ++i) {
        const Performer& performer = *performers[i - 1];
        rapidjson::Value object(rapidjson::kObjectType);
        performer.EmitJsonRapid(object, allocator);
        // PushBack moves the value and leaves the source null, hence new objects in each round.
        // Both arrays grow together, and the import depends on it: the position at an index
        // belongs to the performer at that index.
        list.PushBack(object, allocator);
        rapidjson::Value position(rapidjson::kObjectType);
        performer.EmitPositionDataJsonRapid(position, allocator);
        positions.PushBack(position, allocator);

        if (progress && (i % step == 0 || i == total || clock.Time() >= kProgressInterval)) {
            // Cancelling returns before anything has been added to the document, which stays as
            // the caller passed it.
            if (!progress(i, total, wxString::Format(_("Performer %zu of %zu"), i, total)))
                return false;
            // Restarts the clock so that the interval is measured from the last report, not from
            // the start of the loop.
            clock.Start();
        }
    }

    document.AddMember("performers", list, allocator);
    document.AddMember("positionData", positions, allocator);

    // Built from the inside out: AddMember moves its value, so each object must be complete before
    // it is put into its parent and may not be filled afterwards through the old variable.
    rapidjson::Value quorvant(rapidjson::kObjectType);
    rapidjson::Value manifest(rapidjson::kObjectType);
    EmitUniformManifestRapid(manifest, allocator);
    quorvant.AddMember("uniformManifest", manifest, allocator);
    // The pen belongs to the field state, so its member is absent when there is no field state or
    // it has no pen. The import accepts that absence.
    if (Gui::HasInstance() && Gui::GetInstance()->GetBullPen()) {
        rapidjson::Value pen(rapidjson::kObjectType);
        Gui::GetInstance()->GetBullPen()->EmitJsonRapid(pen, allocator);
        quorvant.AddMember("bullPen", pen, allocator);
    }
    rapidjson::Value state(rapidjson::kObjectType);
    state.AddMember("drawPerformers", drawPerformers, allocator);
    state.AddMember("drawProps", drawProps, allocator);
    state.AddMember("drawEquipment", drawEquipment, allocator);
    state.AddMember("totalPerformersCreated", totalPerformersCreated, allocator);
    rapidjson::Value font(rapidjson::kObjectType);
    EmitFontToJsonRapid(fontPerformerLabel, font, allocator);
    state.AddMember("fontPerformerLabel", font, allocator);
    quorvant.AddMember("performerListState", state, allocator);

    rapidjson::Value management(rapidjson::kObjectType);
    management.AddMember("quorvant", quorvant, allocator);
    // Without groups the key is omitted instead of holding an empty array.
    if (performerGroups.GetNumberOfGroups() > 0) {
        rapidjson::Value groups(rapidjson::kArrayType);
        performerGroups.EmitJsonRapid(groups, allocator);
        management.AddMember("performerGroups", groups, allocator);
    }
    document.AddMember("performerManagement", management, allocator);
    return true;
}

// Wraps the position array of a fully parsed document as a callback and hands over to the other
// overload, so both ways of import share one set of rules.
bool PerformerListSingleton::ImportJsonRapid(const rapidjson::Value& document, const ProgressCallback& progress)
{
    const rapidjson::Value* positions = nullptr;
    if (document.IsObject()) {
        const auto member = document.FindMember("positionData");
        if (member != document.MemberEnd() && member->value.IsArray())
            positions = &member->value;
    }
    // The pointer may be null at this point. That does no harm because the other overload checks
    // the same member and returns before it calls this function. A false from the receiver ends
    // the walk.
    auto elements = [positions](const std::function<bool(const rapidjson::Value&)>& each) {
        for (const rapidjson::Value& element : positions->GetArray())
            if (!each(element))
                return;
    };
    return ImportJsonRapid(document, positions ? positions->Size() : 0, elements, progress);
}

// Returns false only when the progress callback cancels; malformed input is logged and gives true.
// Positions arrive one at a time through the callback and are paired with performers by order. If
// their count is known, the sizes are compared before any work; if not, they are compared after
// the walk, and a mismatch empties the list again.
bool PerformerListSingleton::ImportJsonRapid(const rapidjson::Value& document, std::optional<std::size_t> positionCount,
                                             const PositionElements& positionElements,
                                             const ProgressCallback& progress)
{
    wxLogMessage("PerformerListSingleton::ImportJsonRapid: Importing performers from JSON.");
    // The counter survives the reset; it is replaced only by a value read below.
    Reset();
    if (!performers.empty()) {
        wxLogMessage("PerformerListSingleton::ImportJsonRapid: Should only be populating an empty list.");
        return true;
    }
    // The reset has already happened, so each rejection from here on leaves an empty list, not the
    // previous one.
    if (!document.IsObject()) {
        wxLogMessage("PerformerListSingleton::ImportJsonRapid: Missing or invalid performers or positionData members.");
        return true;
    }
    const auto list = document.FindMember("performers");
    // The document must contain positionData as an array even when its elements are delivered
    // separately by the callback.
    const auto positions = document.FindMember("positionData");
    if (list == document.MemberEnd() || positions == document.MemberEnd() || !list->value.IsArray() ||
        !positions->value.IsArray()) {
        wxLogMessage("PerformerListSingleton::ImportJsonRapid: Missing or invalid performers or positionData members.");
        return true;
    }
    auto differentSizes = [] {
        wxLogMessage(
            "PerformerListSingleton::ImportJsonRapid: performers and positionData arrays have different sizes.");
    };
    if (positionCount && list->value.Size() != *positionCount) {
        differentSizes();
        return true;
    }

    const std::size_t total = list->value.Size();
    performers.reserve(total);
    // About fifty reports: 500 performers give a step of 10, and fewer than 50 give 1, which keeps
    // the remainder below from dividing by zero.
    const std::size_t step = total >= 50 ? total / 50 : 1;
    wxStopWatch clock;
    std::set<std::int32_t> taken;
    std::vector<PerformerPtr> unnumbered;
    std::int32_t highest = 0;
    // Numbers come from the file: a number already taken, or none, is given a number after the highest one
    // read and the performer follows the others, as in the archive form, so that no two performers share one.
    auto appendUnnumbered = [&]() {
        // Goes on from the highest number read: with 4 and 9 taken, two waiting performers become
        // 10 and 11. Because highest itself is raised, the final comparison with the counter
        // covers them too. The map is rebuilt even if nobody was renumbered, as the performers
        // read above are not in it yet.
        for (const PerformerPtr& performer : unnumbered) {
            performer->SetName(std::to_string(++highest));
            performers.push_back(performer);
        }
        unnumbered.clear();
        ResetPerformerHashMap();
    };
    // Counts the positions seen, whether or not a performer came of them, and so serves both as
    // the index for pairing and as the size for the check after the walk.
    std::size_t i = 0;
    bool cancelled = false;
    positionElements([&](const rapidjson::Value& position) {
        // Elements beyond the performers are only counted (a known count matched already).
        if (i >= total) {
            ++i;
            return !positionCount;
        }
        const rapidjson::Value& object = list->value[static_cast<rapidjson::SizeType>(i)];
        // Advanced before any of the early returns, so that a skipped element does not shift the
        // pairs that follow it.
        const std::size_t index = i++;
        if (!object.IsObject() || !position.IsObject())
            return true;
        // Each performer in the performers' memory, its sets' data in each set's (foundation/SetMemory.h).
        std::optional<qvt::SetMemoryScope> memory(std::in_place, qvt::SetMemory::kPerformers);
        auto performer = std::make_shared<Performer>();
        // One performer that cannot be read is dropped and the import goes on. The memory scope is
        // still active on this path and ends when the lambda returns.
        try {
            performer->ImportJsonRapid(object, position);
        } catch (const std::exception&) {
            wxLogWarning("PerformerListSingleton::ImportJsonRapid: Exception while importing performer %zu", index);
            return true;
        }
        // Ends the performers' memory scope before the group name, the number set and the messages
        // are handled.
        memory.reset();
        // The selection is not kept in files.
        performer->RemoveGroupName("SELECTION");
        std::int32_t number = 0;
        // The number is entered in the set only when it parsed and is positive, so a failed name
        // cannot occupy a number. A duplicate fails on insert and takes the renumbering branch.
        if (qvt::perf::ParseNumber(performer->GetName(), number) && number > 0 && taken.insert(number).second) {
            highest = std::max(highest, number);
            performers.push_back(performer);
        } else {
            wxLogWarning("PerformerListSingleton::ImportJsonRapid: performer \"%s\" has no number of its own and is "
                         "renumbered.",
                         wxString(performer->GetName()));
            unnumbered.push_back(performer);
        }

        // Here the index starts at 0, so the first performer is always reported when it was read,
        // and the last has index total - 1. The values passed on are one higher, to count from 1.
        if (progress && (index % step == 0 || index == total - 1 || clock.Time() >= kProgressInterval)) {
            const wxString message = wxGetTranslation("Performer") + " " + wxString::Format("%zu", index + 1) +
                                     " " + wxGetTranslation("of") + " " + wxString::Format("%zu", total);
            if (!progress(index + 1, total, message)) {
                cancelled = true;
                // False stops the supplier of the positions; the flag outside tells this ending
                // apart from a walk that simply finished.
                return false;
            }
            clock.Start();
        }
        return true;
    });
    // The performers read so far are kept, given their numbers and entered in the map. Groups,
    // settings and the closing refresh are not carried out, and false tells the caller so.
    if (cancelled) {
        wxLogMessage("PerformerListSingleton::ImportJsonRapid: Import cancelled by user.");
        appendUnnumbered();
        return false;
    }
    // Without a known count the comparison is possible only now. For 10 performers, 9 positions
    // leave i at 9 and 11 leave it at 11; in both cases the performers already added are removed
    // again.
    if (!positionCount && i != total) {
        differentSizes();
        Reset();
        return true;
    }
    // Must come before the groups below, which add their members by name.
    appendUnnumbered();

    const auto management = document.FindMember("performerManagement");
    if (management != document.MemberEnd() && management->value.IsObject()) {
        // Every part from here on is optional. A member that is absent or of the wrong type is
        // passed over, and the matching setting keeps its present value.
        const rapidjson::Value& managed = management->value;
        const auto quorvant = managed.FindMember("quorvant");
        if (quorvant != managed.MemberEnd() && quorvant->value.IsObject()) {
            const rapidjson::Value& ours = quorvant->value;
            const auto state = ours.FindMember("performerListState");
            if (state != ours.MemberEnd() && state->value.IsObject()) {
                const rapidjson::Value& values = state->value;
                auto readBool = [&values](const char* key, bool& target) {
                    const auto member = values.FindMember(key);
                    if (member != values.MemberEnd() && member->value.IsBool())
                        target = member->value.GetBool();
                };
                readBool("drawPerformers", drawPerformers);
                readBool("drawProps", drawProps);
                readBool("drawEquipment", drawEquipment);
                // Only a number that fits an int is taken. It is a proposal, not the final value:
                // a stored 5 with performers numbered up to 12 ends as 12 in the comparison near
                // the end.
                const auto counter = values.FindMember("totalPerformersCreated");
                if (counter != values.MemberEnd() && counter->value.IsInt())
                    totalPerformersCreated = counter->value.GetInt();
                const auto font = values.FindMember("fontPerformerLabel");
                if (font != values.MemberEnd() && font->value.IsObject())
                    ImportFontFromJsonRapid(font->value, fontPerformerLabel);
            }
            const auto manifest = ours.FindMember("uniformManifest");
            if (manifest != ours.MemberEnd() && manifest->value.IsObject())
                ImportUniformManifestRapid(manifest->value);
            const auto pen = ours.FindMember("bullPen");
            // Filled only if a pen already exists; the import does not create one.
            if (pen != ours.MemberEnd() && pen->value.IsObject() && Gui::HasInstance() &&
                Gui::GetInstance()->GetBullPen())
                Gui::GetInstance()->GetBullPen()->ImportJsonRapid(pen->value);
        }

        const auto groups = managed.FindMember("performerGroups");
        if (groups != managed.MemberEnd() && groups->value.IsArray()) {
            // Two passes: first the groups themselves are created from the whole array, then each
            // element is visited again to attach its members, which requires the group to be found
            // by its id.
            performerGroups.ImportJsonRapid(groups->value);
            for (const rapidjson::Value& element : groups->value.GetArray()) {
                if (!element.IsObject() || !element.HasMember("members"))
                    continue;
                Group* group = performerGroups.GetGroup(JsonString(element, "id"));
                // A group that the first pass did not produce under this id is passed over
                // together with its members.
                if (!group)
                    continue;
                const std::vector<std::string> names = Group::ImportMembersRapid(element["members"]);
                if (!names.empty())
                    AddPerformersToGroup(group, names);
            }
        }
    }
    // A missing or low counter must not let new performers take numbers that are in use.
    totalPerformersCreated = std::max(totalPerformersCreated, highest);

    FinishLoad();
    return true;
}

// The array is added even when no uniform is in use, so a reader finds the key with an empty list.
// Model type and file name are the same pair that the archive stores.
void PerformerListSingleton::EmitUniformManifestRapid(rapidjson::Value& object,
                                                      rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value list(rapidjson::kArrayType);
    const std::shared_ptr<UsedUniformSet> uniforms = GetUsedUniforms();
    for (const UsedUniform& uniform : *uniforms) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("modelType", Utf8(uniform.modelType, allocator), allocator);
        entry.AddMember("filename", Utf8(uniform.fileName, allocator), allocator);
        list.PushBack(entry, allocator);
    }
    object.AddMember("uniforms", list, allocator);
}

// Like LoadUniforms, this looks up each entry and logs the outcome without changing the list
// itself. A missing or mistyped array ends it quietly.
void PerformerListSingleton::ImportUniformManifestRapid(const rapidjson::Value& object)
{
    const auto list = object.FindMember("uniforms");
    if (list == object.MemberEnd() || !list->value.IsArray())
        return;
    wxLogMessage("%s", wxGetTranslation("ImportUniformManifestRapid: Found") + " " +
                           wxString::Format("%u", list->value.Size()) + " " +
                           wxGetTranslation("uniforms in manifest"));
    PerformerListUniforms* uniforms = PerformerListUniforms::Installed();
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        // An entry needs both texts; one that lacks either is skipped without a message, and the
        // others are still handled.
        const auto model = entry.FindMember("modelType");
        const auto file = entry.FindMember("filename");
        if (model == entry.MemberEnd() || file == entry.MemberEnd() || !model->value.IsString() ||
            !file->value.IsString())
            continue;
        const wxString modelType = FromUtf8(model->value);
        const wxString fileName = FromUtf8(file->value);
        wxLogMessage("ImportUniformManifestRapid: Loading uniform - modelType=%s, filename=%s", modelType, fileName);
        wxString name;
        // Starts from the pointer fetched once before the loop. If it is null, every entry is
        // reported as having no model group.
        const auto result = uniforms ? uniforms->FindUniformByFileName(modelType, fileName, name)
                                     : PerformerListUniforms::Result::NoModelGroup;
        if (result == PerformerListUniforms::Result::NoModelGroup)
            wxLogWarning("ImportUniformManifestRapid: Model group not found for %s", modelType);
        else if (result == PerformerListUniforms::Result::Found)
            wxLogMessage("ImportUniformManifestRapid: Successfully loaded uniform %s for %s", name, modelType);
        else
            wxLogWarning("ImportUniformManifestRapid: Failed to load uniform %s for %s", fileName, modelType);
    }
}

// The reduced form: performers alone, without positions, groups, settings or progress. It
// therefore cannot be read back by ImportJsonRapid, which insists on positionData. With an empty
// list the root gets no performers key.
void PerformerListSingleton::EmitEnsembleJsonRapid(rapidjson::Value& root,
                                                   rapidjson::Document::AllocatorType& allocator) const
{
    if (performers.empty()) {
        wxLogMessage("PerformerListSingleton::EmitEnsembleJsonRapid: No performers to emit.");
        return;
    }
    rapidjson::Value list(rapidjson::kArrayType);
    for (const PerformerPtr& performer : performers) {
        rapidjson::Value object(rapidjson::kObjectType);
        performer->EmitJsonRapid(object, allocator);
        list.PushBack(object, allocator);
    }
    root.AddMember("performers", list, allocator);
}

// The template bodies are defined in this source file, so other sources can link only to the
// instances named here. Writing uses Boost's text archive and reading uses the program's own input
// archive; a further archive type needs its own lines.
template void PerformerListSingleton::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerListSingleton::load(qvt::TextIArchive&, const unsigned int);
template void PerformerListSingleton::SaveUniforms(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerListSingleton::LoadUniforms(qvt::TextIArchive&, const unsigned int);
