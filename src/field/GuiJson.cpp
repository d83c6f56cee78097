// The "canvas" member of JSON drill files.
//
// {
//   "size": [width ft, depth ft],
//   "type": "collegeFootball" | "highSchoolFootball" | "perfectCollegeFootball" |
//           "perfectHighSchoolFootball" | "NFLFootball" | "custom",
//   "texturePath": floor image relative to the drill file ("" or "NONE" when none; only with a drill path),
//   "grid": {"widthDivision": D, "depthDivision": D},
//           D = {"majorDistance": ft, "minorDivisions": n, "alignment": ft, "numbering": {"numbering": {...}}}
//           ("numbering" only for custom canvases),
//   "isUsingTexture": bool,
//   "canvasColors": {...}, "paperColors": {...}, "printColors": {...}
// }
// The reader skips missing and mistyped members, keeping what the reset before it left.

#include "field/Gui.h"

#include "field/CanvasGridNumbering.h"
#include "foundation/TexturePaths.h"

#include <wx/log.h>

namespace {

// Null stands both for a missing key and for a value that is no object, so callers need a single
// test; FindMember itself may only be called on an object. The pointer refers into the document
// and is good only while that stays unchanged.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Passing the allocator makes the value copy the bytes, so it outlives the temporary buffer. The
// length is in bytes, not characters.
rapidjson::Value Utf8(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return rapidjson::Value(bytes.data(), static_cast<rapidjson::SizeType>(bytes.length()), allocator);
}

// Holds one axis while it is read. ReadAxis may leave majorDistance alone, so the caller has to
// fill it in first.
struct AxisGrid {
    float majorDistance;
    int minorDivisions;
    float alignment;  // field units
};

// One axis of "grid": majorDistance (missing 5.0, another type keeps it), minorDivisions (an integer, else 4),
// alignment in feet (missing or not a number 0).
void ReadAxis(const rapidjson::Value& division, AxisGrid& axis)
{
    const rapidjson::Value* distance = Member(division, "majorDistance");
    if (!distance)
        axis.majorDistance = 5.0f;
    else if (distance->IsNumber())
        axis.majorDistance = static_cast<float>(distance->GetDouble());

    const rapidjson::Value* divisions = Member(division, "minorDivisions");
    // A number written as 8.0 is a double to RapidJSON, not an integer, and so gives 4.
    axis.minorDivisions = divisions && divisions->IsInt() ? divisions->GetInt() : 4;

    const rapidjson::Value* alignment = Member(division, "alignment");
    // A field unit is 10 feet: an alignment of 25 in the file becomes 2.5. The major distance
    // above is not converted.
    axis.alignment = alignment && alignment->IsNumber() ? static_cast<float>(alignment->GetDouble() / 10.0) : 0.0f;
}

} // namespace

void Gui::EmitJsonRapid(rapidjson::Value& value, const wxString& drillPath,
                        rapidjson::Document::AllocatorType& allocator) const
{
    value.SetObject();

    rapidjson::Value size;
    // halfSize is half the extent in units of 10 feet, so times 20 gives the full extent in feet:
    // 8 becomes 160.
    VECTOR3(halfSize[0] * 20.0f, halfSize[1] * 20.0f, 0.0f).EmitJsonRapid(size, allocator);
    value.AddMember("size", size, allocator);
    value.AddMember("type", Utf8(GetFieldTypeName(), allocator), allocator);

    if (!drillPath.empty()) {
        // An empty path and "NONE" are markers, not files, and are written unchanged; a real path
        // is made relative to the drill file.
        const wxString path = floorTexturePath.empty() || floorTexturePath == "NONE"
                                  ? floorTexturePath
                                  : qvt::misc::MakeRelativePath(floorTexturePath, drillPath);
        value.AddMember("texturePath", Utf8(path, allocator), allocator);
    }

    // Axis 0 is the width and axis 1 the depth. The alignment goes back from field units to feet,
    // the reverse of ReadAxis.
    auto division = [&](int axis, float alignment) {
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("majorDistance", static_cast<double>(gridDistanceBetweenMajorLines[axis]), allocator);
        object.AddMember("minorDivisions", gridDivisionsBetweenMajorLines[axis], allocator);
        object.AddMember("alignment", static_cast<double>(alignment * 10.0f), allocator);
        return object;
    };
    rapidjson::Value widthDivision = division(0, gridAlignWidth);
    rapidjson::Value depthDivision = division(1, gridAlignDepth);
    if (fieldType == FIELD_CUSTOM) {
        rapidjson::Value depthNumbering(rapidjson::kObjectType);
        rapidjson::Value widthNumbering(rapidjson::kObjectType);
        // The numbering takes depth before width, the opposite of the order used elsewhere here;
        // the import call below keeps the same order.
        gridNumbering->EmitJsonRapid(depthNumbering, widthNumbering, allocator);
        depthDivision.AddMember("numbering", depthNumbering, allocator);
        widthDivision.AddMember("numbering", widthNumbering, allocator);
    }
    // AddMember moves the value it is given and leaves the source null, so each object has to be
    // complete before it is added to its parent: numbering into divisions, divisions into the
    // grid, the grid into the result.
    rapidjson::Value grid(rapidjson::kObjectType);
    grid.AddMember("widthDivision", widthDivision, allocator);
    grid.AddMember("depthDivision", depthDivision, allocator);
    value.AddMember("grid", grid, allocator);

    value.AddMember("isUsingTexture", isUsingTexture, allocator);
    const std::pair<const char*, const CanvasColourSet*> sets[] = {
        {"canvasColors", &canvasColors}, {"paperColors", &paperColors}, {"printColors", &printColors}};
    for (const auto& [key, set] : sets) {
        rapidjson::Value object;
        set->EmitJsonRapid(object, allocator);
        // StringRef stores only the pointer to the key, which is fine here because the keys are
        // string literals that last as long as the program.
        value.AddMember(rapidjson::StringRef(key), object, allocator);
    }
}

