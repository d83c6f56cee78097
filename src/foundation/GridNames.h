#pragma once
// The names of the field's lines and regions that dot sheets use to describe positions: twelve long names and
// their twelve short forms. They are user settings held by GlobalSettings; a JSON drill carries a copy under
// "gridNames" that replaces them when it is loaded.

#include <rapidjson/document.h>
#include <wx/string.h>

#include <array>

// The index of each name: the order of the dot-sheet panel's fields and of the JSON object.
enum GridNameIndex {
    GRID_SIDELINE_FRONT = 0,
    GRID_SIDELINE_BACK,
    GRID_STAGE_RIGHT,
    GRID_STAGE_LEFT,
    GRID_STAGE_FRONT,
    GRID_STAGE_BACK,
    GRID_INSIDE,
    GRID_OUTSIDE,
    GRID_IN_FRONT,
    GRID_BEHIND,
    GRID_BACK_HASH,
    GRID_FRONT_HASH,
    GRID_SHORT_SIDELINE_FRONT,
    GRID_SHORT_SIDELINE_BACK,
    GRID_SHORT_STAGE_RIGHT,
    GRID_SHORT_STAGE_LEFT,
    GRID_SHORT_STAGE_FRONT,
    GRID_SHORT_STAGE_BACK,
    GRID_SHORT_INSIDE,
    GRID_SHORT_OUTSIDE,
    GRID_SHORT_IN_FRONT,
    GRID_SHORT_BEHIND,
    GRID_SHORT_BACK_HASH,
    GRID_SHORT_FRONT_HASH,
    GRID_NAME_COUNT
};

class GridNames {
public:
    static constexpr int kCount = GRID_NAME_COUNT;

    // All names empty.
    GridNames() = default;

    // Every name to its default, through the message catalog.
    void SetDefaults();

    // Each of the 24 keys: its string when present and a string, else the import fallback of that name.
    // A value that is not an object changes nothing.
    void ImportJsonRapid(const rapidjson::Value& object);
    // Makes value an object holding the 24 names in index order.
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;

    // index must lie in 0..23.
    wxString& operator[](int index) { return m_names[index]; }
    const wxString& operator[](int index) const { return m_names[index]; }

    bool operator==(const GridNames& other) const { return m_names == other.m_names; }
    bool operator!=(const GridNames& other) const { return !(*this == other); }

    // The JSON key (also the field name) of a name, e.g. "sidelineFront".
    static const char* GetKey(int index);
    // The default text, translated.
    static wxString GetDefault(int index);
    // The text a JSON import takes when the key is missing or not a string (never translated).
    static wxString GetImportFallback(int index);
    // The dot-sheet panel's label for the name, translated.
    static wxString GetPanelLabel(int index);

private:
    std::array<wxString, kCount> m_names;
};
