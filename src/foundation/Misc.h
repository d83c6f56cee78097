// Small free utilities shared by every subsystem: the folders that hold user content, file helpers, the
// settings store, web messages, notification fields and angle helpers. Text placement on a device context
// lives in TextDrawing.h (same namespace).
#pragma once

#include <stdexcept>
#include <string>

#include <rapidjson/document.h>
#include <wx/string.h>

namespace qvt {

// Thrown by qvt::misc::GetMessageFromWebsite when the address cannot be used or nothing can be read.
class website_error : public std::runtime_error {
public:
    explicit website_error(const std::string& message) : std::runtime_error(message) {}
};

namespace misc {

// ---- Content folders and paths -------------------------------------------------------------------------

extern const wxString kAutoSaveFileName;      // "__autoSave.tmp"
extern const wxString kProductFolderName;     // "Quorvant"

// The user's documents folder (nothing is created).
wxString GetDocumentsDir(bool withSeparator);
// The product folder "Quorvant" inside the documents folder, created with its parents when missing. Once
// found or created its path is cached for the rest of the run.
wxString GetQvtDocumentsDir(bool withSeparator);
// The product folder, its separator, then name (and a separator when asked). The subfolder is not created.
wxString GetQvtDocumentsSubDir(const wxString& name, bool withSeparator);

wxString GetCanvasesDir(bool withSeparator);
wxString GetDrillsDir(bool withSeparator);
wxString GetFlagsDir(bool withSeparator);
wxString GetFormsDir(bool withSeparator);
wxString GetDrumsDir(bool withSeparator);
wxString GetMusicDir(bool withSeparator);
wxString GetPerformerMarkersDir(bool withSeparator);
wxString GetPropsDir(bool withSeparator);
wxString GetUniformsDir(bool withSeparator);

// The Drills folder followed by "__autoSave.tmp".
wxString GetAutoSavePath();
// The per-user application-data folder as wxStandardPaths reports it (not created here).
wxString GetUserDataDir(bool withSeparator);

// path relative to parentDir when it lies under it, else the absolute form of path (logged at status level).
wxString RemoveParentDir(wxString path, const wxString& parentDir);
// RemoveParentDir of path under the product folder.
wxString RemoveDocDir(const wxString& path);
// Turns every foreign separator in path into the native one.
void FixPathSeparators(wxString& path);

namespace detail {
// The documents folder for a given answer of wxStandardPaths: the answer itself when it is a usable
// absolute folder, else "<home of the login user>/Documents". Split out so the fallback can be tested.
wxString DocumentsDirFrom(const wxString& reported);
// Forgets the cached product folder, so a test can start from a fresh run.
void ResetQvtDocumentsDirCache();
}  // namespace detail

// ---- Files, the settings store and web messages --------------------------------------------------------

extern const wxString kMissingShowFile;               // "DoesNotExist.Qvt"
extern const wxString kSettingsStoreAppName;          // "QuorvantV2"
extern const wxString kNotificationHistoryKey;        // "notificationHistory"
extern const wxString kLastNotificationTimestampKey;  // "lastNotificationTimestamp"

// Asks the user to locate a file named by a drill that cannot be found. True when a replacement was
// chosen; it then stands in path. False (path unchanged) when the user declines or cancels.
bool FindMissingFile(wxString& path);
// Whether both names reach the same existing file, however they are spelled (links, "." and "..").
bool IsSameFile(const wxString& a, const wxString& b);
// Copies source onto target. False when nothing was copied: both name the same file, the source cannot be
// read or the target cannot be written. A failed copy leaves an existing target as it was.
bool CopyFileContents(wxString source, wxString target);

// The file kept in folder: a copy named after it there (an identical file of that name is taken as the copy;
// another one leaves the name to it, the copy getting " (2)", " (3)", ... before its extension). Empty when
// nothing could be copied.
wxString KeepCopyInFolder(const wxString& source, const wxString& folder);
// A file chosen for the drill to name (a floor or face picture): kept where it is when it lies in the content
// folders, where a drill opened again may read it; from anywhere else a drill refuses it, so a copy is kept in
// folder and named instead. The chosen path itself when it cannot be copied (logged).
wxString KeepWhereDrillsRead(const wxString& chosen, const wxString& folder);
// One string of the settings store "QuorvantV2"; empty when absent or unreadable.
wxString ReadConfigString(const wxString& key);
// Writes one string of the settings store "QuorvantV2" and saves the store atomically; false when not saved.
bool WriteConfigString(const wxString& key, const wxString& value);
// The same for the settings store of another application name (the language choice lives in "Quorvant").
wxString ReadStoreString(const wxString& store, const wxString& key);
bool WriteStoreString(const wxString& store, const wxString& key, const wxString& value);

// The body of the document at url (http or https). Throws qvt::website_error.
wxString GetMessageFromWebsite(const wxString& url);

// A JSON value as text, as the web service's JSON library prints it: a text unchanged, a number in decimal, a
// JSON null as "null", true and false; an array or object only by its size.
wxString JsonValueText(const rapidjson::Value& value);

// Fields of one notification (a JSON object from the web service). A member counts when present and not
// null; a non-string value is turned into text.
wxString GetNotificationTitle(const rapidjson::Value& notification);
wxString GetNotificationContentHtml(const rapidjson::Value& notification);
wxString GetNotificationContentPlain(const rapidjson::Value& notification);
wxString GetNotificationLinkUrl(const rapidjson::Value& notification);
wxString GetNotificationLinkText(const rapidjson::Value& notification);

// ---- Angles --------------------------------------------------------------------------------------------

double DegToRad(double degrees);   // degrees * 0.01745329251
double RadToDeg(double radians);   // radians * 57.2957795131
void MaxMin(float a, float b, float& max, float& min);

}  // namespace misc
}  // namespace qvt
