/*
 * Keeps a show's ordered list of segments together with a current index, and reads and writes the
 * whole as an archive file or as JSON. The list owns its segments, and the current index is a
 * plain number that some edits adjust and others leave alone, so lookups check the range and
 * answer null outside it. Reading a file goes through a local object: Load fills it, RestrictPaths
 * adjusts its paths, and only then is it copied over this one. Writing builds the full text in
 * memory before the disk is touched. JSON carries just the current segment, and importing it
 * selects or appends a segment by title.
 */
#include "setdata/ProductionInfo.h"

#include "foundation/AtomicSave.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/JsonStrings.h"
#include "foundation/Misc.h"
#include "foundation/PointerListArchive.h"
#include "foundation/TexturePaths.h"
#include "foundation/wxStringBoostSerialization.h"
#include "platform/RegularFile.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Notes keep their line breaks in the file as this character, so that the archive's text stays one line.
constexpr wxChar kStoredLineBreak = wxChar(15);
// More drill files than any show has: a larger count comes from a damaged file.
constexpr std::size_t kMostSegments = 10000;

using qvt::json::ToJson;
using qvt::json::ReadString;

}  // namespace

// Starts with one segment so that the initial current index of 0 names something.
ProductionInfo::ProductionInfo()
{
    _segmentList.push_back(std::make_unique<ProductionSegment>());
}

// Delegating sets up the index and the empty path first; the assignment then replaces the default
// segment with copies, so a source without segments gives a copy without any.
ProductionInfo::ProductionInfo(const ProductionInfo& other) : ProductionInfo()
{
    *this = other;
}

ProductionInfo& ProductionInfo::operator=(const ProductionInfo& other)
{
    // Needed because DeleteAllSegments below would empty the source as well.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_ensemble = other.m_ensemble;
    m_notes = other.m_notes;
    m_saveDate = other.m_saveDate;
    DeleteAllSegments();
    for (const auto& segment : other._segmentList)
        _segmentList.push_back(std::make_unique<ProductionSegment>(*segment));
    return *this;
}

ProductionInfo::~ProductionInfo() = default;

void ProductionInfo::Clear()
{
    DeleteAllSegments();
    m_currentIndex = 0;
    m_name.clear();
    m_ensemble.clear();
    m_notes.clear();
    m_path.clear();
}

void ProductionInfo::DeleteAllSegments()
{
    _segmentList.clear();
}

// The -1 is replaced before the range check, so an out-of-range current index also ends in null.
ProductionSegment* ProductionInfo::GetSegment(int index)
{
    return GetSegmentAt(index == -1 ? m_currentIndex : index);
}

const ProductionSegment* ProductionInfo::GetSegment(int index) const
{
    return GetSegmentAt(index == -1 ? m_currentIndex : index);
}

ProductionSegment* ProductionInfo::GetSegmentAt(int index)
{
    return index >= 0 && index < GetNumberOfSegments() ? _segmentList[index].get() : nullptr;
}

const ProductionSegment* ProductionInfo::GetSegmentAt(int index) const
{
    return index >= 0 && index < GetNumberOfSegments() ? _segmentList[index].get() : nullptr;
}

// Reaches only the segments in the list at this moment; one added later keeps its own production
// path.
void ProductionInfo::SetProductionPath(const wxString& path)
{
    for (const auto& segment : _segmentList)
        segment->SetProductionPath(path);
    m_path = path;
}

// An index equal to the count is refused, so this cannot append. The current index is not shifted:
// with 2 current, an insert at 1 makes index 2 name the segment that was at 1, and the caller has
// to set it anew.
void ProductionInfo::InsertSegment(int index)
{
    if (index < 0 || index >= GetNumberOfSegments())
        return;
    _segmentList.insert(_segmentList.begin() + index, std::make_unique<ProductionSegment>());
}

