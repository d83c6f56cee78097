#pragma once
// The equipment configuration "bitmaps/Equipment/Equipment.cfg": what the figures can carry, one entry per run of
// keys from "DrillEnum" to "height".
//
// Format: plain text read line by line; a line ends at a line feed (a carriage return before it stays in the
// line, so LF and CRLF files both work); lines are numbered from 1, every line counting. A line holding nothing
// but spaces and tabs, or whose first other character is a line feed, carriage return or NUL, is blank; one whose
// first other character is "#" is a comment; both are skipped. Any other line is key = value: the key runs to the
// first space, "=", tab, line feed or carriage return; after spaces and tabs an "=" must follow; the value runs
// from the first character after it that is not a space or tab to the line's end (trailing spaces belong to it).
//
// Keys (exact, case-sensitive): "DrillEnum" starts an entry with the value's leading signed decimal integer as its
// id (0 without one); "name", "materialPath", "root1", "root2" fill the entry; "path" is accepted and ignored;
// "scale" (1 when not a number) must come before "width" and "height", which are multiplied by it (1 x scale when
// not a number); "height" completes the entry. Keys outside an entry are ignored. A line without "=" or with an
// unknown key stops reading with "<path>(<line>): Invalid syntax."; the entries read so far stay. A last line not
// ended by a line feed is not read.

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
