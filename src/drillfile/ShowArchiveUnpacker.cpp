/*
 * Unpacks a zip archive below one documents folder and collects messages on what was refused or
 * failed. Unpack opens the archive and passes it to UnpackStream, which first checks the whole
 * directory, giving each entry a relative target, and starts writing once no entry was refused.
 * Plain files then go through WriteEntry, while a uniform package is read into memory and sent
 * through UnpackStream again, one level down. Both levels share the remaining entry and byte
 * budgets, the depth counter and the refusal text, so the order in which these change matters.
 */
#include "drillfile/ShowArchiveUnpacker.h"

#include "foundation/AtomicSave.h"
#include "foundation/ZipDirectory.h"
#include "foundation/ZipEntryGuard.h"
#include "foundation/ZipPackage.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace qvt::drillfile {

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

wxString PartText(const ZipDirectoryEntry& entry, const wxString& what)
{
    // The raw name stands in when the decoded one is empty, so the message can still point at a
    // part. The text passed in is already translated and holds one %s.
    return wxString::Format(what, entry.name.empty() ? wxString::FromUTF8(entry.rawName.c_str()) : entry.name);
}

// "C:", "c:name": the drive of another system.
bool IsDrive(const wxString& part)
{
    return part.length() >= 2 && wxIsalpha(part[0]) && part[1] == ':';
}

bool HasControlCharacter(const wxString& name)
{
    for (const wxUniChar c : name)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// The kind of what lies at the path, links not followed.
enum class Lies { Nothing, File, Folder, Link, Other };

// With lstat a link shows as itself. A link to a file, or one that leads nowhere, is therefore
// Link, which WriteEntry skips and MakeFolders does not pass through.
Lies WhatLiesAt(const wxString& path)
{
    struct stat status {};
    if (lstat(path.fn_str(), &status) != 0)
        return Lies::Nothing;
    if (S_ISLNK(status.st_mode)) {
        // A link the user made to a folder of their own (a Music folder kept on another disk) is a folder.
        struct stat target {};
        return stat(path.fn_str(), &target) == 0 && S_ISDIR(target.st_mode) ? Lies::Folder : Lies::Link;
    }
    if (S_ISREG(status.st_mode))
        return Lies::File;
    return S_ISDIR(status.st_mode) ? Lies::Folder : Lies::Other;
}

wxString Join(const wxString& folder, const wxString& relative)
{
    // An empty relative path gives the folder itself, with no separator at its end.
    return relative.empty() ? folder : folder + wxFileName::GetPathSeparator() + relative;
}

}  // namespace

ShowArchiveUnpacker::ShowArchiveUnpacker(const wxString& documentsFolder, OverwriteQuestion& question)
    : m_folder(documentsFolder), m_question(question)
{
    // Join and MakeFolders put a separator after the folder themselves; one left here would be
    // doubled in each path built from it.
    if (m_folder.EndsWith(wxFileName::GetPathSeparator()))
        m_folder.RemoveLast();
}

// Turns an entry's name into a path relative to the documents folder, in the system's separators.
// On refusal the result is empty and `why` holds the message; callers go by `why`. For example,
// "Drills\a.drl" and "./Drills//a.drl" both come out as Drills and a.drl joined by one separator.
wxString ShowArchiveUnpacker::TargetOf(const ZipDirectoryEntry& entry, wxString& why)
{
    why.clear();
    if (entry.IsEncrypted())
        why = PartText(entry, _("The part \"%s\" of this file is locked with a password."));
    else if (entry.method != kStored && entry.method != kDeflated)
        why = PartText(entry, _("The part \"%s\" of this file is packed in a way Quorvant does not read."));
    else if (entry.IsLink())
        why = PartText(entry, _("The part \"%s\" of this file is a link to another place."));
    else if (entry.IsSpecialFile())
        why = PartText(entry, _("The part \"%s\" of this file is no ordinary file."));
    if (!why.empty())
        return wxString();

    wxString name = entry.name;
    name.Replace("\\", "/");  // the separator of Windows' own zip tools
    const wxString outside = PartText(entry, _("The part \"%s\" of this file names a place outside the Quorvant "
                                               "folder."));
    // A leading slash has to be caught here, since the tokenizer below drops empty parts and would
    // turn "/etc/x" into the harmless looking "etc/x".
    if (name.StartsWith("/") || HasControlCharacter(name)) {
        why = outside;
        return wxString();
    }
    wxString relative;
    wxStringTokenizer parts(name, "/", wxTOKEN_STRTOK);
    bool first = true;
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken();
        if (part == ".")
            continue;
        // ".." is refused wherever it stands, even where the path would end up inside again, as in
        // "Drills/../Music/a.mp3". A drive counts in the first real part; "." does not clear
        // `first`, so "./C:/a" is refused as well.
        if (part == ".." || (first && IsDrive(part))) {
            why = outside;
            return wxString();
        }
        first = false;
        relative = relative.empty() ? part : relative + wxFileName::GetPathSeparator() + part;
    }
    // Reached by names made up of nothing but "." and separators, or by an empty name.
    if (relative.empty())
        why = PartText(entry, _("The part \"%s\" of this file names no file."));
    return relative;
}