void ProductionInfo::DeleteSegment(int index)
{
    if (index < 0 || index >= GetNumberOfSegments())
        return;
    _segmentList.erase(_segmentList.begin() + index);
    // With 3 current, deleting 1 gives 2, deleting 3 gives 0 and deleting 5 changes nothing.
    if (index == m_currentIndex)
        m_currentIndex = 0;
    else if (index < m_currentIndex)
        --m_currentIndex;
}

// With three segments, loc may be 0 or 1. The swap exchanges the owning pointers and not the
// segments, so pointers from GetSegment stay valid, and the current index follows its segment
// whichever side it was on.
bool ProductionInfo::MoveSegmentDown(int loc)
{
    if (loc < 0) {
        wxLogError("ProductionInfo::MoveSegmentDown(%i) loc is too small.", loc);
        return false;
    }
    if (loc + 1 >= GetNumberOfSegments()) {
        wxLogError("ProductionInfo::MoveSegmentDown(%i) loc is too big.", loc);
        return false;
    }
    std::swap(_segmentList[loc], _segmentList[loc + 1]);
    if (m_currentIndex == loc)
        m_currentIndex = loc + 1;
    else if (m_currentIndex == loc + 1)
        m_currentIndex = loc;
    return true;
}

// The mirror of MoveSegmentDown: moving loc up makes the same swap as moving loc - 1 down. With
// three segments, loc may be 1 or 2.
bool ProductionInfo::MoveSegmentUp(int loc)
{
    if (loc < 1) {
        wxLogError("ProductionInfo::MoveSegmentUp(%i) loc is too small.", loc);
        return false;
    }
    if (loc >= GetNumberOfSegments()) {
        wxLogError("ProductionInfo::MoveSegmentUp(%i) loc is too big.", loc);
        return false;
    }
    std::swap(_segmentList[loc - 1], _segmentList[loc]);
    if (m_currentIndex == loc)
        m_currentIndex = loc - 1;
    else if (m_currentIndex == loc - 1)
        m_currentIndex = loc;
    return true;
}

// n must not be negative, since the first loop would go on past an empty list. Segments cut from
// the end are destroyed, and the current index is not adjusted.
int ProductionInfo::SetNumberOfSegments(int n)
{
    while (GetNumberOfSegments() > n)
        _segmentList.pop_back();
    while (GetNumberOfSegments() < n)
        _segmentList.push_back(std::make_unique<ProductionSegment>());
    return n;
}

int ProductionInfo::FindSegmentByTitle(const wxString& title) const
{
    for (int i = GetNumberOfSegments() - 1; i >= 0; --i)
        if (_segmentList[i]->GetTitle() == title)
            return i;
    return -1;
}

void ProductionInfo::SetCurrentSegment(const ProductionSegment& segment)
{
    const int found = FindSegmentByTitle(segment.GetTitle());
    // On a match only the index changes, and the other fields of the passed segment are not
    // copied. With titles "A" and "B" listed, passing "B" selects 1, while "C" is appended and
    // selected as 2.
    if (found >= 0) {
        m_currentIndex = found;
        return;
    }
    const int index = GetNumberOfSegments();
    SetNumberOfSegments(index + 1);
    *_segmentList[index] = segment;
    m_currentIndex = index;
}

bool ProductionInfo::SetSegmentTitleIfUnique(const wxString& title, int index)
{
    if (index == -1)
        index = m_currentIndex;
    if (title.empty() || index < 0 || index >= GetNumberOfSegments())
        return false;
    // The segment itself is skipped, so giving it the title it already has succeeds.
    for (int i = 0; i < GetNumberOfSegments(); ++i)
        if (i != index && _segmentList[i]->GetTitle() == title)
            return false;
    _segmentList[index]->SetTitle(title);
    return true;
}

void ProductionInfo::SetCurrentMusicPath(const wxString& path)
{
    if (ProductionSegment* segment = GetSegmentAt(m_currentIndex))
        segment->SetMusicPath(path);
}

void ProductionInfo::SetWriterForAll(const wxString& writer)
{
    for (const auto& segment : _segmentList)
        segment->SetWriter(writer);
}

