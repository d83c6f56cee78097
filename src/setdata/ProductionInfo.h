#pragma once
// A show: its name, ensemble, notes, production file (".Qvt") and the ordered drill files it plays, each a
// ProductionSegment. The main frame owns the current one; its current segment describes the open drill.
//
// Production file: a text archive whose root object is a ProductionInfo.
// Archive (class version 0): name, ensemble, notes (every line break stored as character 15), path, then the
//   segments as a list of pointers to ProductionSegment. The current index and the save date are not stored.
// JSON ("productionData"): "notes", "ensemble", "name", "saveDate" (the time of writing), "path" (relative to the
//   drill file), then the current segment's members in the same object.

#include "setdata/ProductionSegment.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class ProductionInfo {
public:
    // One default segment, current index 0.
    ProductionInfo();
    // A copy as by operator=: path and current index are not copied.
    ProductionInfo(const ProductionInfo& other);
    // Copies name, ensemble, notes, save date and a copy of every segment; path and current index stay.
    ProductionInfo& operator=(const ProductionInfo& other);
    ~ProductionInfo();

    // No segment, current index 0, name, ensemble, notes and path empty; the save date stays.
    void Clear();
    // No segment; nothing else changes.
    void DeleteAllSegments();

    // -1 stands for the current index. Null outside the list.
    ProductionSegment* GetSegment(int index);
    const ProductionSegment* GetSegment(int index) const;
    // No -1 rule. Null outside the list.
    ProductionSegment* GetSegmentAt(int index);
    const ProductionSegment* GetSegmentAt(int index) const;
    int GetNumberOfSegments() const { return static_cast<int>(_segmentList.size()); }

    // The current index is not kept in range by every operation; callers set it when they need to.
    int GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int index) { m_currentIndex = index; }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetEnsemble() const { return m_ensemble; }
    void SetEnsemble(const wxString& ensemble) { m_ensemble = ensemble; }
    const wxString& GetNotes() const { return m_notes; }
    void SetNotes(const wxString& notes) { m_notes = notes; }
    const wxString& GetProductionPath() const { return m_path; }
    // Sets the production's path and every segment's _productionPath.
    void SetProductionPath(const wxString& path);
    const wxDateTime& GetSaveDate() const { return m_saveDate; }
    void SetSaveDate(const wxDateTime& date) { m_saveDate = date; }

    // Inserts a default segment before index when 0 <= index < number of segments.
    void InsertSegment(int index);
    // Deletes the segment when the index is in the list; the current index follows its segment (0 when deleted).
    void DeleteSegment(int index);
    bool MoveSegmentDown(int loc);
    bool MoveSegmentUp(int loc);
    // Deletes from the end or appends default segments until there are n; returns n.
    int SetNumberOfSegments(int n);
    // The index of the last segment titled exactly title; -1 when none.
    int FindSegmentByTitle(const wxString& title) const;
    // Makes the segment of the same title current, or appends a copy of segment and makes it current.
    void SetCurrentSegment(const ProductionSegment& segment);
    // -1 stands for the current index. False for an empty title, an index outside the list or a title another
    // segment has; otherwise renames the segment.
    bool SetSegmentTitleIfUnique(const wxString& title, int index);
    void SetCurrentMusicPath(const wxString& path);
    void SetWriterForAll(const wxString& writer);
    bool SegmentFileExists(int index) const;

    // Keeps every path read from referenceFile inside the content folders or beside it (ProductionSegment).
    void RestrictPaths(const wxString& referenceFile,
                       const qvt::FilePathGuard::Vouch& namesBack = qvt::FilePathGuard::Vouch());

    // The production file. ReadFile replaces this production with the file's only when the whole file was read
    // (its paths kept inside the content folders or beside the file); failures are logged and leave this
    // production as it was. WriteFile writes a temporary file beside path and puts it in place only when every
    // write succeeded, so a failure leaves the old file untouched; failures are logged.
    // False with the reason for the user in `why` (a newer version's file, a damaged one). namesBack: see
    // RestrictPaths.
    bool ReadFile(const wxString& path, wxString* why = nullptr,
                  const qvt::FilePathGuard::Vouch& namesBack = qvt::FilePathGuard::Vouch());
    // Whether the production file at productionFile lists drillFile among its drills. Read only to compare:
    // false for anything that is not a readable production file.
    static bool ListsDrillFile(const wxString& productionFile, const wxString& drillFile);
    bool WriteFile(const wxString& path) const;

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

    int m_currentIndex = 0;
    wxString m_name;
    wxString m_ensemble;
    wxString m_notes;
    wxString m_path;
    std::vector<std::unique_ptr<ProductionSegment>> _segmentList;
    wxDateTime m_saveDate;  // invalid until set
};

BOOST_CLASS_VERSION(ProductionInfo, 0)