void ShowArchiveUnpacker::Note(const wxString& why)
{
    // Messages gather in one text, parted by a blank line; an empty one adds nothing.
    if (!why.empty())
        m_refusal += (m_refusal.empty() ? wxString() : wxString("\n\n")) + why;
}

ShowArchiveUnpacker::Result ShowArchiveUnpacker::Unpack(const wxString& archivePath)
{
    const wxString name = wxFileName(archivePath).GetFullName();
    std::unique_ptr<wxFFileInputStream> in;
    // The kind is checked before opening, because opening something like a named pipe could block.
    if (platform::IsRegularFile(archivePath)) {
        // The silence ends with this block, so the error logged below is not swallowed.
        wxLogNull quiet;
        in = std::make_unique<wxFFileInputStream>(archivePath, "rb");
    }
    if (!in || !in->IsOk()) {
        wxLogError("DrillFrame::ImportProduction: Cannot open file '%s'.", name);
        Note(wxString::Format(_("The file \"%s\" cannot be opened."), archivePath));
        return Result::NotOpened;
    }
    return UnpackStream(*in, name, wxString());
}

ShowArchiveUnpacker::Result ShowArchiveUnpacker::UnpackStream(wxInputStream& in, const wxString& archiveName,
                                                              const wxString& within)
{
    ZipDirectory directory;
    if (!directory.Read(in, m_entriesLeft, m_bytesLeft)) {
        wxLogError("DrillFrame::ImportProduction: '%s' refused: %s", archiveName, directory.GetRefusal());
        Note(directory.GetRefusal() + "\n" + _("Nothing of it was unpacked."));
        return Result::Refused;
    }
    const std::vector<ZipDirectoryEntry>& entries = directory.GetEntries();
    // Runs parallel to the entries, folders included, so that one index serves both in the second
    // loop.
    std::vector<wxString> targets;
    for (const ZipDirectoryEntry& entry : entries) {
        wxString why;
        const wxString target = TargetOf(entry, why);
        if (why.empty() && !entry.IsDirectory())
            why = ZipEntryGuard::CheckDeclaredSizes(entry.name, entry.size, entry.compressedSize);
        // The separator is part of the comparison: within "Uniforms", the target
        // "Uniforms/Band/a.png" passes and "Uniforms2/a.png" does not. The folder's own entry
        // equals `within` and passes too. The outer archive has no such bound.
        if (why.empty() && !within.empty() && target != within &&
            !target.StartsWith(within + wxFileName::GetPathSeparator()))
            why = PartText(entry, _("The part \"%s\" of this file would land outside the folder \"")) + within +
                  "\".";
        if (!why.empty()) {
            wxLogError("DrillFrame::ImportProduction: '%s' refused: %s", archiveName, why);
            Note(why + "\n" + _("Nothing of it was unpacked."));
            return Result::Refused;
        }
        targets.push_back(target);
    }
    // What this archive declares is taken off before its packages are opened, and is not given
    // back afterwards. With 1000 entries left, an archive listing 40 leaves 960 for all packages
    // inside it together.
    m_entriesLeft -= entries.size();
    m_bytesLeft -= directory.GetDeclaredBytes();

    wxLogNull quiet;  // the zip stream's own complaints; what failed is noted and logged below
    // Reading the directory moved the stream; the zip stream has to begin at the first byte.
    if (in.SeekI(0) == wxInvalidOffset)
        return Result::EntryUnreadable;
    wxZipInputStream zip(in);
    // From here on files are written, so a failure leaves the entries before it in place, unlike a
    // refusal in the loop above.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        // The toolkit walks the same directory: an entry it finds elsewhere is no entry of the list checked.
        if (!entry || static_cast<std::uint64_t>(entry->GetOffset()) != entries[i].localHeaderOffset) {
            Note(wxString::Format(_("The file \"%s\" is damaged: its list of contents does not match its parts."),
                                  archiveName));
            return Result::EntryUnreadable;
        }
        if (entries[i].IsDirectory()) {
            MakeFolders(targets[i]);
            continue;
        }
        wxLogDebug("DrillFrame::ImportProduction: Filename: %s", Join(m_folder, targets[i]));
        const wxString declared = ZipEntryGuard::CheckDeclaredSizes(*entry);
        if (!declared.empty() || !zip.OpenEntry(*entry)) {
            wxLogError("DrillFrame::ImportProduction: Cannot read archive entry '%s'.", entries[i].name);
            Note(declared.empty() ? PartText(entries[i], _("The part \"%s\" of this file cannot be read.")) : declared);
            return Result::EntryUnreadable;
        }
        ZipEntryGuard guard(zip, *entry);
        // The depth test keeps unpacking to one level: a package found inside a package is written
        // as an ordinary file.
        const bool package = wxFileName(targets[i]).GetExt() == "uniform" && m_depth == 0;
        // Both read through the guard, and false means that the entry's data could not be read to
        // its end. A file that could not be written is no reason to stop and gives true.
        const bool read = package ? UnpackPackage(guard, targets[i]) : WriteEntry(guard, targets[i]);
        if (!read) {
            wxLogError("DrillFrame::ImportProduction: Cannot read archive entry '%s'.", entries[i].name);
            // The guard's own reason is more exact than the general message, so it is preferred
            // when there is one.
            Note(guard.GetRefusal().empty() ? PartText(entries[i], _("The part \"%s\" of this file cannot be read."))
                                            : guard.GetRefusal());
            return Result::EntryUnreadable;
        }
    }
    return Result::Unpacked;
}

