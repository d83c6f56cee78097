// The archive drill file's root record: the layout of the file's top level and the fix-ups after a read.

#include "drillfile/DrillDocument.h"

#include "field/Gui.h"
#include "foundation/AppVersion.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/wxStringBoostSerialization.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <wx/log.h>

namespace {

// Turns the model singletons and the production segment into one archive text and back. The text
// holds values without names, so load must read the same types in the order save writes them, with
// the class version choosing between older and newer layouts. The field and timeline helpers also
// serve a second, shorter text, kept while a JSON load replaces the drill. Reading takes the
// drill's own path from the current FilePathGuard scope, which the caller has to open first.
const wxString kNoCanvasFile = "NONE";

// The canvas file the field comes from, or the field itself after "NONE".
void SaveField(boost::archive::text_oarchive& ar)
{
    Gui* gui = Gui::GetInstance();
    std::string fieldPath = qvt::ToArchiveString(gui->GetCanvasFilePath().empty() ? kNoCanvasFile
                                                                                  : gui->GetCanvasFilePath());
    ar & fieldPath;
    // The test is made on the text just written, as LoadField makes it on the text it reads, so
    // both agree on whether a field object follows.
    if (qvt::FromArchiveString(fieldPath) == kNoCanvasFile)
        ar & *gui;
}

} // namespace

template <class Archive>
void DrillDocument::save(Archive& ar, const unsigned int /*version*/) const
{
    wxLogStatus("DrillFrame::save");
    int loadFileVersion = qvt::app::GetDrillFileVersion();
    ar & loadFileVersion;

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    // A production without a current segment writes an empty one, so the layout stays whole.
    ProductionSegment segment;
    if (const ProductionSegment* current = m_production.GetSegmentAt(m_production.GetCurrentIndex()))
        segment = *current;

    float drillVersion = list->GetVersion();
    ar & drillVersion;
    ar & segment;
    ar & *PerformerListSingleton::GetInstance();
    SaveField(ar);
    ar & *list;
    ar & *GetTimeAxis();
}

template <class Archive>
void DrillDocument::load(Archive& ar, const unsigned int version)
{
    const wxString drillPath = qvt::FilePathGuard::CurrentReferenceFile();
    int loadFileVersion = 0;
    if (version >= 5)
        ar & loadFileVersion;
    qvt::app::SetLoadFileVersion(loadFileVersion);
    wxLogStatus("DrillFrame::load loadFileVersion: %i", loadFileVersion);
    // A file from a newer writer, say 33 against 32, is left here with nothing after its version
    // read and no exception thrown, so a caller has to compare the versions to notice it.
    if (loadFileVersion > qvt::app::GetDrillFileVersion())
        return;

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    wxLogStatus("DrillFrame::load drillVersion");
    float drillVersion = 0.0f;
    ar & drillVersion;
    list->SetVersion(drillVersion);
    if (version >= 1)
        LoadSegment(ar, drillPath);

    wxLogStatus("DrillFrame::load PLS");
    PerformerListSingleton::GetInstance()->LoadFromArchive(ar);
    wxLogStatus("DrillFrame::load field");
    if (version >= 1)
        LoadField(ar, version, drillPath);

    GetTimeAxis()->Reset();
    list->ClearSetList();
    wxLogStatus("DrillFrame::load DLS");
    ar & *list;
    if (version < 2)
        list->LoadLegacyForms(ar);
    LoadTimeline(ar, version);
    FinishArchiveLoad();
}

template <class Archive>
void DrillDocument::LoadSegment(Archive& ar, const wxString& drillPath)
{
    wxLogStatus("DrillFrame::load productionSegment");
    ProductionSegment segment;
    ar & segment;
    // Stored paths are judged by the drill's own location; the callback lets a file vouch for
    // itself by naming this drill in return.
    segment.RestrictPaths(drillPath, [&drillPath](const wxString& file) { return NamesInReturn(file, drillPath); });
    wxLogStatus("DrillFrame::load pS .Qvt path='%s'", segment.GetProductionPath());
    m_production.SetCurrentSegment(segment);
    wxLogStatus("DrillFrame::load current .Qvt path='%s'", GetCurrentSegment()->GetProductionPath());
}

