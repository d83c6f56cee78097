/*
 * Lists what the open drill can share, and writes either the chosen items or the drills of the
 * whole production into a zip archive. Both exports go through WriteArchive, which hands a
 * ShowArchiveWriter to a fill function; an Exporter in that function adds the parts and points the
 * drill's references at their archive entries. The order matters: canvas, props and music come
 * before the drill is saved, so that it is saved with the new references, and the production file
 * comes last. ExportChosenItems gives the old references back through ExportRewrites, whereas
 * ExportShow loads the starting drill again.
 */
#include "drillfile/ShowExport.h"

#include "drillfile/DrillDocument.h"
#include "drillfile/ShowArchive.h"
#include "field/Gui.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelGroup.h"
#include "foundation/AtomicSave.h"
#include "foundation/Misc.h"
#include "foundation/wxStringBoostSerialization.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "setdata/PropZipFiles.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxis.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <functional>
#include <map>

namespace qvt::drillfile {

namespace {

const char* const kFigures[] = {"James", "Sally"};

wxString Native(const wxString& folder, const wxString& fileName)
{
    // These paths are stored in the drill and the production, hence the native separator; the
    // names of zip entries are built with a forward slash by ShowEntryName.
    return folder + wxFileName::GetPathSeparator() + fileName;
}

wxString FileNameOf(const wxString& path)
{
    // wxFileName splits a path only at the separators of the running platform, so the separators
    // are converted on a copy before the name is taken.
    wxString native = path;
    qvt::misc::FixPathSeparators(native);
    return wxFileName(native).GetFullName();
}

Gui& Field()
{
    return *Gui::GetInstance();
}

PerformerListSingleton& Performers()
{
    return *PerformerListSingleton::GetInstance();
}

// The props of the performer list's "Props" group, with their performers, in group order.
std::vector<std::shared_ptr<Performer>> PropPerformers()
{
    // A missing group gives an empty list. Members that are not performers or have no prop are
    // passed over, so callers may use GetProp() without a null check.
    std::vector<std::shared_ptr<Performer>> props;
    if (const std::shared_ptr<PerformerGroup> group = Performers().GetPropsGroup())
        for (const PerformerGroupMember& member : group->GetMembers())
            if (auto performer = std::dynamic_pointer_cast<Performer>(member.GetPerformer()))
                if (performer->GetProp())
                    props.push_back(performer);
    return props;
}

// The single props of a performer's prop: itself, or every part of a multi-part prop.
std::vector<Prop*> SinglePropsOf(PropBase* prop)
{
    // A null prop matches neither cast and gives an empty list. ExportRewrites relies on the order
    // of the parts being the same at each call, because it saves and restores the faces by
    // position.
    std::vector<Prop*> singles;
    if (auto* multi = dynamic_cast<PropMulti*>(prop)) {
        for (int part = 0; part < multi->GetNumberOfParts(); ++part)
            if (auto* single = dynamic_cast<Prop*>(multi->GetProp(part)))
                singles.push_back(single);
    } else if (auto* single = dynamic_cast<Prop*>(prop)) {
        singles.push_back(single);
    }
    return singles;
}

// The references an export points at the archive's entries, given back to the open drill when the export ends:
// the field's canvas file and background image, the production, every prop's face images and the music the drill
// names.
class ExportRewrites {
public:
    // This copies the values as they are now, so it has to be built before the first reference is
    // changed. The face paths of a prop go into one flat list, part by part: the first face of the
    // second part follows directly after the last face of the first.
    explicit ExportRewrites(DrillDocument& document)
        : m_document(document),
          m_canvasFile(Field().GetCanvasFilePath()),
          m_floorImage(Field().GetFloorTexturePath()),
          m_production(document.GetProduction()),
          m_productionPath(document.GetProduction().GetProductionPath()),
          m_currentIndex(document.GetProduction().GetCurrentIndex())
    {
        for (const auto& performer : PropPerformers()) {
            std::vector<wxString>& faces = m_faces[performer->GetProp()];
            for (Prop* single : SinglePropsOf(performer->GetProp()))
                for (int face = PROP_FACE_FRONT; face < PROP_FACE_COUNT; ++face)
                    faces.push_back(single->GetFace(face).path);
        }
    }
    ~ExportRewrites()
    {
        Field().SetCanvasFilePath(m_canvasFile);
        Field().SetFloorTexturePath(m_floorImage);
        ProductionInfo& production = m_document.GetProduction();
        production.SetProductionPath(m_productionPath);
        production = m_production;  // the segments as they were, each with its own production path
        production.SetCurrentIndex(m_currentIndex);
        // Exporter::Drill() clears this path too, but it returns before doing so when there is no
        // current segment, so it is cleared here as well.
        m_document.GetTimeAxis()->SetExportedMusicPath(wxString());
        for (const auto& performer : PropPerformers()) {
            // A prop that was not in the group when the copy was made is not found here and keeps
            // the paths it has.
            const auto faces = m_faces.find(performer->GetProp());
            if (faces == m_faces.end())
                continue;
            // The position runs on across all parts of the prop instead of starting again for each
            // one. The size check ends the restore when the prop now has more faces than were
            // saved.
            size_t next = 0;
            for (Prop* single : SinglePropsOf(performer->GetProp()))
                for (int face = PROP_FACE_FRONT; face < PROP_FACE_COUNT && next < faces->second.size(); ++face)
                    single->GetFace(face).path = faces->second[next++];
        }
    }
    // A copy would write the saved values back a second time when it was destroyed, so copying is
    // ruled out.
    ExportRewrites(const ExportRewrites&) = delete;
    ExportRewrites& operator=(const ExportRewrites&) = delete;

private:
    DrillDocument& m_document;
    wxString m_canvasFile;
    wxString m_floorImage;
    ProductionInfo m_production;
    wxString m_productionPath;
    int m_currentIndex;
    // The key is the prop's address and is only compared, never followed, so an entry for a prop
    // that has gone in the meantime does no harm.
    std::map<const PropBase*, std::vector<wxString>> m_faces;
};

// The production file's name in the archive: the file it was read from or saved to, else one named after the
// drill.
wxString ProductionFileName(const DrillDocument& document)
{
    // A production read from Fall.Qvt keeps that name. Without a production path, a current drill
    // Opening.drl gives Opening.Qvt, and with no drill name either the result is Production.Qvt.
    const wxString name = FileNameOf(document.GetProduction().GetProductionPath());
    if (!name.empty())
        return name;
    const ProductionSegment* segment = document.GetCurrentSegment();
    const wxString drill = segment ? wxFileName(segment->GetFilename()).GetName() : wxString();
    return (drill.empty() ? wxString("Production") : drill) + ".Qvt";
}

// The name the drill travels under: its file name, as an archive drill.
wxString DrillFileName(const ProductionSegment& segment)
{
    // The extension is replaced and not appended, so Opening.drlx travels as Opening.drl. A
    // segment without a file name takes its title, and "Drill" when the title is empty too.
    wxFileName name(FileNameOf(segment.GetFilename()));
    if (name.GetName().empty())
        name.SetName(segment.GetTitle().empty() ? wxString("Drill") : segment.GetTitle());
    name.SetExt("drl");
    return name.GetFullName();
}

// Adds one kind of item per method and, where the drill refers to that item, points the reference
// at the archive entry. It restores nothing itself; that is left to the export that uses it. The
// document and the writer are held by reference and must outlive it, and m_who only marks its log
// messages.
class Exporter {
public:
    Exporter(DrillDocument& document, ShowArchiveWriter& writer, const char* who)
        : m_document(document), m_writer(writer), m_who(who)
    {
    }