bool ProductionInfo::SegmentFileExists(int index) const
{
    const ProductionSegment* segment = GetSegmentAt(index);
    return segment && wxFileName::FileExists(segment->GetFilePath());
}

void ProductionInfo::RestrictPaths(const wxString& referenceFile, const qvt::FilePathGuard::Vouch& namesBack)
{
    m_path = qvt::FilePathGuard(referenceFile).PreferBeside(m_path, "ProductionInfo::RestrictPaths");
    for (const auto& segment : _segmentList)
        segment->RestrictPaths(referenceFile, namesBack);
}

// Loads into a local object and compares each segment's path, resolved by a guard for the
// production file, with the drill file. Failures are not logged here; they just give false.
bool ProductionInfo::ListsDrillFile(const wxString& productionFile, const wxString& drillFile)
{
    if (!qvt::platform::IsRegularFile(productionFile))
        return false;
    ProductionInfo read;
    try {
        std::ifstream in(std::string(productionFile.fn_str()), std::ios::binary);
        qvt::TextIArchive ar(in);
        ar >> read;
    } catch (const std::exception&) {
        return false;
    }
    const qvt::FilePathGuard guard(productionFile);
    for (const auto& segment : read._segmentList)
        if (qvt::misc::IsSameFile(guard.Resolve(segment->GetFilePath()), drillFile))
            return true;
    return false;
}

