// The canvas file (".cnv"): a Boost text archive whose root object, saved by reference, is the field state,
// class Gui, version 11. The same record stands inline in archive drill files that use no canvas file.
//
// Members in file order, with the versions that hold them (float[2] and int[2] are fixed arrays: the count 2,
// then the elements; strings through the toolkit string form; nested objects with their own class versions):
//   0 only   a float without meaning (skipped)
//   all      halfSize float[2] (field units), hashOffset float, snapType int,
//            gridDivisionsBetweenMajorLines int[2], gridDistanceBetweenMajorLines float[2] (feet)
//   3+       paperColors, canvasColors (CanvasColourSet)
//   0..2     five VECTOR4: major, minor, hash, step, canvas colour (into canvasColors)
//   all      gridType int, fieldType int (applied at once), isUsingTexture bool, floorTextureExtent float[2],
//            marbleVariant int16, floorTexturePath string (loaded at once when the flag is on)
//   0..10    print major, minor and step colours as colour texts; 5..10 also the field-numbers colour text
//   11+      printColors (CanvasColourSet)
//   0..5     sixteen obsolete strings (skipped)
//   2+       bullPen (pointer to BullPen; replaces the current one)
//   4..9     one bool: width alignment centre (true) or left edge (false); 10+ gridAlignWidth float and
//            gridAlignWidthType int; 0..3 nothing (centre)
//   7+       gridAlignDepth float, gridAlignDepthType int; 0..6 nothing (front sideline)
//   8+       gridNumbering (CanvasGridNumbering)
//   9+       lineWidth int
//
// The whole record is read before anything of it is applied, so a file that cannot be read leaves the field
// state as it was.

#include "field/Gui.h"

#include "field/BullPen.h"
#include "field/CanvasGridNumbering.h"
#include "foundation/AtomicSave.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/Misc.h"
#include "foundation/TexturePaths.h"
#include "foundation/wxStringBoostSerialization.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/array.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

class Gui::CanvasRecord {
public:
    CanvasRecord() = default;
    CanvasRecord(const CanvasRecord&) = delete;
    CanvasRecord& operator=(const CanvasRecord&) = delete;

    unsigned int version = 0;
    float halfSize[2] = {0.0f, 0.0f};
    float hashOffset = 0.0f;
    int snapType = SNAP_ONE_STEP;
    int divisions[2] = {4, 4};
    float distances[2] = {7.5f, 7.5f};
    CanvasColourSet paperColors;
    CanvasColourSet canvasColors;
    VECTOR4 oldColours[5];  // versions 0 to 2: major, minor, hash, step, canvas
    int gridType = 600;
    int fieldType = FIELD_COLLEGE;
    bool isUsingTexture = false;
    float floorTextureExtent[2] = {1.0f, 1.0f};
    int16_t marbleVariant = 1;
    wxString floorTexturePath;
    wxString printColourTexts[4];  // versions 0 to 10: major, minor, step, field numbers (5 and later)
    CanvasColourSet printColors;
    std::unique_ptr<BullPen> bullPen;  // until applied
    bool alignWidthCentre = true;
    float gridAlignWidth = 0.0f;
    int gridAlignWidthType = ALIGN_WIDTH_CENTRE;
    float gridAlignDepth = 0.0f;
    int gridAlignDepthType = ALIGN_DEPTH_FRONT_SIDELINE;
    CanvasGridNumbering gridNumbering;
    int lineWidth = 12;

    template <class Archive>
    void load(Archive& ar, const unsigned int fileVersion)
    {
        version = fileVersion;
        if (version == 0) {
            float unused = 0.0f;
            ar & unused;
        }
        ar & halfSize;
        ar & hashOffset;
        ar & snapType;
        ar & divisions;
        ar & distances;
        if (version >= 3) {
            ar & paperColors;
            ar & canvasColors;
        } else {
            for (VECTOR4& colour : oldColours)
                ar & colour;
        }
        ar & gridType;
        ar & fieldType;
        ar & isUsingTexture;
        ar & floorTextureExtent;
        ar & marbleVariant;
        ar & floorTexturePath;
        if (version <= 10) {
            for (int i = 0; i < 3; ++i)
                ar & printColourTexts[i];
            if (version >= 5)
                ar & printColourTexts[3];
        } else {
            ar & printColors;
        }
        if (version <= 5) {
            for (int i = 0; i < 16; ++i) {
                wxString obsolete;
                ar & obsolete;
            }
        }
        if (version >= 2) {
            BullPen* pen = nullptr;
            ar & pen;
            bullPen.reset(pen);
        }
        if (version >= 4 && version <= 9) {
            ar & alignWidthCentre;
        } else if (version >= 10) {
            ar & gridAlignWidth;
            ar & gridAlignWidthType;
        }
        if (version >= 7) {
            ar & gridAlignDepth;
            ar & gridAlignDepthType;
        }
        if (version >= 8)
            ar & gridNumbering;
        if (version >= 9)
            ar & lineWidth;
    }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int fileVersion)
    {
        load(ar, fileVersion);
    }
};