    // The background image, then the field's canvas file written from memory.
    void Canvas()
    {
        Gui& field = Field();
        // The image path is changed before SaveField runs further down, so the field is saved in
        // its repointed state. An image that is unset, "NONE" or not on disk leaves the path
        // empty.
        const wxString image = field.GetFloorTexturePath();
        if (!image.empty() && image != "NONE" && wxFileName::FileExists(image)) {
            const wxString name = FileNameOf(image);
            if (!m_writer.AddFile(image, ShowEntryName("Canvases", name)))
                wxLogError("%s: Adding canvas image failed. image=%s", m_who, image);
            field.SetFloorTexturePath(Native("Canvases", name));
        } else {
            field.SetFloorTexturePath(wxString());
        }
        const wxString canvas = field.GetCanvasFilePath();
        if (canvas.empty() || canvas == "NONE" || !wxFileName::FileExists(canvas)) {
            // "NONE" is the mark for no canvas file that the check above also understands. The
            // background image has been dealt with by then, so it is exported even when there is
            // no canvas file.
            field.SetCanvasFilePath("NONE");
            return;
        }
        const wxString name = FileNameOf(canvas);
        const wxString staged = m_writer.StagingPath(name);
        if (!staged.empty() && field.SaveField(staged))
            m_writer.AddStaged(staged, ShowEntryName("Canvases", name));
        field.SetCanvasFilePath(Native("Canvases", name));
    }