void Gui::ImportJsonRapid(const rapidjson::Value& value, const wxString& drillPath)
{
    // Anything but an object leaves the whole state untouched, and nothing is rebuilt.
    if (!value.IsObject())
        return;

    // Each axis is taken on its own: [160, "x"] sets the width's half size to 8 and keeps the
    // depth. Entries after the second are ignored.
    if (const rapidjson::Value* size = Member(value, "size"); size && size->IsArray() && size->Size() >= 2) {
        for (rapidjson::SizeType axis = 0; axis < 2; ++axis)
            if ((*size)[axis].IsNumber())
                halfSize[axis] = static_cast<float>((*size)[axis].GetDouble() / 20.0);
    }

    // A missing or mistyped type counts as custom. The value stays local until the end, but the
    // numbering below already depends on it.
    int type = FIELD_CUSTOM;
    if (const rapidjson::Value* name = Member(value, "type"); name && name->IsString())
        type = GetFieldTypeFromName(wxString::FromUTF8(name->GetString(), name->GetStringLength()));

    const rapidjson::Value* grid = Member(value, "grid");
    if (!grid || !grid->IsObject()) {
        for (int axis = 0; axis < 2; ++axis) {
            gridDistanceBetweenMajorLines[axis] = 5.0f;
            gridDivisionsBetweenMajorLines[axis] = 4;
        }
        gridAlignWidth = gridAlignDepth = 0.0f;
    } else {
        const rapidjson::Value* width = Member(*grid, "widthDivision");
        const rapidjson::Value* depth = Member(*grid, "depthDivision");
        // Both axes must be objects; if either is not, neither is changed.
        if (width && depth && width->IsObject() && depth->IsObject()) {
            // Seeded with the current major distances, so a mistyped majorDistance keeps the
            // present value.
            AxisGrid axes[2] = {{gridDistanceBetweenMajorLines[0], 4, 0.0f},
                                {gridDistanceBetweenMajorLines[1], 4, 0.0f}};
            ReadAxis(*width, axes[0]);
            ReadAxis(*depth, axes[1]);
            for (int axis = 0; axis < 2; ++axis) {
                gridDistanceBetweenMajorLines[axis] = axes[axis].majorDistance;
                gridDivisionsBetweenMajorLines[axis] = axes[axis].minorDivisions;
            }
            gridAlignWidth = axes[0].alignment;
            gridAlignDepth = axes[1].alignment;
            const rapidjson::Value* widthNumbering = Member(*width, "numbering");
            const rapidjson::Value* depthNumbering = Member(*depth, "numbering");
            // Numbering is read only for a custom type and only when both axes carry it.
            if (type == FIELD_CUSTOM && widthNumbering && depthNumbering)
                gridNumbering->ImportJsonRapid(*depthNumbering, *widthNumbering);
        }
    }

    // The stored path is relative to the drill file, so without a drill path it cannot be resolved
    // and is skipped. An empty text or "NONE" starts no load and does not clear a floor texture
    // already present.
    if (!drillPath.empty()) {
        const rapidjson::Value* path = Member(value, "texturePath");
        if (path && path->IsString()) {
            const wxString text = wxString::FromUTF8(path->GetString(), path->GetStringLength());
            if (!text.empty() && text != "NONE")
                prv_LoadFloorTextureFromDocument(qvt::misc::MakeAbsolutePath(text, drillPath), drillPath,
                                                 "Gui::ImportJsonRapid");
        }
    }

    // Read after the floor texture is loaded, so a flag in the file has the last word.
    if (const rapidjson::Value* flag = Member(value, "isUsingTexture"); flag && flag->IsBool())
        isUsingTexture = flag->GetBool();

    const std::pair<const char*, CanvasColourSet*> sets[] = {
        {"canvasColors", &canvasColors}, {"paperColors", &paperColors}, {"printColors", &printColors}};
    // A colour set that is missing or not an object keeps its present colours.
    for (const auto& [key, set] : sets)
        if (const rapidjson::Value* object = Member(value, key); object && object->IsObject())
            set->ImportJsonRapid(*object);

    // The type is applied after the size, grid and colours have been read; the grid and then the
    // field are rebuilt last, so they are made from the new values.
    SetFieldType(type, false);
    CreateGrid();
    CreateField();
}
