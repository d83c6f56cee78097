/*
 * Describes one drill of a show by its title, writer, file locations and starting point, and
 * converts it to and from archives and JSON. Load takes paths exactly as stored, so RestrictPaths
 * has to run afterwards before they are relied on, as the production's file reading does. The JSON
 * import passes each path through a guard as it reads it. JSON paths are written relative to a
 * reference file and made absolute against it again on import; without a reference file the
 * location fields are neither written nor read.
 */
#include "setdata/ProductionSegment.h"

#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/JsonStrings.h"
#include "foundation/Misc.h"
#include "foundation/TexturePaths.h"
#include "foundation/wxStringBoostSerialization.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <string>

namespace {

using qvt::json::ToJson;
using qvt::json::ReadString;

wxString LetterText(char letter)
{
    wxString text;
    qvt::FromArchiveBytes(std::string(1, letter), text);
    return text;
}

// Takes the first byte of the first character, so text "BC" gives 'B'. Empty text, or a character
// that cannot be converted, gives 'A', the same default that Load uses.
char TextLetter(const wxString& text)
{
    std::string bytes;
    if (text.empty() || !qvt::ToArchiveBytes(text.Left(1), bytes) || bytes.empty())
        return 'A';
    return bytes[0];
}

const wxString kWho = "ProductionSegment::RestrictPaths";

}  // namespace

// The title is translated when the object is made. Since ProductionInfo matches segments by exact
// title, default segments made under different languages may not match each other.
ProductionSegment::ProductionSegment() : _title(wxGetTranslation("Best Drill Ever")) {}

// Joins the two fields as they stand, without checking for an empty one or resolving a relative
// folder.
wxString ProductionSegment::GetFilePath() const
{
    return _directory + wxFileName::GetPathSeparator() + _filename;
}

void ProductionSegment::RestrictPaths(const wxString& referenceFile, const qvt::FilePathGuard::Vouch& namesBack)
{
    const qvt::FilePathGuard guard(referenceFile);
    _musicPath = guard.PreferBeside(_musicPath, kWho);
    _productionPath = guard.PreferBeside(_productionPath, kWho, namesBack);
    // Has to precede the directory step, because the function made below joins this name to the
    // folder it is asked about.
    _filename = qvt::FilePathGuard::RestrictBareName(_filename, kWho);
    qvt::FilePathGuard::Vouch drillNamesBack;
    // Turns a question about a folder into one about the drill file in it. Without a caller's
    // function or a file name it stays empty. It captures by reference, so it must not outlive
    // this call.
    if (namesBack && !_filename.empty())
        drillNamesBack = [this, &namesBack](const wxString& folder) {
            return namesBack(folder + wxFileName::GetPathSeparator() + _filename);
        };
    // A show archive names the folder its drills were unpacked to as "Drills": the one below the documents folder.
    _directory = _directory == "Drills" ? qvt::misc::GetDrillsDir(false)
                                        : guard.RestrictFolder(_directory, kWho, drillNamesBack);
}

// The object must already be a JSON object. The first four members are written in every case.
void ProductionSegment::EmitJsonRapid(rapidjson::Value& object, const wxString& referenceFile,
                                      rapidjson::Document::AllocatorType& allocator) const
{
    object.AddMember("productionName", ToJson(_title, allocator), allocator);
    object.AddMember("writer", ToJson(_writer, allocator), allocator);
    object.AddMember("startingSet", m_startingSet, allocator);
    object.AddMember("startingRehearsalMarkLetter", ToJson(LetterText(m_startingRehearsalMarkLetter), allocator),
                     allocator);
    if (referenceFile.empty())
        return;
    if (!_musicPath.empty())
        object.AddMember("musicPath", ToJson(qvt::misc::MakeRelativePath(_musicPath, referenceFile), allocator),
                         allocator);
    if (!_productionPath.empty())
        object.AddMember("productionPath",
                         ToJson(qvt::misc::MakeRelativePath(_productionPath, referenceFile), allocator), allocator);
    if (!_directory.empty())
        object.AddMember("directory", ToJson(qvt::misc::MakeRelativePath(_directory, referenceFile), allocator),
                         allocator);
    // Written as it is and not made relative, because it is a bare name without a folder.
    if (!_filename.empty())
        object.AddMember("filename", ToJson(_filename, allocator), allocator);
}

void ProductionSegment::ImportJsonRapid(const rapidjson::Value& object, const wxString& referenceFile)
{
    if (!object.IsObject())
        return;
    ReadString(object, "productionName", _title);
    ReadString(object, "writer", _writer);
    // A missing or non-integer starting set keeps the present value, whereas a missing letter
    // below is reset to 'A'.
    const auto startingSet = object.FindMember("startingSet");
    if (startingSet != object.MemberEnd() && startingSet->value.IsInt())
        m_startingSet = startingSet->value.GetInt();
    wxString letter;
    m_startingRehearsalMarkLetter = ReadString(object, "startingRehearsalMarkLetter", letter) ? TextLetter(letter)
                                                                                               : 'A';
    if (referenceFile.empty())
        return;

    // Each path is made absolute first, so the guard judges the final location and not the
    // relative text.
    const qvt::FilePathGuard guard(referenceFile);
    const wxString who = "ProductionSegment::ImportJsonRapid";
    wxString text;
    if (ReadString(object, "musicPath", text))
        _musicPath = guard.PreferBeside(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadString(object, "productionPath", text))
        _productionPath = guard.PreferBeside(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadString(object, "directory", text))
        _directory = guard.RestrictFolder(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadString(object, "filename", text))
        _filename = qvt::FilePathGuard::RestrictBareName(text, who);
}

// Writes the starting set and the letter without a condition, so the class version has to stay at
// 2 or higher for Load to read them back.
template <class Archive>
void ProductionSegment::Save(Archive& ar, const unsigned int /*version*/) const
{
    ar << _title;
    ar << _writer;
    ar << _productionPath;
    ar << _directory;
    ar << _filename;
    ar << _musicPath;
    ar << m_startingSet;
    ar << m_startingRehearsalMarkLetter;
}

// The reading order has to match Save. The two defaults are assigned before the version tests so
// that older data, or a reused object, ends with known values: version 0 gives set 1 and 'A',
// version 1 reads the set and keeps 'A', and version 2 reads both.
template <class Archive>
void ProductionSegment::Load(Archive& ar, const unsigned int version)
{
    ar >> _title;
    wxLogStatus("ProductionSegment::Load _title='%s'", _title);
    ar >> _writer;
    wxLogStatus("ProductionSegment::Load _writer='%s'", _writer);
    ar >> _productionPath;
    wxLogStatus("ProductionSegment::Load _productionPath='%s'", _productionPath);
    ar >> _directory;
    wxLogStatus("ProductionSegment::Load _directory='%s'", _directory);
    ar >> _filename;
    wxLogStatus("ProductionSegment::Load _filename='%s'", _filename);
    ar >> _musicPath;
    wxLogStatus("ProductionSegment::Load _musicPath='%s'", _musicPath);
    m_startingSet = 1;
    if (version >= 1)
        ar >> m_startingSet;
    m_startingRehearsalMarkLetter = 'A';
    if (version >= 2)
        ar >> m_startingRehearsalMarkLetter;
}

// The template bodies are visible only in this file, so another archive type needs its own
// instantiation here to link.
template void ProductionSegment::Save(boost::archive::text_oarchive&, const unsigned int) const;
template void ProductionSegment::Load(qvt::TextIArchive&, const unsigned int);