    // Inside this class the method's name hides the class Prop, which is why the single case is
    // written with ::Prop. Both helpers write straight into the writer's zip instead of going
    // through AddFile, and a performer without a prop adds nothing.
    void Prop(Performer& performer)
    {
        if (auto* multi = dynamic_cast<PropMulti*>(performer.GetProp()))
            qvt::misc::AddPropMultiTexturesToArchive(*multi, m_writer.GetZip(), m_writer.GetWritten());
        else if (auto* single = dynamic_cast<::Prop*>(performer.GetProp()))
            qvt::misc::AddPropTexturesToArchive(*single, m_writer.GetZip(), m_writer.GetWritten());
    }

    void Package(const wxFileName& file, const wxString& folder)
    {
        const wxString path = file.GetFullPath();
        // The folder given here counts only for a file outside the documents folder; one below it
        // keeps its relative path as the entry name.
        m_writer.AddFile(path, PackageEntryName(path, folder));
    }

    // The music as "Music/<name>"; the drill names it so, when it is written. The name the drill gives it (empty
    // when there is no music).
    wxString Music(const wxString& path, bool forDrill)
    {
        // Returning here leaves the music paths of the time axis and the production as they were.
        if (path.empty() || !wxFileName::FileExists(path))
            return wxString();
        const wxString name = FileNameOf(path);
        m_writer.AddFile(path, ShowEntryName("Music", name));
        // When the drill is not exported, the file still goes into the archive, but nothing in the
        // document is pointed at it.
        if (!forDrill)
            return wxString();
        // The music is named in two places. The path on the time axis lasts only until Drill() has
        // saved and clears it, while the one in the production stays for the production file.
        m_document.GetTimeAxis()->SetExportedMusicPath(Native("Music", name));
        m_document.GetProduction().SetCurrentMusicPath(Native("Music", name));
        return Native("Music", name);
    }

    // The uniform's package, named after its file; written in the staging folder, which goes with the export,
    // so that the user's uniform folders (and the program's own stock) stay as they were.
    void Uniform(const ::Uniform& uniform, const wxString& figure)
    {
        // The figure is part of the entry name but not of the staged name. A uniform file Blue
        // exported for Sally is staged as Blue.uniform and becomes Uniforms/Sally/Blue.uniform,
        // apart from the one for James. Both can use the same staged name because AddStaged
        // deletes the file before the next uniform is written.
        const wxString name = wxFileName(uniform.GetFileName()).GetName() + ".uniform";
        const wxString staged = m_writer.StagingPath(name);
        if (!staged.empty() && uniform.ExportUniform(staged, figure))
            m_writer.AddStaged(staged, ShowEntryName("Uniforms", figure + "/" + name));
    }

    // The open drill as "Drills/<file>.drl", its segment's folder pointed at "Drills".
    bool Drill()
    {
        // Without a current segment this fails before anything in the document has been changed.
        ProductionSegment* segment = m_document.GetCurrentSegment();
        if (!segment)
            return false;
        segment->SetDirectory("Drills");
        const wxString name = DrillFileName(*segment);
        // A drill read from a .drlx has no file name of its own yet: the production names the entry.
        segment->SetFilename(name);
        const wxString staged = m_writer.StagingPath(name);
        const bool saved = !staged.empty() && m_document.SaveDrl(staged);
        // The exported music path is meant for this one save. It is cleared after a failed save
        // too, so that a later save of the document does not pick up the archive's path.
        m_document.GetTimeAxis()->SetExportedMusicPath(wxString());
        return saved && m_writer.AddStaged(staged, ShowEntryName("Drills", name));
    }

