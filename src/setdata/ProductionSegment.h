#pragma once
// One drill file of a show: its title, writer, music, the production file it belongs to, where the drill file
// lies, the number shown for its first set and the letter of its first rehearsal mark. A plain value.
//
// Archive (class version 2): _title, _writer, _productionPath, _directory, _filename, _musicPath (texts), the
//   starting set (int, from version 1; 1 before), the starting rehearsal-mark letter (char, from version 2; 'A'
//   before).
// JSON (members of the production object): "productionName", "writer", "startingSet",
//   "startingRehearsalMarkLetter", and with a reference file "musicPath", "productionPath", "directory" (relative
//   to the reference file's folder) and "filename".

#include "foundation/FilePathGuard.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

class ProductionSegment {
public:
    ProductionSegment();
    ProductionSegment(const ProductionSegment& other) = default;
    ProductionSegment& operator=(const ProductionSegment& other) = default;

    // _directory, the platform's separator, then _filename.
    wxString GetFilePath() const;

    const wxString& GetTitle() const { return _title; }
    void SetTitle(const wxString& title) { _title = title; }
    const wxString& GetWriter() const { return _writer; }
    void SetWriter(const wxString& writer) { _writer = writer; }
    const wxString& GetMusicPath() const { return _musicPath; }
    void SetMusicPath(const wxString& path) { _musicPath = path; }
    const wxString& GetDirectory() const { return _directory; }
    void SetDirectory(const wxString& directory) { _directory = directory; }
    const wxString& GetFilename() const { return _filename; }
    void SetFilename(const wxString& filename) { _filename = filename; }
    const wxString& GetProductionPath() const { return _productionPath; }
    void SetProductionPath(const wxString& path) { _productionPath = path; }
    int GetStartingSet() const { return m_startingSet; }
    void SetStartingSet(int set) { m_startingSet = set; }
    char GetStartingRehearsalMarkLetter() const { return m_startingRehearsalMarkLetter; }
    void SetStartingRehearsalMarkLetter(char letter) { m_startingRehearsalMarkLetter = letter; }

    // Keeps the paths read from referenceFile (a production or drill file) inside the content folders or beside
    // that file (see FilePathGuard); a path outside keeps only its file name, a folder outside becomes the
    // reference file's folder, and the drill's file name loses any folders. namesBack, given the production file
    // or the drill file (folder and file name) a refused path leads to, lets it through when that file names
    // referenceFile in return.
    void RestrictPaths(const wxString& referenceFile,
                       const qvt::FilePathGuard::Vouch& namesBack = qvt::FilePathGuard::Vouch());

    void EmitJsonRapid(rapidjson::Value& object, const wxString& referenceFile,
                       rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& object, const wxString& referenceFile);

    template <class Archive>
    void Save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void Load(Archive& ar, const unsigned int version);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const { Save(ar, version); }
    template <class Archive>
    void load(Archive& ar, const unsigned int version) { Load(ar, version); }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    wxString _title;
    wxString _writer;
    wxString _musicPath;
    wxString _directory;
    wxString _filename;
    wxString _productionPath;
    int m_startingSet = 1;
    char m_startingRehearsalMarkLetter = 'A';
};

BOOST_CLASS_VERSION(ProductionSegment, 2)
