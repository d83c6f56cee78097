#include "figures/UniformPackage.h"

#include "foundation/AtomicSave.h"
#include "foundation/ZipPackage.h"
#include "platform/RegularFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

#include <cstdint>

namespace qvt::figures {

namespace {

// Makes the folders of the entry below root, none of them through a link; false when that is not possible.
bool MakeFoldersBelow(const wxString& root, const wxString& entry)
{
    wxArrayString parts = wxStringTokenize(entry, "/", wxTOKEN_STRTOK);
    parts.pop_back();
    wxString folder = root;
    for (const wxString& part : parts) {
        folder += part;
        if (platform::IsSymbolicLink(folder))
            return false;
        if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT))
            return false;
        folder += "/";
    }
    return true;
}

std::uint32_t Little(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct ListedEntry {
    std::string name;  // as stored, undecoded
    bool link = false;
};

// The entries the archive's central directory lists, read from its bytes before anything is inflated (the zip
// stream makes a name like "/etc/x" relative as it reads it; the listing shows it as the package holds it).
// False when the directory cannot be found whole.
bool ListEntries(const std::string& bytes, std::vector<ListedEntry>& entries)
{
    constexpr std::size_t kEndRecord = 22, kHeader = 46;
    if (bytes.size() < kEndRecord)
        return false;
    std::size_t end = bytes.size() - kEndRecord;
    const std::size_t lowest = end > 65535 ? end - 65535 : 0;
    while (Little(bytes, end, 4) != 0x06054b50)
        if (end-- == lowest)
            return false;
    const std::uint32_t count = Little(bytes, end + 10, 2);
    std::size_t at = Little(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + kHeader > end || Little(bytes, at, 4) != 0x02014b50)
            return false;
        const std::size_t nameLength = Little(bytes, at + 28, 2);
        const std::size_t rest = nameLength + Little(bytes, at + 30, 2) + Little(bytes, at + 32, 2);
        if (at + kHeader + rest > end)
            return false;
        const std::uint32_t type = (Little(bytes, at + 38, 4) >> 16) & 0170000;
        entries.push_back({bytes.substr(at + kHeader, nameLength), type == 0120000});
        at += kHeader + rest;
        if (entries.size() > static_cast<std::size_t>(kMostUniformEntries))
            return true;
    }
    return true;
}

wxString Refusal(const wxString& why)
{
    return why + "\n" + _("Nothing of the uniform package was imported.");
}

// Why an entry of that name is not unpacked; empty when it may be.
wxString CheckEntry(const wxString& name, bool link)
{
    if (!IsSafeEntryName(name))
        return Refusal(wxString::Format(_("It holds \"%s\", which would be written outside the documents folder."),
                                        name));
    if (link)
        return Refusal(wxString::Format(_("It holds \"%s\" as a link."), name));
    return wxString();
}

bool ReadPackage(const wxString& package, std::vector<ZipPackageEntry>& files, wxString& refusal)
{
    std::string bytes;
    if (!platform::ReadRegularFile(package, ZipPackageReader::kMostPackageBytes, bytes)) {
        refusal = wxString::Format(_("Cannot open file '%s'."), wxFileName(package).GetFullName());
        return false;
    }
    std::vector<ListedEntry> listed;
    if (!ListEntries(bytes, listed)) {
        refusal = Refusal(_("The file is cut short or damaged: it does not end the way a whole package ends."));
        return false;
    }
    if (listed.size() > static_cast<std::size_t>(kMostUniformEntries)) {
        refusal = Refusal(wxString::Format(_("It holds more than %d files; no uniform has that many."),
                                           kMostUniformEntries));
        return false;
    }
    for (const ListedEntry& entry : listed) {
        // The separators and dots the check looks at are the same bytes in every code page.
        refusal = CheckEntry(wxString::From8BitData(entry.name.data(), entry.name.size()), entry.link);
        if (!refusal.empty())
            return false;
    }
    if (!ZipPackageReader::ReadAll(bytes, files, refusal))
        return false;
    // The names as the zip stream reads them go through the same check.
    for (const ZipPackageEntry& file : files) {
        refusal = CheckEntry(file.name, false);
        if (!refusal.empty())
            return false;
    }
    return true;
}

}  // namespace

UniformImport ImportUniformPackage(const wxString& package, const wxString& root, const UniformImportPrompts& prompts)
{
    UniformImport result;
    wxLogDebug("ToolUEPanel::ImportUniform: filename=%s", package);
    std::vector<ZipPackageEntry> files;
    if (!ReadPackage(package, files, result.refusal)) {
        wxLogError("ToolUEPanel::ImportUniform: %s", result.refusal);
        return result;
    }
    const wxString base = root.EndsWith("/") ? root : root + "/";
    bool ask = static_cast<bool>(prompts.askOverwrite);
    for (const ZipPackageEntry& file : files) {
        const wxString target = base + file.name;
        if (wxFileName::Exists(target, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) && ask) {
            const OverwriteAnswer answer = prompts.askOverwrite(target);
            if (answer == OverwriteAnswer::No || answer == OverwriteAnswer::Closed)
                return result;
            ask = false;
        }
        wxString error;
        if (!MakeFoldersBelow(base, file.name) || wxDirExists(target) ||
            !SaveBytesAtomically(target, file.bytes, &error)) {
            wxLogError("ToolUEPanel::ImportUniform: %s was not written %s", target, error);
            if (prompts.tellNotReplaced)
                prompts.tellNotReplaced(target);
            continue;
        }
        result.written.push_back(target);
        if (result.uniformFile.empty() && wxFileName(target).GetExt() == "uni")
            result.uniformFile = target;
    }
    result.ok = true;
    return result;
}

}  // namespace qvt::figures
