#pragma once
// Show archives (".Quorvant"): a drill, or every drill of a production, with everything those drills depend on,
// in one zip laid out as a copy of the user's content folders, so that the show opens on another computer.
//
// Every entry name is a path relative to the product's documents folder, its parts joined by '/', stored in UTF-8
// (with the zip's UTF-8 flag on every name outside ASCII; names without it are read as Windows-1252). Only file
// entries are written, each name once (the first file offered under a name is the one written):
//   Drills/<drill>.drl             a drill in the archive drill format, written from the open drill; one per drill
//   Drills/<production>.Qvt        the production file, written from the production in memory
//   Canvases/<image>               the field's background image, byte for byte
//   Canvases/<canvas>.cnv          the field settings, written from memory, named after the drill's canvas file
//   Props/<image>                  each existing face image of every prop, byte for byte
//   Flags/<name>.flag              a flag package, byte for byte: its path below the documents folder, or
//                                  "Flags/" and its file name when it lies elsewhere
//   Drums/<name>.drum              a drum-set package, the same way below "Drums"
//   Music/<music>                  the music, byte for byte
//   Uniforms/<figure>/<uni>.uniform   a uniform package (figures/Uniform.h), named after the uniform's file
// What the drill, the production and the canvas file name is pointed at these entries while they are written:
// every segment's production path and the production's own at "Drills/<production>.Qvt", the drill's segment's
// folder at "Drills", the canvas file at "Canvases/<canvas>.cnv" ("NONE" when the drill has none: the field
// travels in the drill), the background image at "Canvases/<image>" (empty when it does not exist), each prop face
// with an existing image at "Props/<image>", and the music at "Music/<music>" (the receiving side looks the music
// up by its name in the Music folder). The open drill is as it was once the export ends.
//
// The first entry whose extension is exactly "drl" is the drill the import opens.

#include "foundation/ArchiveFiles.h"

#include <wx/string.h>

#include <memory>

class wxZipOutputStream;

namespace qvt::drillfile {

// "Drills" + '/' + "a.drl".
wxString ShowEntryName(const wxString& folder, const wxString& fileName);
// A flag or drum-set package's entry: its path below the documents folder, or, for a package kept elsewhere, its
// content folder and its file name ("Flags/Silk.flag").
wxString PackageEntryName(const wxString& path, const wxString& folder);

// A show archive being written: its zip stream, the names written so far, and a private staging folder (made
// on first use in the user data folder, readable by the user alone) for the files written from memory, removed
// with everything in it when the writer goes.
class ShowArchiveWriter {
public:
    explicit ShowArchiveWriter(wxZipOutputStream& zip);
    ~ShowArchiveWriter();
    ShowArchiveWriter(const ShowArchiveWriter&) = delete;
    ShowArchiveWriter& operator=(const ShowArchiveWriter&) = delete;

    // The file as the entry of that name; false when the name was written already or the file cannot be read.
    bool AddFile(const wxString& source, const wxString& entryName);
    // A path in the staging folder for a file of that name; empty when no staging folder can be made.
    wxString StagingPath(const wxString& fileName);
    // Adds the staged file and removes it.
    bool AddStaged(const wxString& stagedPath, const wxString& entryName);

    wxZipOutputStream& GetZip() { return m_zip; }
    qvt::misc::WrittenNames& GetWritten() { return m_written; }
    // Whether the archive stream has taken every byte so far.
    bool IsOk() const;

private:
    wxZipOutputStream& m_zip;
    qvt::misc::WrittenNames m_written;
    wxString m_staging;
};

}  // namespace qvt::drillfile
