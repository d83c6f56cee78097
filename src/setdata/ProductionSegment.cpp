#include "setdata/ProductionSegment.h"

#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "field/TexturePaths.h"
#include "setdata/FilePathGuard.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <string>

namespace {

rapidjson::Value JsonText(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return rapidjson::Value(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()), allocator);
}

bool ReadJsonText(const rapidjson::Value& object, const char* key, wxString& out)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return false;
    out = wxString::FromUTF8(member->value.GetString(), member->value.GetStringLength());
    return true;
}

wxString LetterText(char letter)
{
    wxString text;
    qvt::FromArchiveBytes(std::string(1, letter), text);
    return text;
}

char TextLetter(const wxString& text)
{
    std::string bytes;
    if (text.empty() || !qvt::ToArchiveBytes(text.Left(1), bytes) || bytes.empty())
        return 'A';
    return bytes[0];
}

const wxString kWho = "ProductionSegment::RestrictPaths";

}  // namespace

ProductionSegment::ProductionSegment() : _title(wxGetTranslation("Best Drill Ever")) {}

wxString ProductionSegment::GetFilePath() const
{
    return _directory + wxFileName::GetPathSeparator() + _filename;
}

void ProductionSegment::RestrictPaths(const wxString& referenceFile)
{
    const qvt::FilePathGuard guard(referenceFile);
    _musicPath = guard.RestrictFile(_musicPath, kWho);
    _productionPath = guard.RestrictFile(_productionPath, kWho);
    _directory = guard.RestrictFolder(_directory, kWho);
    _filename = qvt::FilePathGuard::RestrictBareName(_filename, kWho);
}

void ProductionSegment::EmitJsonRapid(rapidjson::Value& object, const wxString& referenceFile,
                                      rapidjson::Document::AllocatorType& allocator) const
{
    object.AddMember("productionName", JsonText(_title, allocator), allocator);
    object.AddMember("writer", JsonText(_writer, allocator), allocator);
    object.AddMember("startingSet", m_startingSet, allocator);
    object.AddMember("startingRehearsalMarkLetter", JsonText(LetterText(m_startingRehearsalMarkLetter), allocator),
                     allocator);
    if (referenceFile.empty())
        return;
    if (!_musicPath.empty())
        object.AddMember("musicPath", JsonText(qvt::misc::MakeRelativePath(_musicPath, referenceFile), allocator),
                         allocator);
    if (!_productionPath.empty())
        object.AddMember("productionPath",
                         JsonText(qvt::misc::MakeRelativePath(_productionPath, referenceFile), allocator), allocator);
    if (!_directory.empty())
        object.AddMember("directory", JsonText(qvt::misc::MakeRelativePath(_directory, referenceFile), allocator),
                         allocator);
    if (!_filename.empty())
        object.AddMember("filename", JsonText(_filename, allocator), allocator);
}

void ProductionSegment::ImportJsonRapid(const rapidjson::Value& object, const wxString& referenceFile)
{
    if (!object.IsObject())
        return;
    ReadJsonText(object, "productionName", _title);
    ReadJsonText(object, "writer", _writer);
    const auto startingSet = object.FindMember("startingSet");
    if (startingSet != object.MemberEnd() && startingSet->value.IsInt())
        m_startingSet = startingSet->value.GetInt();
    wxString letter;
    m_startingRehearsalMarkLetter = ReadJsonText(object, "startingRehearsalMarkLetter", letter) ? TextLetter(letter)
                                                                                               : 'A';
    if (referenceFile.empty())
        return;

    const qvt::FilePathGuard guard(referenceFile);
    const wxString who = "ProductionSegment::ImportJsonRapid";
    wxString text;
    if (ReadJsonText(object, "musicPath", text))
        _musicPath = guard.RestrictFile(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadJsonText(object, "productionPath", text))
        _productionPath = guard.RestrictFile(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadJsonText(object, "directory", text))
        _directory = guard.RestrictFolder(qvt::misc::MakeAbsolutePath(text, referenceFile), who);
    if (ReadJsonText(object, "filename", text))
        _filename = qvt::FilePathGuard::RestrictBareName(text, who);
}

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

template <class Archive>
void ProductionSegment::Load(Archive& ar, const unsigned int version)
{
    if (version > 2)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version, "ProductionSegment"));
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

template void ProductionSegment::Save(boost::archive::text_oarchive&, const unsigned int) const;
template void ProductionSegment::Load(boost::archive::text_iarchive&, const unsigned int);