template <class Archive>
void DrillDocument::LoadField(Archive& ar, unsigned int version, const wxString& drillPath)
{
    Gui* gui = Gui::GetInstance();
    std::string fieldBytes;
    ar & fieldBytes;
    const wxString fieldPath = qvt::FromArchiveString(fieldBytes);
    wxLogStatus("DrillFrame::load fieldPath: %s", fieldPath);
    if (fieldPath != kNoCanvasFile) {
        gui->LoadField(qvt::FilePathGuard(drillPath).PreferBeside(fieldPath, "DrillFrame::load"), nullptr);
        return;
    }
    // Before version 4 no field object follows NONE; reading one here would swallow the start of
    // the set list.
    if (version < 4)
        return;
    gui->SetDocumentPath(drillPath);
    // The document path is meant for this read alone. Without the catch, a failed read would leave
    // the Gui singleton holding the path of a drill that did not open.
    try {
        ar & *gui;
    } catch (...) {
        gui->SetDocumentPath(wxString());
        throw;
    }
    gui->SetDocumentPath(wxString());
}

template <class Archive>
void DrillDocument::LoadTimeline(Archive& ar, unsigned int version)
{
    TimeAxis* axis = GetTimeAxis();
    wxLogStatus("DrillFrame::load panelTimeline");
    ar & *axis;
    if (version >= 3)
        return;
    // The music part of the oldest files follows the timeline object: the loaded flag, the path when loaded,
    // an old value and the music start.
    bool loaded = false;
    ar & loaded;
    std::string musicPath;
    if (loaded)
        ar & musicPath;
    int oldValue = 0;
    int start = 0;
    // Nothing uses the old value, but it must be read to reach the music start behind it, which is
    // applied even when no music was loaded.
    ar & oldValue;
    ar & start;
    if (loaded)
        axis->LoadMusicFile(qvt::FromArchiveString(musicPath));
    axis->SetMusicStart(start);
}

// Must run after the set list is read: the performers come earlier in the archive, so their
// orphaned sets can be judged only now. Empty performer slots are skipped.
void DrillDocument::FinishArchiveLoad()
{
    PerformerListSingleton::PerformerVector& performers = PerformerListSingleton::GetPerformers();
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        wxLogStatus("Checking Orphaned Sets for performer: %i, %s", static_cast<int>(i),
                    performers[i]->GetDisplayName());
        performers[i]->DeleteOrphanedSetsAndSubsets();
    }
    DrillSetListSingleton::GetInstance()->AdjustDrillFormNamesFrom(1);
}

// The template bodies are in this file alone, so other files can link only against these two
// archive types.
template void DrillDocument::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillDocument::load(qvt::TextIArchive&, const unsigned int);

void DrillDocument::WriteArchive(std::ostream& out) const
{
    qvt::TextOArchive ar(out);
    ar << *this;
}

void DrillDocument::ReadArchive(std::istream& in)
{
    qvt::TextIArchive ar(in);
    ar >> *this;
}

void DrillDocument::WriteFieldAndTimeline(std::ostream& out) const
{
    qvt::TextOArchive ar(out);
    SaveField(ar);
    ar & *GetTimeAxis();
}

// This text has no root object and so no class version. Passing kClassVersion fits because
// WriteFieldAndTimeline wrote it in the current layout: at 5 the field object is read after NONE
// and no old music part is expected.
void DrillDocument::ReadFieldAndTimeline(std::istream& in)
{
    qvt::TextIArchive ar(in);
    LoadField(ar, kClassVersion, qvt::FilePathGuard::CurrentReferenceFile());
    LoadTimeline(ar, kClassVersion);
}