BOOST_CLASS_VERSION(Gui::CanvasRecord, 11)

template <class Archive>
void Gui::save(Archive& ar, const unsigned int /*version*/) const
{
    ar & halfSize;
    ar & hashOffset;
    ar & snapType;
    ar & gridDivisionsBetweenMajorLines;
    ar & gridDistanceBetweenMajorLines;
    ar & paperColors;
    ar & canvasColors;
    ar & gridType;
    ar & fieldType;
    ar & isUsingTexture;
    ar & floorTextureExtent;
    ar & marbleVariant;
    ar & floorTexturePath;
    ar & printColors;
    const BullPen* pen = bullPen.get();
    ar & pen;
    ar & gridAlignWidth;
    ar & gridAlignWidthType;
    ar & gridAlignDepth;
    ar & gridAlignDepthType;
    ar & *gridNumbering;
    ar & lineWidth;
}

template <class Archive>
void Gui::load(Archive& ar, const unsigned int version)
{
    CanvasRecord record;
    record.load(ar, version);
    prv_ApplyCanvasRecord(record, m_documentPath);
}

template void Gui::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Gui::load(qvt::TextIArchive&, const unsigned int);

void Gui::prv_ApplyCanvasRecord(CanvasRecord& record, const wxString& referenceFile)
{
    const unsigned int version = record.version;
    halfSize[0] = record.halfSize[0];
    halfSize[1] = record.halfSize[1];
    hashOffset = record.hashOffset;
    snapType = record.snapType;
    for (int axis = 0; axis < 2; ++axis) {
        gridDivisionsBetweenMajorLines[axis] = record.divisions[axis];
        gridDistanceBetweenMajorLines[axis] = record.distances[axis];
    }
    if (version >= 3) {
        paperColors = record.paperColors;
        canvasColors = record.canvasColors;
    } else {
        canvasColors.majorColor = record.oldColours[0];
        canvasColors.minorColor = record.oldColours[1];
        canvasColors.hashColor = record.oldColours[2];
        canvasColors.stepColor = record.oldColours[3];
        canvasColors.canvasColor = record.oldColours[4];
    }
    gridType = record.gridType;
    SetFieldType(record.fieldType, false);
    isUsingTexture = record.isUsingTexture;
    floorTextureExtent[0] = record.floorTextureExtent[0];
    floorTextureExtent[1] = record.floorTextureExtent[1];
    marbleVariant = record.marbleVariant;
    floorTexturePath = record.floorTexturePath;
    if (isUsingTexture && !floorTexturePath.empty() && floorTexturePath != "NONE")
        prv_LoadFloorTextureFromDocument(floorTexturePath, referenceFile, "Gui::load");

    if (version <= 10) {
        VECTOR4* targets[4] = {&printColors.majorColor, &printColors.minorColor, &printColors.stepColor,
                               &printColors.fieldNumbersColor};
        for (int i = 0; i < (version >= 5 ? 4 : 3); ++i)
            targets[i]->SetFromString(record.printColourTexts[i]);
    } else {
        printColors = record.printColors;
    }

    if (version >= 2) {
        bullPen = std::move(record.bullPen);
    }

    if (version >= 10) {
        gridAlignWidth = record.gridAlignWidth;
        gridAlignWidthType = record.gridAlignWidthType;
    } else if (version >= 4) {
        const int type = record.alignWidthCentre ? ALIGN_WIDTH_CENTRE : ALIGN_WIDTH_LEFT;
        if (type != gridAlignWidthType)
            SetGridAlignWidthType(type, false);
        else
            prv_CalculateGridAlignX();
    } else {
        gridAlignWidth = 0.0f;
        gridAlignWidthType = ALIGN_WIDTH_CENTRE;
    }

    if (version >= 7) {
        gridAlignDepth = record.gridAlignDepth;
        gridAlignDepthType = record.gridAlignDepthType;
    } else if (gridAlignDepthType != ALIGN_DEPTH_FRONT_SIDELINE) {
        SetGridAlignDepthType(ALIGN_DEPTH_FRONT_SIDELINE, false);
    } else {
        prv_CalculateGridAlignY();
    }

    if (version >= 8)
        *gridNumbering = record.gridNumbering;
    if (version >= 9)
        lineWidth = record.lineWidth;
}