    bool Production(const ProductionInfo& production, const wxString& name)
    {
        // The production is placed in "Drills" beside the drill files. A missing staging folder, a
        // failed write and a failed add all return false, which both exports pass on as the result
        // of their fill function.
        const wxString staged = m_writer.StagingPath(name);
        if (staged.empty() || !production.WriteFile(staged))
            return false;
        return m_writer.AddStaged(staged, ShowEntryName("Drills", name));
    }

private:
    DrillDocument& m_document;
    ShowArchiveWriter& m_writer;
    const char* m_who;
};

// The archive at path, written by fill into a zip that is put in place only when fill and the zip succeeded.
bool WriteArchive(const wxString& path, const std::function<bool(ShowArchiveWriter&)>& fill, wxString& error)
{
    const bool written = qvt::SaveStreamAtomically(
        path,
        [&fill](wxOutputStream& out) {
            wxZipOutputStream zip(out);
            bool filled = false;
            {
                // The inner scope ends the writer, and with it the staging folder, before the zip
                // is closed.
                ShowArchiveWriter writer(zip);
                filled = fill(writer) && writer.IsOk();
            }
            // Close() stands first so that it runs even when filling failed; with the operands
            // swapped, a false filled would skip it. Either failure is returned to
            // SaveStreamAtomically, so the archive is not put in place.
            return zip.Close() && filled;
        },
        &error);
    // A fill function that returns false gives no reason of its own, so a general message stands
    // in when the save left the error empty.
    if (!written && error.empty())
        error = _("A part of the show could not be written into it.");
    return written;
}

wxString UniformsLabel(const char* figure)
{
    return wxString(figure) + " Uniform: ";
}

}  // namespace

wxString ExportDescription(ExportItemType type)
{
    switch (type) {
    case ExportItemType::Drill:
        return "This is the current drill file.\nSelect this if you want to share your drill.";
    case ExportItemType::Canvas:
        return "This is the current Canvas. \nSharing this will allow others to use the custom\ncanvas you have "
               "created.\nThis will include the background image (if any),\ncustom colors and custom grid "
               "dimentions.";
    case ExportItemType::Prop:
        return "Exporting a prop will include all custom dimensions,\ncolors and images.";
    case ExportItemType::Flag:
        return "This is a Flag used by the Colorguard.\nCustom flags help bring your show to life.\nExport this flag "
               "if you want others to see\nthis in your show or if you simply want to\nlet others use your design.";
    case ExportItemType::DrumSet:
        return "This is a Drum Set Color used by the Drumline.\nCustom Drums help bring your show to life\nusing "
               "custom designs and logos.\nExport this Drum Set if you want others to see\nthis in your show or if "
               "you simply want to\nlet others use your design.";
    case ExportItemType::Music:
        return "Selecting this will share the music file.\nYou will need this if you want others to listen to \nthe "
               "music while they watch your drill.";
    case ExportItemType::JamesUniform:
    case ExportItemType::SallyUniform:
        return "Including Uniforms will allow users to see the drill\nwith any custom colors or Uniforms you have "
               "created.\nYou can also include Uniforms without the drill if you\nwant to share your Uniform "
               "creations.";
    }
    // A type without a case above gets an empty description.
    return wxString();
}

std::vector<ExportItem> ListExportItems(const DrillDocument& document)
{
    std::vector<ExportItem> items;
    // The value is what ExportChosenItems later finds the item by: a name for props, flags, drum
    // sets and uniforms, a path for the music. For the drill and the canvas it is not read again,
    // since those come from the document and the field. Label and description are text for the
    // user.
    auto add = [&items](ExportItemType type, const wxString& value, const wxString& label, int segment = 0) {
        items.push_back({type, value, label, ExportDescription(type), segment});
    };
    const ProductionInfo& production = document.GetProduction();
    const int index = production.GetCurrentIndex();
    const ProductionSegment* segment = document.GetCurrentSegment();
    const wxString title = segment ? segment->GetTitle() : wxString();
    wxLogDebug("DialogExport::PopulateCheckList: Production Path1=%s", segment ? segment->GetFilePath() : wxString());
    // The drill is listed even without a segment or a title. The label counts from 1 while the
    // item keeps the index from 0, so index 1 without a title reads "Production 2: No Title".
    add(ExportItemType::Drill, title,
        wxString::Format("Production %d: ", index + 1) + (title.empty() ? wxString("No Title") : title), index);

    const wxString image = Field().GetFloorTexturePath();
    if (!image.empty() && wxFileName::FileExists(image))
        add(ExportItemType::Canvas, image, "Canvas: " + FileNameOf(image));
    for (const auto& performer : PropPerformers())
        add(ExportItemType::Prop, performer->GetName(), "Prop: " + wxString::FromUTF8(performer->GetTag()));
    for (const wxString& name : Performers().GetUsedFlagNames()) {
        const Flag* flag = FlagSingleton::GetInstance()->GetFlagByName(name);
        if (flag && flag->IsLoaded())
            add(ExportItemType::Flag, name, "Flag: " + flag->GetName());
    }
    for (const wxString& name : Performers().GetUsedDrumSetNames()) {
        const DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSetByName(name);
        // A used drum set that cannot be found is logged, while one that is found but not loaded
        // is left out silently.
        if (!drumSet)
            wxLogWarning("DialogExport::PopulateCheckList: drumSetProfile(%s) doesn't exist", name);
        else if (drumSet->IsLoaded())
            add(ExportItemType::DrumSet, name, "Drum Set: " + drumSet->GetName());
    }
    const wxString music = DrillMediaCtrl::GetInstance()->GetFileName();
    if (!music.empty() && wxFileName::FileExists(music))
        add(ExportItemType::Music, music, "Music: " + FileNameOf(music));
    for (const char* figure : kFigures) {
        // Only a figure already loaded has loaded uniforms: listing them loads nothing.
        if (!Field().HasModelGroup(figure))
            continue;
        const ExportItemType type = wxString(figure) == "James" ? ExportItemType::JamesUniform
                                                                : ExportItemType::SallyUniform;
        for (const auto& uniform : Field().GetModelGroup(figure)->GetLoadedUniforms())
            add(type, uniform->GetName(), UniformsLabel(figure) + uniform->GetName());
    }
    return items;
}

wxString ShowArchivePath(const wxString& chosen)
{
    // The comparison is exact and another extension is kept: Show.Quorvant stays as it is, while
    // Show.zip becomes Show.zip.Quorvant.
    return wxFileName(chosen).GetExt() == "Quorvant" ? chosen : chosen + ".Quorvant";
}

bool ExportChosenItems(DrillDocument& document, const wxString& path, const std::vector<ExportItem>& chosen,
                       wxString& error)
{
    // This is settled before any item is written because Music() needs it, and the music may stand
    // before the drill in the chosen list.
    bool drillChosen = false;
    for (const ExportItem& item : chosen)
        drillChosen = drillChosen || item.type == ExportItemType::Drill;
    // The name is taken once from the untouched document, so the path stored in the production and
    // the name of its entry agree.
    const wxString productionFile = ProductionFileName(document);
    // This needs a name, because an unnamed temporary would restore everything at once. It lives
    // until the function returns, after WriteArchive has finished, so the references come back
    // after success and failure alike.
    const ExportRewrites rewrites(document);
    if (drillChosen)
        document.GetProduction().SetProductionPath(Native("Drills", productionFile));

    return WriteArchive(
        path,
        [&](ShowArchiveWriter& writer) {
            Exporter exporter(document, writer, "DialogExport::Export");
            for (const ExportItem& item : chosen) {
                switch (item.type) {
                case ExportItemType::Canvas: exporter.Canvas(); break;
                case ExportItemType::Prop:
                    // An item whose performer is no longer found is skipped and does not fail the
                    // export.
                    if (auto performer = Performers().GetPerformerByName(item.value))
                        exporter.Prop(*performer);
                    break;
                case ExportItemType::Flag:
                    if (const Flag* flag = FlagSingleton::GetInstance()->GetFlagByName(item.value);
                        flag && flag->IsLoaded())
                        exporter.Package(flag->GetFileName(), "Flags");
                    break;
                case ExportItemType::DrumSet:
                    if (const DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSetByName(item.value)) {
                        if (drumSet->IsLoaded())
                            exporter.Package(drumSet->GetFileName(), "Drums");
                    } else {
                        wxLogWarning("DialogExport::Export: ToolDEPanel::Export: drumSetProfile(%s) doesn't exist",
                                     item.value);
                    }
                    break;
                case ExportItemType::Music: exporter.Music(item.value, drillChosen); break;
                case ExportItemType::JamesUniform:
                case ExportItemType::SallyUniform: {
                    const char* figure = item.type == ExportItemType::JamesUniform ? "James" : "Sally";
                    ModelGroup* group = Field().HasModelGroup(figure) ? Field().GetModelGroup(figure) : nullptr;
                    if (const ::Uniform* uniform = group ? group->GetUniformById(group->GetUniformIdByName(item.value))
                                                         : nullptr)
                        exporter.Uniform(*uniform, figure);
                    break;
                }
                // The drill is only passed over here. It is written after the loop, when the
                // canvas, props and music already point at their entries, whatever its place in
                // the chosen list.
                case ExportItemType::Drill: break;
                }
            }
            // Without the drill no production file is written either. An item that could not be
            // added does not fail the export at this point; WriteArchive still checks the state of
            // the zip.
            if (!drillChosen)
                return true;
            if (!exporter.Drill()) {
                wxLogError("DialogExport::Export: the drill could not be written");
                return false;
            }
            // The production of the open drill's segment alone.
            ProductionInfo production(document.GetProduction());
            // The segments are removed from a copy, so the document's own production keeps all of
            // its segments.
            const int current = document.GetProduction().GetCurrentIndex();
            // Counting down keeps the indexes still to be visited valid, since a deletion only
            // moves the segments behind it. With three segments and current 1, segment 2 goes, 1
            // stays and 0 goes, which leaves the kept segment at index 0, the index set below.
            for (int index = production.GetNumberOfSegments() - 1; index >= 0; --index)
                if (index != current)
                    production.DeleteSegment(index);
            production.SetCurrentIndex(0);
            production.SetProductionPath(Native("Drills", productionFile));
            return exporter.Production(production, productionFile);
        },
        error);
}

bool ExportShow(DrillDocument& document, const wxString& path, wxString& error)
{
    // The starting state is read here because the loop below loads one drill after another into
    // this same document.
    const wxString startingDrill = document.GetOwnFilePath();
    const bool startedFromJson = !document.GetCurrentDrillPath().empty();
    const wxString productionFile = ProductionFileName(document);
    // The paths are copied out first, since Drill() changes the folder and file name of the
    // segments while the loop is still running.
    std::vector<wxString> drills;
    const ProductionInfo& production = document.GetProduction();
    for (int index = 0; index < production.GetNumberOfSegments(); ++index)
        drills.push_back(production.GetSegmentAt(index)->GetFilePath());
    // A drill opened from a .drlx has no drill file of its own segment: it travels as the .drlx holds it.
    const int ownSegment = startedFromJson ? production.GetCurrentIndex() : -1;

    // Each exported drill's segment as the archive names it: its folder and its music.
    std::map<int, wxString> exportedMusic;
    const bool written = WriteArchive(
        path,
        [&](ShowArchiveWriter& writer) {
            Exporter exporter(document, writer, "DrillFrame::OnExportShow");
            for (size_t i = 0; i < drills.size(); ++i) {
                // ownSegment is -1 unless the show was opened from a .drlx, so in the ordinary
                // case no index matches and each drill comes from its segment's path.
                const bool own = static_cast<int>(i) == ownSegment;
                const wxString drill = own ? startingDrill : drills[i];
                wxLogStatus("DrillFrame::OnExportShow: i=%i, segmentPath=%s", static_cast<int>(i), drill);
                // A segment whose drill is not on disk is passed over, and the export goes on with
                // the next one.
                if (!wxFileName::FileExists(drill))
                    continue;
                bool opened = true;
                if (own)
                    opened = document.LoadDrlxRapid(drill, true);
                else
                    document.Load(drill, true);
                // LoadDrlxRapid reports a failure through its result. The result of Load is not
                // used, so for an ordinary drill HasFile() alone decides.
                if (!opened || !document.HasFile()) {
                    wxLogError("DrillFrame::OnExportShow: '%s' could not be opened; it is left out", drill);
                    continue;
                }
                document.GetProduction().SetProductionPath(Native("Drills", productionFile));
                exporter.Canvas();
                for (const auto& performer : PropPerformers())
                    exporter.Prop(*performer);
                FlagSingleton* flags = FlagSingleton::GetInstance();
                // The returned flag is dropped: the lookup is made for its effect on the
                // singleton. The loop after it packages whatever flags are loaded there, not just
                // the names used by this drill.
                for (const wxString& name : Performers().GetUsedFlagNames())
                    flags->GetFlagByName(name);
                for (int k = 0; k < flags->GetFlagCount(); ++k) {
                    const Flag* flag = flags->GetFlagProfileAt(k);
                    if (!flag)
                        wxLogWarning("DrillFrame::OnExportShow: flagProfile(%i) doesn't exist", k);
                    else if (flag->IsLoaded())
                        exporter.Package(flag->GetFileName(), "Flags");
                }
                DrumSetSingleton* drumSets = DrumSetSingleton::GetInstance();
                const int drumSetCount = drumSets->GetDrumSetCount();
                for (const wxString& name : Performers().GetUsedDrumSetNames())
                    drumSets->GetDrumSetByName(name);
                for (int k = 0; k < drumSetCount; ++k) {
                    const DrumSet* drumSet = drumSets->GetDrumSetProfileAt(k);
                    if (!drumSet)
                        wxLogError("DrillFrame::OnExportShow: drumSetProfile(%i) doesn't exist", k);
                    else if (drumSet->IsLoaded())
                        exporter.Package(drumSet->GetFileName(), "Drums");
                }
                // The key is the index the document reports after the load, not the loop counter.
                // Without a music file an empty path is stored, which still marks the drill as
                // exported.
                exportedMusic[document.GetProduction().GetCurrentIndex()] =
                    exporter.Music(DrillMediaCtrl::GetInstance()->GetFileName(), true);
                for (const char* figure : kFigures) {
                    const std::set<wxString> names = Performers().GetUniformNamesForModel(figure);
                    // The model group is fetched only when this drill uses a uniform on that
                    // figure.
                    ModelGroup* group = names.empty() ? nullptr : Field().GetModelGroup(figure);
                    for (const wxString& name : names)
                        if (const ::Uniform* uniform = group ? group->GetUniformByName(name) : nullptr)
                            exporter.Uniform(*uniform, figure);
                }
                // This comes last for each drill because saving uses the references set above. A
                // drill that was opened but cannot be written fails the whole export, unlike one
                // that cannot be opened, which is left out.
                if (!exporter.Drill()) {
                    wxLogError("DrillFrame::OnExportShow: the drill '%s' could not be written", drill);
                    return false;
                }
            }
            // Every drill of the archive is found in the folder it is unpacked to, with its music there: no segment
            // names a folder of the exporting computer.
            ProductionInfo& shown = document.GetProduction();
            // A later load may replace what an earlier round set on the segments, so folders and
            // music are applied again to the production as the last load left it.
            for (const auto& [index, music] : exportedMusic)
                if (ProductionSegment* segment = shown.GetSegmentAt(index)) {
                    segment->SetDirectory("Drills");
                    // An empty entry means no music file was found for that drill, and the
                    // segment's music path is left alone.
                    if (!music.empty())
                        segment->SetMusicPath(music);
                }
            return exporter.Production(shown, productionFile);
        },
        error);

    // The drill open at the start is loaded again whether or not the archive was written.
    // ExportRewrites would not do here, as it finds props by their address and the loop has loaded
    // other drills since. With no starting file there is nothing to load.
    if (startedFromJson)
        document.LoadDrlxRapid(startingDrill, true);
    else if (!startingDrill.empty())
        document.Load(startingDrill, true);
    return written;
}

}  // namespace qvt::drillfile
