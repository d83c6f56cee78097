#pragma once
// The archive form of the toolkit's text and font types, for every archive of the program.
//
// A text is stored as its byte count, one space and exactly that many bytes in Windows-1252 (the code page of the
// files that other builds exchange). wxString is an archived class (class header "0 0" before the first text of an
// archive, never tracked); a wxFont is its native description written as such a text.

#include <boost/serialization/level.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/string.h>

#include <string>

namespace qvt {

// Text to Windows-1252 bytes; false (and empty bytes) when a character has no exact equivalent.
bool ToArchiveBytes(const wxString& text, std::string& bytes);
// Windows-1252 bytes to text; false (and empty text) when the bytes cannot be decoded.
bool FromArchiveBytes(const std::string& bytes, wxString& text);

// Text written as a plain archived byte string (no class header) by the classes that store theirs that way.
std::string ToArchiveString(const wxString& text);
wxString FromArchiveString(const std::string& bytes);

// Narrow names hold Windows-1252 bytes; JSON holds UTF-8.
std::string NarrowToUtf8(const std::string& narrow);
std::string Utf8ToNarrow(const std::string& utf8);

} // namespace qvt

namespace boost {
namespace serialization {

void SaveArchiveText(const wxString& text, std::string& bytes);

template <class Archive>
void save(Archive& ar, const wxString& text, const unsigned int /*version*/)
{
    std::string bytes;
    SaveArchiveText(text, bytes);
    ar << bytes;
}

template <class Archive>
void load(Archive& ar, wxString& text, const unsigned int /*version*/)
{
    std::string bytes;
    ar >> bytes;
    qvt::FromArchiveBytes(bytes, text);
}

template <class Archive>
void serialize(Archive& ar, wxString& text, const unsigned int version)
{
    split_free(ar, text, version);
}

void SaveFontDescription(const wxFont& font, wxString& description);
void LoadFontDescription(const wxString& description, wxFont& font);

template <class Archive>
void save(Archive& ar, const wxFont& font, const unsigned int /*version*/)
{
    wxString description;
    SaveFontDescription(font, description);
    ar << description;
    wxLogStatus("finished saving wxFont");
}

template <class Archive>
void load(Archive& ar, wxFont& font, const unsigned int /*version*/)
{
    wxLogStatus("loading wxFont");
    wxString description;
    ar >> description;
    LoadFontDescription(description, font);
}

template <class Archive>
void serialize(Archive& ar, wxFont& font, const unsigned int version)
{
    split_free(ar, font, version);
}

} // namespace serialization
} // namespace boost

BOOST_CLASS_IMPLEMENTATION(wxString, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(wxString, boost::serialization::track_never)
BOOST_CLASS_VERSION(wxString, 0)
BOOST_CLASS_IMPLEMENTATION(wxFont, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(wxFont, boost::serialization::track_never)
BOOST_CLASS_VERSION(wxFont, 0)