bool Gui::prv_LoadFloorTextureFromDocument(const wxString& path, const wxString& referenceFile, const char* who)
{
    wxString checked = path;
    qvt::misc::FixPathSeparators(checked);
    const qvt::FilePathGuard guard(referenceFile);
    if (guard.IsAllowed(checked)) {
        checked = guard.Resolve(checked);
    } else {
        // Only the name is kept: the image is looked for in the Canvases folder, as for a moved canvas.
        wxLogError("%s: the floor image path %s lies outside the document's folder and the content folders; "
                   "it is not used",
                   who, checked);
        const wxString name = wxFileName(checked).GetFullName();
        if (name.empty())
            return false;
        checked = qvt::misc::GetCanvasesDir(true) + name;
    }
    return LoadFloorTexture(checked);
}

bool Gui::LoadFieldFromDialog(wxWindow* parent)
{
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a Canvas to open"), qvt::misc::GetCanvasesDir(true), wxString(),
        _("Quorvant Canvas (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    if (path.empty() || !qvt::platform::CheckFileToOpen(path, "Gui::LoadFieldFromDialog"))
        return false;
    return LoadField(path, parent);
}

bool Gui::LoadField(const wxString& path, wxWindow* /*parent*/)
{
    wxLogStatus("Gui::LoadField(path=%s)", path);
    const wxString found = prv_FindFile(path);
    if (found.empty()) {
        canvasFilePath = "NONE";
        return false;
    }

    const long style = wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP;
    CanvasRecord record;
    try {
        std::ifstream file(found.fn_str(), std::ios::in | std::ios::binary);
        if (!file)
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
        qvt::TextIArchive ar(file);
        ar >> record;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("Gui::LoadField EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
        const wxString message =
            qvt::IsNewerVersionError(e)
                ? qvt::NewerVersionMessage()
                : _("Could not load the canvas file. It is not the right type or it is corrupt. ") + found + "\n" +
                      "Error code " + wxString::Format("%li", static_cast<long>(e.code)) + ": " + wxString(e.what());
        qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"), style);
        return false;
    } catch (...) {
        const wxString message = _("An unknown Error occurred while trying to load the file ") + found +
                                 _(". It is not the right type or it is corrupt. ");
        wxLogError("%s", message);
        qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"), style);
        return false;
    }

    Reset();
    prv_ApplyCanvasRecord(record, found);
    CreateGrid();
    CreateField();
    return true;
}

bool Gui::SaveFieldFromDialog(wxWindow* /*parent*/)
{
    wxString path = qvt::platform::GetPrompt().SaveFile(_("Save Field As"), qvt::misc::GetCanvasesDir(true),
                                                         wxString(),
                                                         _("Quorvant Field (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    // ".cnv" is added unless the name ends exactly so (letter case counts).
    if (path.empty() || !qvt::platform::AddExtensionAskingToReplace(path, "cnv", _("Save Field As"),
                                                                    qvt::platform::ExtensionCase::Exact))
        return false;
    return SaveField(path);
}

bool Gui::SaveField(const wxString& path)
{
    const wxString fullPath = wxFileName(path).GetFullPath();
    bool saved = false;
    try {
        std::ostringstream buffer;
        {
            qvt::TextOArchive ar(buffer);
            const Gui& self = *this;
            ar << self;
        }
        saved = qvt::SaveBytesAtomically(fullPath, buffer.str());
    } catch (const std::exception& e) {
        wxLogError("Gui::SaveField: could not save the canvas file %s: %s", fullPath, e.what());
    }
    if (!saved) {
        qvt::platform::GetPrompt().MessageBox(_("Could not save the canvas file ") + fullPath, _("Quorvant Error"),
                                              wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP);
        return false;
    }
    canvasFilePath = fullPath;
    return true;
}
