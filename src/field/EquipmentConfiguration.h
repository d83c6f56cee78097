#pragma once
// The equipment configuration "bitmaps/Equipment/Equipment.cfg": what the figures can carry, one entry per run of
// keys from "DrillEnum" to "height".
//
// Format: the program's key-value lines (foundation/KeyValueLines.h); a last line not ended by a line feed is not
// read.
//
// Keys (exact, case-sensitive): "DrillEnum" starts an entry with the value's leading signed decimal integer as its
// id (0 without one); "name", "materialPath", "root1", "root2" fill the entry; "path" is accepted and ignored;
// "scale" (1 when not a number) must come before "width" and "height", which are multiplied by it (1 x scale when
// not a number); "height" completes the entry. Keys outside an entry are ignored. A line without "=" or with an
// unknown key stops reading with "<path>(<line>): Invalid syntax."; the entries read so far stay.

#include <wx/string.h>

#include <istream>
#include <vector>

struct EquipmentRecord {
    int id = 0;
    wxString name;
    wxString materialPath;
    wxString firstRoot;
    wxString secondRoot;
    float scale = 1.0f;
    float width = 1.0f;   // already multiplied by the scale
    float height = 1.0f;  // already multiplied by the scale
};

struct EquipmentConfiguration {
    std::vector<EquipmentRecord> records;
    // "<path>(<line>): Invalid syntax." for the line that stopped the reading; empty when none did.
    wxString syntaxError;
    bool readError = false;

    // Reads the whole stream; path only names the file in the syntax message.
    static EquipmentConfiguration Parse(std::istream& in, const wxString& path);
};