bool ProductionInfo::ReadFile(const wxString& path, wxString* why, const qvt::FilePathGuard::Vouch& namesBack)
{
    // Returns false so that each failure can store its reason and leave in one statement; why may
    // be null.
    auto refuse = [why](const wxString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    std::ifstream in;
    if (qvt::platform::IsRegularFile(path))  // a pipe would hold the open for good
        in.open(std::string(path.fn_str()), std::ios::binary);
    if (!in.is_open()) {
        wxLogError("ProductionInfo::ReadFile - cannot open '%s'", path);
        return refuse(qvt::platform::DescribeFileKind(qvt::platform::GetFileKind(path)));
    }
    ProductionInfo read;
    try {
        qvt::TextIArchive ar(in);
        ar >> read;
    } catch (const boost::archive::archive_exception& e) {
        // This handler has to stand before the std::exception one, which is its base class and
        // would otherwise take these errors too and lose the newer-version reason.
        wxLogError("ProductionInfo::ReadFile - '%s' cannot be read: errorcode=%i, errorDesc=%s", path,
                   static_cast<int>(e.code), e.what());
        return refuse(qvt::IsNewerVersionError(e) ? _("it was written by a newer version of Quorvant")
                                                   : wxString::Format(_("it is damaged (%s)"), e.what()));
    } catch (const std::exception& e) {
        wxLogError("ProductionInfo::ReadFile - '%s' cannot be read: %s", path, e.what());
        return refuse(wxString::Format(_("it is damaged (%s)"), e.what()));
    }
    // Runs on the local object, so the paths are already restricted when they reach this
    // production.
    read.RestrictPaths(path, namesBack);

    // The archive holds no save date, so the assignment would bring in the unset one of the local
    // object. The old date is put back, and the path is set separately because operator= leaves it
    // out.
    const wxDateTime saveDate = m_saveDate;
    *this = read;
    m_saveDate = saveDate;
    m_currentIndex = 0;
    m_path = read.m_path;
    return true;
}

bool ProductionInfo::WriteFile(const wxString& path) const
{
    // The archive is destroyed at the end of the try block, before the text is taken from the
    // stream. A failure up to that point has not touched the file.
    std::ostringstream text;
    try {
        qvt::TextOArchive ar(text);
        ar << *this;
    } catch (const std::exception& e) {
        wxLogError("ProductionInfo::WriteFile - the production cannot be written: %s", e.what());
        return false;
    }
    if (!text) {
        wxLogError("ProductionInfo::WriteFile - the production cannot be written");
        return false;
    }

    if (!qvt::SaveBytesAtomically(path, text.str())) {
        wxLogError("ProductionInfo::WriteFile - cannot write '%s'; the file on disk is unchanged", path);
        return false;
    }
    return true;
}

void ProductionInfo::EmitJsonRapid(rapidjson::Value& object, const wxString& referenceFile,
                                   rapidjson::Document::AllocatorType& allocator) const
{
    // Must come before the segment adds its members to the same object, because the segment's
    // method does not make it an object itself.
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("notes", ToJson(m_notes, allocator), allocator);
    object.AddMember("ensemble", ToJson(m_ensemble, allocator), allocator);
    object.AddMember("name", ToJson(m_name, allocator), allocator);
    object.AddMember("saveDate", ToJson(wxDateTime::Now().Format("%Y-%m-%dT%H:%M:%S"), allocator), allocator);
    if (!referenceFile.empty() && !m_path.empty())
        object.AddMember("path", ToJson(qvt::misc::MakeRelativePath(m_path, referenceFile), allocator), allocator);
    if (const ProductionSegment* segment = GetSegmentAt(m_currentIndex))
        segment->EmitJsonRapid(object, referenceFile, allocator);
}

void ProductionInfo::ImportJsonRapid(const rapidjson::Value& object, const wxString& referenceFile)
{
    if (!object.IsObject())
        return;
    // Only the notes are cleared when the member cannot be read.
    if (!ReadString(object, "notes", m_notes))
        m_notes.clear();
    ReadString(object, "ensemble", m_ensemble);
    ReadString(object, "name", m_name);

    wxString text;
    wxDateTime date;
    // A missing or unparsable date is replaced by the present time.
    if (ReadString(object, "saveDate", text) && date.ParseISOCombined(text, 'T'))
        m_saveDate = date;
    else
        m_saveDate = wxDateTime::Now();

    // Done before the segment below is added, so a newly appended segment keeps the production
    // path from its own JSON members.
    if (!referenceFile.empty() && ReadString(object, "path", text)) {
        const qvt::FilePathGuard guard(referenceFile);
        SetProductionPath(guard.RestrictFile(qvt::misc::MakeAbsolutePath(text, referenceFile),
                                             "ProductionInfo::ImportJsonRapid"));
    }

    // Any one of these keys shows that segment data is present; the break keeps it from being
    // imported more than once. If the title is already listed, SetCurrentSegment selects that
    // segment and drops the other values read here.
    for (const char* key : {"productionName", "writer", "startingSet", "startingRehearsalMarkLetter"}) {
        if (object.HasMember(key)) {
            ProductionSegment segment;
            segment.ImportJsonRapid(object, referenceFile);
            SetCurrentSegment(segment);
            break;
        }
    }
}

// The order of the values is the file format and has to match Load. The line breaks are replaced
// in a copy, since the object is const and keeps its real ones.
template <class Archive>
void ProductionInfo::Save(Archive& ar, const unsigned int /*version*/) const
{
    wxString notes = m_notes;
    notes.Replace("\n", wxString(kStoredLineBreak));
    ar << m_name;
    ar << m_ensemble;
    ar << notes;
    ar << m_path;
    qvt::SaveOwnedList(ar, _segmentList);
}

// Clear drops the default segment made by the constructor before the list is read. An exception
// partway leaves the object half filled, which is why ReadFile and ListsDrillFile load into a
// local one.
template <class Archive>
void ProductionInfo::Load(Archive& ar, const unsigned int /*version*/)
{
    Clear();
    ar >> m_name;
    ar >> m_ensemble;
    ar >> m_notes;
    m_notes.Replace(wxString(kStoredLineBreak), "\n");
    ar >> m_path;
    qvt::LoadOwnedList(ar, _segmentList, kMostSegments);
}

template void ProductionInfo::Save(boost::archive::text_oarchive&, const unsigned int) const;
template void ProductionInfo::Load(qvt::TextIArchive&, const unsigned int);