bool ShowArchiveUnpacker::MakeFolders(const wxString& relativeFolder)
{
    // Goes down one level at a time, so each existing part is examined before anything is made
    // below it. An empty relative folder has no parts and succeeds at once.
    wxString path = m_folder;
    wxStringTokenizer parts(relativeFolder, wxFileName::GetPathSeparator(), wxTOKEN_STRTOK);
    while (parts.HasMoreTokens()) {
        path += wxFileName::GetPathSeparator() + parts.GetNextToken();
        const Lies lies = WhatLiesAt(path);
        if (lies == Lies::Folder)
            continue;
        if (lies != Lies::Nothing || !wxMkdir(path)) {
            wxLogError("DrillFrame::ImportProduction: cannot make the folder '%s'", path);
            return false;
        }
    }
    return true;
}

bool ShowArchiveUnpacker::WriteEntry(wxInputStream& entry, const wxString& relative)
{
    const wxString target = Join(m_folder, relative);
    const wxString folder = wxFileName(relative).GetPath();
    const Lies lies = WhatLiesAt(target);
    // Skipped entries are not read: the zip moves past them.
    if (!MakeFolders(folder) || (lies != Lies::Nothing && lies != Lies::File)) {
        wxLogError("DrillFrame::ImportProduction: '%s' is no file that can be replaced; skipped", target);
        return true;
    }
    // Taken before Decide runs, so that it tells whether the user was being asked about this very
    // file.
    const bool asked = lies == Lies::File && m_question.IsAsking();
    if (m_question.Decide(target) == OverwriteQuestion::Decision::Skip)
        return true;

    AtomicSaveFile file(target);
    bool writing = file.Open();
    char block[1 << 16];
    // Reading goes on after a failed write, so that a damaged entry is still told apart from a
    // target that cannot be written.
    while (entry.IsOk()) {
        entry.Read(block, sizeof block);
        if (writing && entry.LastRead() > 0)
            writing = file.Write(block, entry.LastRead());
    }
    if (entry.GetLastError() != wxSTREAM_EOF)
        return false;  // the temporary goes with the file; the target is as it was
    // The target is listed as written only after Commit has succeeded.
    if (writing && file.Commit()) {
        m_written.push_back(target);
        // The first drill of the outer archive is kept; later ones, and any inside a package, do
        // not replace it.
        if (m_drill.empty() && m_depth == 0 && wxFileName(target).GetExt() == "drl")
            m_drill = target;
        return true;
    }
    // A user who was asked about the file is told of the failure directly; otherwise it goes to
    // the log.
    if (asked) {
        platform::GetPrompt().MessageBox(_("Overwrite failed, continuing on to next file.."), _("Overwrite Fail"),
                                         wxOK);
    } else {
        wxLogError("Overwriting file %s failed, continuing on to next file.. (%s)", wxFileName(target).GetFullName(),
                   file.GetError());
    }
    return true;
}

bool ShowArchiveUnpacker::UnpackPackage(wxInputStream& entry, const wxString& relative)
{
    const wxString name = wxFileName(relative).GetFullName();
    std::string bytes;
    char block[1 << 16];
    while (entry.IsOk()) {
        entry.Read(block, sizeof block);
        bytes.append(block, entry.LastRead());
        // Checked after each block, so the text exceeds the limit by at most one block of 65536
        // bytes. The package is then given up with a note, and the outer archive carries on.
        if (bytes.size() > ZipPackageReader::kMostPackageBytes) {
            Note(wxString::Format(_("The uniform package \"%s\" is larger than Quorvant reads; it was not "
                                    "unpacked."),
                                  name));
            return true;
        }
    }
    if (entry.GetLastError() != wxSTREAM_EOF)
        return false;
    // The memory stream reads from `bytes` without copying, so the string must stay unchanged
    // until UnpackStream returns.
    wxMemoryInputStream package(bytes.data(), bytes.size());
    // The refusal text is set aside so that the package's messages gather alone; they are then
    // added below a line naming the package.
    const wxString before = m_refusal;
    m_refusal.clear();
    ++m_depth;
    const Result result = UnpackStream(package, name, "Uniforms");
    --m_depth;
    const wxString inside = m_refusal;
    m_refusal = before;
    // A package that fails is noted but does not end the outer archive, hence true.
    if (result != Result::Unpacked)
        Note(wxString::Format(_("The uniform package \"%s\" was not unpacked whole:"), name) + "\n" + inside);
    return true;
}

}  // namespace qvt::drillfile
