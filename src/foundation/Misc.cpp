/*
 * Free functions for the user's folders and files, the settings stores, web messages and angles.
 * The named document folders are joined onto GetQvtDocumentsDir, which remembers the product
 * folder once it exists. Keeping a chosen file runs from KeepWhereDrillsRead through
 * KeepCopyInFolder to CopyFileContents, and both that copy and a store write go through the atomic
 * save helpers. Failures mostly come back as false or an empty text; GetMessageFromWebsite throws
 * instead.
 */
#include "foundation/Misc.h"

#include "foundation/AtomicSave.h"
#include "foundation/FilePathGuard.h"

#include "platform/HttpClient.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"

#include <wx/defs.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <optional>
#include <vector>

namespace qvt::misc {

const wxString kAutoSaveFileName = "__autoSave.tmp";
const wxString kProductFolderName = "Quorvant";

namespace {

const wxString& Separator()
{
    static const wxString separator(wxFileName::GetPathSeparator());
    return separator;
}

// A folder's path in the form every caller gets: no trailing separator (the root stays "/").
wxString FolderPath(const wxString& dir)
{
    // Without this an empty path would fall through to the last line and come back as the root.
    if (dir.empty())
        return dir;
    // DirName takes the whole text as folders, so the last part is not mistaken for a file name:
    // "/home/ann/" gives "/home/ann".
    wxString path = wxFileName::DirName(dir).GetPath(wxPATH_GET_VOLUME);
    return path.empty() ? Separator() : path;
}

wxString WithSeparator(const wxString& folder, bool withSeparator)
{
    // The test for an existing separator keeps the root from becoming "//".
    if (!withSeparator || folder.EndsWith(Separator()))
        return folder;
    return folder + Separator();
}

// The product folder once it has been found or created; fixed for the rest of the run.
std::optional<wxString>& ProductFolderCache()
{
    // Filled only by GetQvtDocumentsDir after success, so an empty cache means the folder has yet
    // to be found or made.
    static std::optional<wxString> cache;
    return cache;
}

wxString LoginName()
{
    wxString login = wxGetUserId();
    if (login.empty())
        wxGetEnv("USER", &login);
    return login;
}

}  // namespace

namespace detail {

wxString DocumentsDirFrom(const wxString& reported)
{
    // A relative folder is turned down, since its meaning would change with the working directory.
    if (!reported.empty() && wxFileName::DirName(reported).IsAbsolute())
        return FolderPath(reported);

    // The desktop gave no usable folder: fall back to the login user's own "Documents".
    const wxString login = LoginName();
    wxString home = login.empty() ? wxString() : wxGetUserHome(login);
    if (home.empty() || !wxFileName::DirName(home).IsAbsolute())
        home = "/home/" + login;
    return FolderPath(home + Separator() + "Documents");
}

void ResetQvtDocumentsDirCache()
{
    // The cache never expires by itself; after this the next GetQvtDocumentsDir asks for the
    // documents folder again.
    ProductFolderCache().reset();
}

}  // namespace detail

wxString GetDocumentsDir(bool withSeparator)
{
    return WithSeparator(detail::DocumentsDirFrom(wxStandardPaths::Get().GetDocumentsDir()), withSeparator);
}

wxString GetQvtDocumentsDir(bool withSeparator)
{
    std::optional<wxString>& cache = ProductFolderCache();
    if (cache)
        return WithSeparator(*cache, withSeparator);

    wxFileName folder = wxFileName::DirName(GetDocumentsDir(true));
    folder.AppendDir(kProductFolderName);
    const wxString path = folder.GetPath(wxPATH_GET_VOLUME);

    bool ready = folder.DirExists();
    if (!ready) {
        wxLogNull quiet;  // the failure is reported below, in our own words
        // The full flag creates missing parents too, and the process's umask narrows the 0777.
        ready = folder.Mkdir(0777, wxPATH_MKDIR_FULL);
    }
    if (ready) {
        cache = path;
        return WithSeparator(path, withSeparator);
    }

    wxLogWarning("qvt::misc::GetQvtDocumentsDir: Making directory %s failed.", folder.GetFullPath());
    // The plain documents folder stands in, and the cache stays empty, so the next call tries to
    // create the product folder again.
    return WithSeparator(FolderPath(wxStandardPaths::Get().GetDocumentsDir()), withSeparator);
}

wxString GetQvtDocumentsSubDir(const wxString& name, bool withSeparator)
{
    // Only joins the names: the subfolder is neither created nor checked here, so a caller about
    // to write must see to it.
    return WithSeparator(GetQvtDocumentsDir(true) + name, withSeparator);
}

wxString GetCanvasesDir(bool withSeparator) { return GetQvtDocumentsSubDir("Canvases", withSeparator); }
wxString GetDrillsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Drills", withSeparator); }
wxString GetFlagsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Flags", withSeparator); }
wxString GetFormsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Forms", withSeparator); }
wxString GetDrumsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Drums", withSeparator); }
wxString GetMusicDir(bool withSeparator) { return GetQvtDocumentsSubDir("Music", withSeparator); }
wxString GetPerformerMarkersDir(bool withSeparator)
{
    return GetQvtDocumentsSubDir("PerformerMarkers", withSeparator);
}
wxString GetPropsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Props", withSeparator); }
wxString GetUniformsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Uniforms", withSeparator); }

wxString GetAutoSavePath()
{
    return GetDrillsDir(true) + kAutoSaveFileName;
}

wxString GetUserDataDir(bool withSeparator)
{
    const wxString dir = wxStandardPaths::Get().GetUserDataDir();
    return withSeparator ? dir + Separator() : dir;
}

// Gives the part of path below parentDir: with the parent "/home/ann/Quorvant",
// "/home/ann/Quorvant/Drills/a.qvt" becomes "Drills/a.qvt". A path outside the parent comes back
// in its absolute form, not as it was passed.
wxString RemoveParentDir(wxString path, const wxString& parentDir)
{
    wxFileName file(path);
    file.MakeAbsolute();
    wxFileName parent = wxFileName::DirName(parentDir);

    // Drive letters compare equal whatever their case (on systems that have them).
    if (parent.HasVolume())
        parent.SetVolume(parent.GetVolume().Upper());
    wxLogDebug("volume1=%s", parent.GetVolume());
    if (file.HasVolume())
        file.SetVolume(file.GetVolume().Upper());
    wxLogDebug("volume2=%s", file.GetVolume());

    const wxString full = file.GetFullPath();
    // The trailing separator belongs to the prefix; without it "/d/Drills2/a" would count as lying
    // under "/d/Drills", and the rest would begin with a separator.
    const wxString prefix = parent.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    wxLogDebug("qvt::misc::RemoveHomeDir: path=%s", full);
    wxLogDebug("qvt::misc::RemoveDocDir: docDir=%s", prefix);

    wxString rest;
    if (!full.StartsWith(prefix, &rest)) {
        wxLogStatus("Misc::RemoveHomeDir(%s) path is not under homeDir", full);
        return full;
    }
    wxLogDebug("qvt::misc::RemoveHomeDir: newPath=%s", rest);
    return rest;
}

wxString RemoveDocDir(const wxString& path)
{
    return RemoveParentDir(path, GetQvtDocumentsDir(true));
}

void FixPathSeparators(wxString& path)
{
    // Works in place towards the separator of the running system: where that is "/",
    // "Flags\red.png" becomes "Flags/red.png".
    if (Separator() == "/")
        path.Replace("\\", "/");
    else
        path.Replace("/", "\\");
}

// ---- Files, the settings store and web messages ----

const wxString kMissingShowFile = "DoesNotExist.Qvt";
// ReadConfigString and WriteConfigString find their store by this name; changing it would leave
// the settings saved so far behind.
const wxString kSettingsStoreAppName = "QuorvantV2";
const wxString kNotificationHistoryKey = "notificationHistory";
const wxString kLastNotificationTimestampKey = "lastNotificationTimestamp";

// path is input and result at once. It changes only when the user agrees to look, picks something
// and the pick passes the check; on false it still holds the missing name.
bool FindMissingFile(wxString& path)
{
    // "/d/a.qvt" splits into the name "a.qvt" for the message and "/d" as the folder the dialog
    // opens in. A bare name leaves that folder empty.
    const int lastSeparator = path.Find(wxFileName::GetPathSeparator(), true);
    const wxString name = lastSeparator == wxNOT_FOUND ? path : path.Mid(lastSeparator + 1);
    const wxString folder = lastSeparator == wxNOT_FOUND ? wxString() : path.Left(lastSeparator);

    wxString message;
    // This constant stands for having no show file at all, so its made-up name is kept out of the
    // message.
    if (path == kMissingShowFile)
        message = _("No show file (.Qvt) can be found for this drill,") + "\n";
    else
        message = _("The file") + " \"" + name + "\" " + _("cannot be found") + ",\n";
    message += _("would you like to find it or an alternative now?");

    platform::Prompt& prompt = platform::GetPrompt();
    if (prompt.MessageBox(message, _("Quorvant: Drill Design"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE) != wxYES)
        return false;

    const wxString chosen = prompt.OpenFile(_("Choose a File to Open"), folder, wxString(), _("All Files (*.*)|*.*"));
    // A folder or a pipe is refused here; a file that is not there is left to the caller, which looks for it.
    if (chosen.empty() ||
        !platform::CheckFileToOpen(chosen, "qvt::misc::FindMissingFile", platform::MissingFile::LeaveToReader))
        return false;
    path = chosen;
    return true;
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    struct stat first {};
    struct stat second {};
    // stat follows symbolic links, so links to one file count as the same, as do hard links. When
    // either path cannot be examined the answer is false, which therefore does not prove two
    // different files.
    if (stat(a.fn_str(), &first) != 0 || stat(b.fn_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool CopyFileContents(wxString source, wxString target)
{
    // Copying a file onto itself is reported as false, not as done; KeepCopyInFolder tests
    // IsSameFile beforehand for that reason.
    if (source == target || IsSameFile(source, target))
        return false;

    wxFile in;
    if (!in.Open(source, wxFile::read))
        return false;  // the toolkit has logged why

    // The copy replaces the target only once complete, so a failed copy never leaves a truncated target behind.
    return SaveFileAtomically(target, [&in](std::ostream& out) {
        std::vector<char> block(64 * 1024);
        for (;;) {
            // A read error and the end of the file are different results: only a count of 0 means
            // the whole source has been passed on.
            const ssize_t count = in.Read(block.data(), block.size());
            if (count == wxInvalidOffset)
                return false;
            if (count == 0)
                return true;
            if (!out.write(block.data(), count))
                return false;
        }
    });
}

namespace {

bool SameBytes(const wxString& a, const wxString& b)
{
    // Unequal sizes settle it without reading. Two missing files report the same invalid size,
    // which the IsOpened test then catches.
    if (wxFileName::GetSize(a) != wxFileName::GetSize(b))
        return false;
    wxFile first(a), second(b);
    if (!first.IsOpened() || !second.IsOpened())
        return false;
    std::vector<char> x(64 * 1024), y(64 * 1024);
    for (;;) {
        const ssize_t n = first.Read(x.data(), x.size());
        const ssize_t m = second.Read(y.data(), y.size());
        // Checked before the bytes are compared, so n is a valid length for both blocks.
        if (n != m || n == wxInvalidOffset)
            return false;
        if (n == 0)
            return true;
        if (!std::equal(x.begin(), x.begin() + n, y.begin()))
            return false;
    }
}

}  // namespace

// Returns the path of a file in folder with the source's content, or an empty text on failure. For
// "red.png" the names tried are "red.png", "red (2).png", "red (3).png" and so on up to 999.
wxString KeepCopyInFolder(const wxString& source, const wxString& folder)
{
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return wxString();
    const wxFileName name(source);
    for (int n = 1; n < 1000; ++n) {
        wxFileName target(folder, name.GetName() + (n == 1 ? wxString() : wxString::Format(" (%d)", n)),
                          name.GetExt());
        const wxString path = target.GetFullPath();
        if (wxFileName::FileExists(path)) {
            // A taken name is reused when it holds the same content, so choosing one picture
            // repeatedly does not pile up copies. Different content is never overwritten; the next
            // number is tried.
            if (IsSameFile(source, path) || SameBytes(source, path))
                return path;
            continue;
        }
        // The first free name decides: when copying to it fails, no further numbers are tried.
        return CopyFileContents(source, path) ? path : wxString();
    }
    return wxString();
}

wxString KeepWhereDrillsRead(const wxString& chosen, const wxString& folder)
{
    const FilePathGuard contentFolders{wxString()};
    // A file the guard already allows is used where it stands, without a copy.
    if (contentFolders.IsAllowed(contentFolders.Resolve(chosen)))
        return chosen;
    const wxString copy = KeepCopyInFolder(chosen, folder);
    if (copy.empty()) {
        wxLogWarning("qvt::misc::KeepWhereDrillsRead could not copy \"%s\" into %s; a drill opened again will not "
                     "find it",
                     chosen, folder);
        // The choice still works for the moment, so the caller gets the original path rather than
        // an empty one.
        return chosen;
    }
    wxLogStatus("qvt::misc::KeepWhereDrillsRead kept a copy of \"%s\": %s", chosen, copy);
    return copy;
}

wxString ReadConfigString(const wxString& key)
{
    return ReadStoreString(kSettingsStoreAppName, key);
}

bool WriteConfigString(const wxString& key, const wxString& value)
{
    return WriteStoreString(kSettingsStoreAppName, key, value);
}

wxString ReadStoreString(const wxString& storeName, const wxString& key)
{
    wxString value;
    // The result of Read is not passed on, so a caller cannot tell a missing key from an empty
    // value.
    platform::SettingsStore(storeName).Read(key, value);
    return value;
}

bool WriteStoreString(const wxString& storeName, const wxString& key, const wxString& value)
{
    platform::SettingsStore store(storeName);
    // The change is made in the store object first and its folder prepared next; nothing is saved
    // below if either fails. The save then writes the store's whole content, not just this key.
    if (!store.Set(key, value) || !store.MakeFolder())
        return false;
    // The store may hold private settings: a new one is readable by the user only.
    constexpr int kPrivateFileMode = 0600;
    return SaveStreamAtomically(
        store.GetPath(), [&store](wxOutputStream& out) { return store.WriteContent(out); }, nullptr,
        kPrivateFileMode);
}

namespace {

// Each byte is one character unless the whole answer is valid UTF-8, which is decoded as such.
wxString DecodeBody(const std::string& body)
{
    // FromUTF8 answers invalid input with an empty text, so an empty result from a body that has
    // bytes means it is not UTF-8. A lone byte E9, for example, then becomes "é" through Latin-1,
    // which has a character for every byte.
    const wxString utf8 = wxString::FromUTF8(body.data(), body.size());
    if (!utf8.empty() || body.empty())
        return utf8;
    return wxString(body.data(), wxConvISO8859_1, body.size());
}

}  // namespace

// Both failures, a refused address and a failed request, are thrown as website_error, so callers
// need a handler. An empty return means the site answered with an empty body.
wxString GetMessageFromWebsite(const wxString& url)
{
    const std::string address = url.ToStdString(wxConvUTF8);
    // The address is checked before any request is made, and the number of the failed check goes
    // into the exception's text.
    const platform::HttpClient::UrlCheck check = platform::HttpClient::CheckUrl(address);
    if (check != platform::HttpClient::kUrlOk) {
        wxLogWarning("Cannot connect to %s", url);
        throw website_error("Connection to website is not okay. Error " + std::to_string(int(check)));
    }
    wxLogStatus("Connecting to %s OK! Output:\n", url);

    const platform::HttpResponse response = platform::HttpClient::Get(address);
    if (!response.ok) {
        wxLogDebug("GetMessageFromWebsite: %s", wxString::FromUTF8(response.error));
        wxLogWarning("GetMessageFromWebsite Reading stream failed");
        throw website_error("Reading stream failed");
    }
    const wxString text = DecodeBody(response.body);
    wxLogStatus("%s", text);
    return text;
}

namespace {

// The text of a notification member, as the web service's JSON library would print it.
wxString MemberText(const rapidjson::Value& notification, const char* name, const wxString& fallback)
{
    // FindMember may only be called on an object, so any other kind of value takes the fallback
    // here.
    if (!notification.IsObject())
        return fallback;
    const auto member = notification.FindMember(name);
    // Missing and null members count alike, but an empty string is a value of its own: a title of
    // "" stays empty and does not get the fallback.
    if (member == notification.MemberEnd() || member->value.IsNull())
        return fallback;
    return JsonValueText(member->value);
}

}  // namespace

wxString JsonValueText(const rapidjson::Value& value)
{
    if (value.IsString())
        return wxString::FromUTF8(value.GetString(), value.GetStringLength());
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    // Signed comes before unsigned because non-negative numbers up to the signed maximum fit both;
    // the unsigned branch gets only the larger ones. IsNumber holds for integers too, so it must
    // follow them.
    if (value.IsInt64())
        return wxString::Format("%" PRId64, value.GetInt64());
    if (value.IsUint64())
        return wxString::Format("%" PRIu64, value.GetUint64());
    // Ten significant digits without trailing zeros: 3.0 gives "3" and 0.25 gives "0.25".
    if (value.IsNumber())
        return wxString::Format("%.10g", value.GetDouble());
    // Containers show only their size: [5, 6] becomes "[2]" and an object with three members
    // "{3}".
    if (value.IsArray())
        return wxString::Format("[%u]", value.Size());
    return wxString::Format("{%u}", value.MemberCount());
}

wxString GetNotificationTitle(const rapidjson::Value& notification)
{
    // Only the title has a text to fall back on; the getters below give an empty one.
    return MemberText(notification, "title", _("Quorvant Notification"));
}

wxString GetNotificationContentHtml(const rapidjson::Value& notification)
{
    return MemberText(notification, "contentHtml", wxString());
}

wxString GetNotificationContentPlain(const rapidjson::Value& notification)
{
    return MemberText(notification, "contentPlain", wxString());
}

wxString GetNotificationLinkUrl(const rapidjson::Value& notification)
{
    return MemberText(notification, "linkUrl", wxString());
}

wxString GetNotificationLinkText(const rapidjson::Value& notification)
{
    return MemberText(notification, "linkText", wxString());
}

// ---- Angles ----

double DegToRad(double degrees)
{
    // The factor is pi / 180 cut to eleven decimals, so 180 degrees gives 3.1415926518, about 2e-9
    // below pi. Results are better compared with a tolerance than for equality.
    return degrees * 0.01745329251;
}

double RadToDeg(double radians)
{
    return radians * 57.2957795131;
}

void MaxMin(float a, float b, float& max, float& min)
{
    // a and b are copies, so the variables passed in may also receive the results. Equal values go
    // to both outputs.
    if (a > b) {
        max = a;
        min = b;
    } else {
        max = b;
        min = a;
    }
}

}  // namespace qvt::misc
