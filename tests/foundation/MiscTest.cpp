/*
 * Checks the qvt::misc helpers for folders, paths, missing files, copying, settings, web messages,
 * notification fields and angles. The tests that touch the system run against real but private
 * surroundings: a temporary home, a local HTTP server and a scripted prompt in place of dialogs.
 * The fixture points HOME and XDG_CONFIG_HOME at the temporary home and then clears the cached
 * product folder, in that order, so that each test works its folders out afresh. Most tests walk a
 * table of cases, with SCOPED_TRACE naming the row that fails, and a LogCapture made just before a
 * call collects the messages that call logs.
 */
#include "foundation/Misc.h"

#include "platform/Prompt.h"
#include "platform/SettingsStore.h"
#include "support/FileBytes.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace misc = qvt::misc;
using qvt::test::LogCapture;
using qvt::test::ReadBytes;
using qvt::test::TempDir;
using qvt::test::WriteBytes;

namespace {

// Since 7 and 256 share no factor, the bytes run through all 256 values before repeating: index 0
// gives 3, index 36 gives 255 and index 37 wraps to 6. From 220 bytes on, a zero byte is among
// them, so code that stops at a zero would be noticed.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    return bytes;
}

// Counts lines, not occurrences: a line holding the text twice adds one. The level must match
// exactly, so the same text logged at another level does not count.
int CountLines(const LogCapture& log, const std::string& text, wxLogLevel level)
{
    int count = 0;
    for (const auto& line : log.Lines())
        if (line.level == level && line.text.find(text) != std::string::npos)
            ++count;
    return count;
}

}  // namespace

// Every test runs with a home and configuration folder of its own and a fresh product-folder cache.
class MiscTest : public ::testing::Test {
protected:
    // The old values are saved before they are overwritten. The cache is cleared last, because a
    // product folder remembered from an earlier test would otherwise be returned whatever HOME
    // says now.
    void SetUp() override
    {
        Save("HOME");
        Save("XDG_CONFIG_HOME");
        setenv("HOME", m_home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_home.File(".config").c_str(), 1);
        misc::detail::ResetQvtDocumentsDirCache();
    }
    // Clears the cache as well as restoring the variables, so that no later code is handed a path
    // inside this test's temporary home.
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
        misc::detail::ResetQvtDocumentsDirCache();
    }

    // The documents folder as the desktop reports it for this home.
    static wxString Documents() { return wxFileName::DirName(wxStandardPaths::Get().GetDocumentsDir()).GetPath(); }

    // Made anew for each test and destroyed after TearDown, so the folder still exists while the
    // environment is being put back.
    TempDir m_home{"quorvant-misc-home"};

private:
    // The value is copied into a string because the pointer from getenv may no longer hold it once
    // setenv has run. A variable that is not set gives null and adds no entry.
    void Save(const char* name)
    {
        if (const char* value = getenv(name))
            m_saved.emplace_back(name, value);
    }
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// ---- Content folders and paths ----

TEST_F(MiscTest, ContentFoldersLieInTheProductFolder)
{
    const wxString product = Documents() + "/Quorvant";
    // Stops the test here if the documents folder lies outside the temporary home, before any
    // folder is asked for and created.
    ASSERT_TRUE(product.StartsWith(wxString(m_home.Path())));

    // The bool asks for a trailing separator. Holding the functions as std::function lets one loop
    // check them all against their folder names.
    const std::pair<std::function<wxString(bool)>, const char*> folders[] = {
        {misc::GetCanvasesDir, "Canvases"}, {misc::GetDrillsDir, "Drills"},
        {misc::GetFlagsDir, "Flags"},       {misc::GetFormsDir, "Forms"},
        {misc::GetDrumsDir, "Drums"},       {misc::GetMusicDir, "Music"},
        {misc::GetPerformerMarkersDir, "PerformerMarkers"},
        {misc::GetPropsDir, "Props"},       {misc::GetUniformsDir, "Uniforms"},
    };
    for (const auto& [folder, name] : folders) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder(true), product + "/" + name + "/");
        EXPECT_EQ(folder(false), product + "/" + name);
        EXPECT_FALSE(wxDirExists(folder(false)));  // only the product folder itself is created
    }
    EXPECT_TRUE(wxDirExists(product));
    EXPECT_EQ(misc::GetQvtDocumentsDir(true), product + "/");
    // The flag adds a separator but does not take one away: the slash given with "Extra/" stays
    // although false is passed.
    EXPECT_EQ(misc::GetQvtDocumentsSubDir("Extra/", false), product + "/Extra/");
    EXPECT_EQ(misc::GetAutoSavePath(), product + "/Drills/__autoSave.tmp");
    EXPECT_EQ(misc::GetDocumentsDir(true), Documents() + "/");

    const wxString userData = wxStandardPaths::Get().GetUserDataDir();
    EXPECT_EQ(misc::GetUserDataDir(false), userData);
    EXPECT_EQ(misc::GetUserDataDir(true), userData + "/");
}

TEST_F(MiscTest, ProductFolderIsWorkedOutOncePerRun)
{
    // The first call creates the folder and remembers it. Removing it behind the cache's back
    // shows whether the second call answers from memory or goes to the disk again.
    const wxString first = misc::GetQvtDocumentsDir(false);
    ASSERT_TRUE(wxDirExists(first));
    ASSERT_TRUE(wxRmdir(first));

    EXPECT_EQ(misc::GetQvtDocumentsDir(false), first);
    EXPECT_FALSE(wxDirExists(first)) << "a cached folder must not be created again";
}

TEST_F(MiscTest, ProductFolderThatCannotBeMadeFallsBackToDocumentsAndIsRetried)
{
    // A plain file where the folder belongs makes the folder impossible to create.
    wxFileName::Mkdir(Documents(), 0777, wxPATH_MKDIR_FULL);
    const std::string blocker = (Documents() + "/Quorvant").ToStdString();
    WriteBytes(blocker, "in the way");

    // Two calls must give two warnings, one from each: a failed attempt is not remembered, so
    // GetDrillsDir tries to make the product folder again and falls back on its own.
    LogCapture log;
    EXPECT_EQ(misc::GetQvtDocumentsDir(true), Documents() + "/");
    EXPECT_EQ(misc::GetDrillsDir(true), Documents() + "/Drills/");
    EXPECT_EQ(CountLines(log, "qvt::misc::GetQvtDocumentsDir: Making directory " + blocker + "/ failed.",
                         wxLOG_Warning), 2);
    EXPECT_FALSE(log.Contains("", wxLOG_Error));

    // With the blocking file gone, the next call succeeds without a cache reset, which it could
    // not do if the fallback had been cached.
    ASSERT_EQ(remove(blocker.c_str()), 0);
    EXPECT_EQ(misc::GetQvtDocumentsDir(true), Documents() + "/Quorvant/");
    EXPECT_TRUE(wxDirExists(Documents() + "/Quorvant"));
}

TEST_F(MiscTest, DocumentsFallBackToTheLoginUsersDocumentsWhenTheDesktopGivesNoFolder)
{
    // Looked up by user name, so it does not follow HOME, which the fixture has pointed at the
    // temporary folder.
    const wxString home = wxGetUserHome(wxGetUserId());
    ASSERT_FALSE(home.empty());
    const wxString fallback = wxFileName::DirName(home).GetPath() + "/Documents";

    EXPECT_EQ(misc::detail::DocumentsDirFrom(""), fallback);
    // A relative folder is not accepted and gives way to the fallback, while the absolute one
    // below is kept and merely loses its trailing slash.
    EXPECT_EQ(misc::detail::DocumentsDirFrom("relative/docs"), fallback);
    EXPECT_EQ(misc::detail::DocumentsDirFrom("/srv/docs/"), "/srv/docs");
}

TEST_F(MiscTest, RemoveParentDirGivesPathsRelativeToTheParent)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* expected;
        // True where the path does not lie under the parent; it then comes back whole and a status
        // line says so.
        bool logged;
    };
    // The parent matches with or without its own trailing slash, and ".." is resolved before the
    // comparison: "/data/sub/../x.drl" becomes "/data/x.drl" and so "x.drl". The separator in the
    // prefix is what keeps "/database" from passing as a child of "/data".
    const Case cases[] = {
        {"/data/x.drl", "/data", "x.drl", false},
        {"/data/sub/x.drl", "/data/", "sub/x.drl", false},
        {"/data/sub/../x.drl", "/data", "x.drl", false},
        {"/data", "/data", "/data", true},                // the prefix carries a separator
        {"/database/x.drl", "/data", "/database/x.drl", true},
        {"/Data/x.drl", "/data", "/Data/x.drl", true},    // case counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(misc::RemoveParentDir(c.path, c.parent), c.expected);
        // On a miss the result is the input path, so c.expected also serves as the path named in
        // the message. On a hit that message must be absent.
        EXPECT_EQ(log.Contains(std::string("Misc::RemoveHomeDir(") + c.expected + ") path is not under homeDir",
                               wxLOG_Status),
                  c.logged);
    }

    // A relative path is resolved against the working folder first.
    const wxString previous = wxGetCwd();
    // The working folder belongs to the whole process, so it is put back below for the tests that
    // follow.
    ASSERT_TRUE(wxSetWorkingDirectory(m_home.Path()));
    EXPECT_EQ(misc::RemoveParentDir("show.drl", m_home.Path()), "show.drl");
    // The resolved path lies one level above the home and so outside the parent: with a home of
    // /tmp/h the answer is the full /tmp/show.drl.
    EXPECT_EQ(misc::RemoveParentDir("../show.drl", m_home.Path()),
              wxFileName::DirName(m_home.Path()).GetPath().BeforeLast('/') + "/show.drl");
    wxSetWorkingDirectory(previous);

    // The part removed is the product folder, not the desktop's documents folder, so "Drills/"
    // stays in front.
    EXPECT_EQ(misc::RemoveDocDir(misc::GetDrillsDir(true) + "show.drl"), "Drills/show.drl");
}

TEST_F(MiscTest, FixPathSeparatorsTurnsBackslashesIntoSlashes)
{
    wxString path = "Drills\\a\\b.drl";
    misc::FixPathSeparators(path);
    EXPECT_EQ(path, "Drills/a/b.drl");

    wxString plain = "Drills/a/b.drl";
    misc::FixPathSeparators(plain);
    EXPECT_EQ(plain, "Drills/a/b.drl");
}

// ---- Missing files ----

TEST_F(MiscTest, FindMissingFileAsksBeforeOfferingAFileDialog)
{
    using Kind = qvt::platform::ScriptedPrompt::Kind;
    struct Case {
        const char* path;
        std::optional<const char*> chosen;  // none: the user answers No
        bool found;
        const char* message;
        // Where the file dialog is expected to start: the folder of the missing file. It is null
        // in the row answered No, where no dialog opens and the field is not read.
        const char* folder;
    };
    // Answering Yes is not enough to succeed: the second row reaches the file dialog and still
    // counts as not found. That row also shows that a .Qvt path gets its own wording, which leaves
    // out the file name.
    const Case cases[] = {
        {"/shows/Drills/field.cnv", "/elsewhere/field.cnv", true,
         "The file \"field.cnv\" cannot be found,\nwould you like to find it or an alternative now?", "/shows/Drills"},
        {"DoesNotExist.Qvt", "", false,
         "No show file (.Qvt) can be found for this drill,\nwould you like to find it or an alternative now?", ""},
        {"/music/song.mp3", std::nullopt, false,
         "The file \"song.mp3\" cannot be found,\nwould you like to find it or an alternative now?", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qvt::platform::ScriptedPrompt prompt;
        // Declared after the prompt it installs, so it is destroyed first and does not outlive it.
        qvt::platform::ScopedPrompt installed(prompt);
        // The answers are lined up before the call, since FindMissingFile asks its questions while
        // it runs.
        prompt.AnswerMessageBox(c.chosen ? wxYES : wxNO);
        if (c.chosen)
            prompt.AnswerFileDialog(*c.chosen);

        wxString path = c.path;
        EXPECT_EQ(misc::FindMissingFile(path), c.found);
        // The argument is both input and output: it takes the chosen path on success and keeps its
        // old text otherwise.
        EXPECT_EQ(path, c.found ? wxString(*c.chosen) : wxString(c.path));

        const auto& asked = prompt.Questions();
        // Yes leads to two questions, No to one. The assertion ends the test on a wrong count,
        // before asked[0] or asked[1] could index past the end.
        ASSERT_EQ(asked.size(), c.chosen ? 2u : 1u);
        EXPECT_EQ(asked[0].kind, Kind::MessageBox);
        EXPECT_EQ(asked[0].message, c.message);
        // The mask looks at these flags alone, so further style flags would not fail the check.
        EXPECT_EQ(asked[0].style & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
        EXPECT_TRUE(asked[0].caption.StartsWith("Quorvant: "));
        if (c.chosen) {
            EXPECT_EQ(asked[1].kind, Kind::OpenFile);
            EXPECT_EQ(asked[1].message, "Choose a File to Open");
            EXPECT_EQ(asked[1].folder, c.folder);
            EXPECT_EQ(asked[1].file, "");
            EXPECT_EQ(asked[1].wildcard, "All Files (*.*)|*.*");
        }
        // A prepared answer left over would mean that an expected question was not asked.
        EXPECT_EQ(prompt.Unanswered(), 0);
    }
}

// ---- Copying files ----

TEST_F(MiscTest, CopyFileContentsCopiesEveryByte)
{
    for (size_t size : {size_t(0), size_t(130), size_t(200000)}) {
        SCOPED_TRACE(size);
        const std::string source = m_home.File("source.bin");
        const std::string target = m_home.File("target.bin");
        WriteBytes(source, Pattern(size));
        // Old content makes a missing truncation visible: with the empty source, any byte left
        // over from this text would fail the comparison.
        WriteBytes(target, "an older, longer file that the copy replaces entirely ..........................");
        EXPECT_TRUE(misc::CopyFileContents(source, target));
        EXPECT_EQ(ReadBytes(target), Pattern(size));
    }
}

TEST_F(MiscTest, CopyFileContentsOntoItselfLeavesTheFileIntact)
{
    // Opening a file for writing usually empties it, so a copy onto itself would destroy the
    // content before it was read. The copy must therefore recognise the same file under every name
    // below and refuse.
    const std::string folder = m_home.File("logos");
    ASSERT_TRUE(wxMkdir(folder));
    const std::string file = folder + "/logo.png";
    WriteBytes(file, Pattern(300));
    ASSERT_EQ(symlink(file.c_str(), m_home.File("link.png").c_str()), 0);
    // A hard link has a path of its own that resolves to no other, so comparing resolved paths
    // would miss it; the identity of the file has to be compared.
    ASSERT_EQ(link(file.c_str(), m_home.File("hard.png").c_str()), 0);

    const std::string otherSpellings[] = {
        file,                                  // the very same text
        m_home.Path() + "/./logos/logo.png",   // "." component
        folder + "/../logos/logo.png",         // ".." component
        m_home.File("link.png"),               // a symbolic link to it
        m_home.File("hard.png"),               // a second name of the same file
    };
    for (const std::string& target : otherSpellings) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(misc::CopyFileContents(file, target));
        // The other way round matters too, since here the unusual name is the source.
        EXPECT_FALSE(misc::CopyFileContents(target, file));
        EXPECT_EQ(ReadBytes(file), Pattern(300));
    }
}

TEST_F(MiscTest, CopyFileContentsReportsFailureAndKeepsTheTarget)
{
    const std::string source = m_home.File("source.bin");
    const std::string target = m_home.File("target.bin");
    WriteBytes(source, Pattern(64));
    // The old text shows whether the target was touched: a copy that opened it before finding the
    // source unusable would leave it empty.
    WriteBytes(target, "keep me");
    ASSERT_TRUE(wxMkdir(m_home.File("folder")));

    struct Case {
        std::string source;
        std::string target;
    };
    const Case cases[] = {
        {m_home.File("missing.bin"), target},        // no source
        {m_home.File("folder"), target},             // a folder is not a file to copy
        {source, m_home.File("nowhere/target.bin")}, // the target's folder does not exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.target);
        LogCapture quiet;
        EXPECT_FALSE(misc::CopyFileContents(c.source, c.target));
        EXPECT_EQ(ReadBytes(target), "keep me");
    }
    // In the third row the failing target is a different path, so the loop's check of target.bin
    // says nothing about it; this line does.
    EXPECT_FALSE(wxFileExists(m_home.File("nowhere/target.bin")));
}

TEST_F(MiscTest, CopyFileContentsWritesThroughALinkedTarget)
{
    const std::string source = m_home.File("source.bin");
    const std::string real = m_home.File("real.bin");
    const std::string linked = m_home.File("linked.bin");
    WriteBytes(source, Pattern(100));
    WriteBytes(real, "old");
    ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);

    EXPECT_TRUE(misc::CopyFileContents(source, linked));
    EXPECT_EQ(ReadBytes(real), Pattern(100));
    // lstat describes the link itself, where stat would follow it to real.bin. A copy that
    // replaced the target with a new file would leave a regular file here and real.bin unchanged.
    struct stat info {};
    ASSERT_EQ(lstat(linked.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// ---- The settings store ----

TEST_F(MiscTest, SettingsStoreStringsRoundTripExactly)
{
    EXPECT_EQ(misc::ReadConfigString("neverWritten"), "");

    // Each kind of content here is easily altered by a settings file: quotes, doubled backslashes,
    // $HOME and %PATH% that could be expanded, a line break, a tab, and blanks at both ends that
    // could be trimmed.
    const wxString values[] = {
        "2024-05-01T10:00:00Z",
        wxString::FromUTF8("[{\"title\":\"Caf\xC3\xA9 $HOME \\\\ %PATH%\",\n\t\"n\":1}]"),
        "  padded with blanks  ",
        "",
    };
    for (const wxString& value : values) {
        SCOPED_TRACE(value.ToStdString(wxConvUTF8));
        // All values go to the same key, so each read also proves that the previous value was
        // replaced.
        misc::WriteConfigString(misc::kNotificationHistoryKey, value);
        EXPECT_EQ(misc::ReadConfigString(misc::kNotificationHistoryKey), value);
    }
    misc::WriteConfigString(misc::kLastNotificationTimestampKey, "1714557600");
    EXPECT_EQ(misc::ReadConfigString(misc::kLastNotificationTimestampKey), "1714557600");

    // The store is a private file under the user's configuration folder, named after the application.
    const wxString file = qvt::platform::SettingsStore::FilePath("QuorvantV2");
    EXPECT_EQ(file, wxString(m_home.File(".config/QuorvantV2/QuorvantV2.conf")));
    struct stat info {};
    ASSERT_EQ(stat(file.fn_str(), &info), 0);
    // The mask keeps the permission bits of group and others: mode 0600 gives 0, while 0644 would
    // give 0044 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    // Read straight from the disk, so the value must have reached the file without a separate call
    // to save it.
    EXPECT_NE(ReadBytes(file.ToStdString()).find("lastNotificationTimestamp=1714557600"), std::string::npos);
}

// ---- Web messages ----

TEST_F(MiscTest, GetMessageFromWebsiteReturnsTheDocumentAndLogsIt)
{
    qvt::test::LocalHttpServer server;
    server.Set("/notify?log=7", "Log received\nthank you \xE2\x9C\x93");
    // The byte E9 on its own is not valid UTF-8. It is read as the character of that number, which
    // is the two bytes C3 A9 in the expected text.
    server.Set("/latin1", "caf\xE9");

    LogCapture log;
    const wxString url = server.Url("/notify?log=7");
    EXPECT_EQ(misc::GetMessageFromWebsite(url), wxString::FromUTF8("Log received\nthank you \xE2\x9C\x93"));
    EXPECT_TRUE(log.Contains("Connecting to " + url.ToStdString() + " OK! Output:\n", wxLOG_Status));
    EXPECT_TRUE(log.Contains("Log received\nthank you", wxLOG_Status));
    // One call makes one request; the assertion also guards the index below.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");

    // Bytes that are not UTF-8 stand for one character each.
    EXPECT_EQ(misc::GetMessageFromWebsite(server.Url("/latin1")), wxString::FromUTF8("caf\xC3\xA9"));
}

TEST_F(MiscTest, GetMessageFromWebsiteThrowsWhenTheAddressOrTheAnswerIsUnusable)
{
    qvt::test::LocalHttpServer server;
    qvt::test::LocalHttpServer::Response hangup;
    hangup.kind = qvt::test::LocalHttpServer::Response::Kind::Hangup;
    server.Set("/hangup", hangup);

    // The server lives just as long as the lambda, so the number that comes back belongs to a port
    // on which it no longer listens.
    const int closedPort = [] {
        qvt::test::LocalHttpServer gone;
        return gone.Port();
    }();

    struct Case {
        std::string url;
        std::string error;
        std::string warning;
    };
    // The first three addresses are refused with a number in the error text. The other three are
    // well formed and fail while the answer is fetched, so a missing page, a dropped connection
    // and a closed port share one error.
    const Case cases[] = {
        {"not an address", "Connection to website is not okay. Error 1", "Cannot connect to not an address"},
        {"gopher://127.0.0.1/x", "Connection to website is not okay. Error 2", "Cannot connect to gopher://"},
        {"http://", "Connection to website is not okay. Error 3", "Cannot connect to http://"},
        {server.Url("/missing"), "Reading stream failed", "GetMessageFromWebsite Reading stream failed"},
        {server.Url("/hangup"), "Reading stream failed", "GetMessageFromWebsite Reading stream failed"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "Reading stream failed",
         "GetMessageFromWebsite Reading stream failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        try {
            misc::GetMessageFromWebsite(c.url);
            // Reached when the call returns normally, which would otherwise let the case pass
            // without its error being checked.
            ADD_FAILURE() << "no exception";
        } catch (const qvt::website_error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        // The failure is logged as a warning besides being thrown.
        EXPECT_TRUE(log.Contains(c.warning, wxLOG_Warning));
    }
}

// ---- Notification fields ----

TEST_F(MiscTest, NotificationFieldsReadTextOrTheirDefaults)
{
    struct Case {
        const char* json;
        const char* title;
        const char* linkUrl;
    };
    // A null, a missing member and a document that is no object all give the default. Containers
    // print their size, not their content: [1,2,3] reads "[3]" and an object of two members "{2}".
    // The last number is the largest unsigned 64-bit value, which a signed integer or a double
    // could not hold exactly.
    const Case cases[] = {
        {R"({"title":"New release","linkUrl":"https://example.org/r"})", "New release", "https://example.org/r"},
        {R"({"title":null,"linkUrl":null})", "Quorvant Notification", ""},
        {R"({})", "Quorvant Notification", ""},
        {R"(["not", "an object"])", "Quorvant Notification", ""},
        // Values that are not strings read as the web service's JSON library prints them.
        {R"({"title":42,"linkUrl":-7})", "42", "-7"},
        {R"({"title":1.5,"linkUrl":0.1})", "1.5", "0.1"},
        {R"({"title":true,"linkUrl":false})", "true", "false"},
        {R"({"title":[1,2,3],"linkUrl":{"a":1,"b":2}})", "[3]", "{2}"},
        {R"({"title":18446744073709551615})", "18446744073709551615", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document notification;
        ASSERT_FALSE(notification.Parse(c.json).HasParseError());
        EXPECT_EQ(misc::GetNotificationTitle(notification), c.title);
        EXPECT_EQ(misc::GetNotificationLinkUrl(notification), c.linkUrl);
    }

    rapidjson::Document full;
    full.Parse(u8R"({"contentHtml":"<p>Caf\u00e9</p>","contentPlain":"Café","linkText":"Read more"})");
    EXPECT_EQ(misc::GetNotificationContentHtml(full), wxString::FromUTF8("<p>Caf\xC3\xA9</p>"));
    EXPECT_EQ(misc::GetNotificationContentPlain(full), wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(misc::GetNotificationLinkText(full), "Read more");
    EXPECT_EQ(misc::GetNotificationLinkUrl(full), "");
}

// ---- Angles ----

TEST(MiscAnglesTest, ConversionsUseTheShortFactors)
{
    // 180 times the factor 0.01745329251 is 3.1415926518, about 2e-9 short of pi, so a more exact
    // factor would fail this test.
    EXPECT_DOUBLE_EQ(misc::DegToRad(180), 3.1415926518);
    EXPECT_NE(misc::DegToRad(180), M_PI);
    EXPECT_DOUBLE_EQ(misc::RadToDeg(1), 57.2957795131);
    // The two factors are not exact inverses: the round trip ends about 5e-8 away from -90.
    EXPECT_DOUBLE_EQ(misc::RadToDeg(misc::DegToRad(-90)), -90 * 0.01745329251 * 57.2957795131);
}

TEST(MiscAnglesTest, MaxMinOrdersTwoValues)
{
    struct Case { float a, b, max, min; };
    // The columns are a, b, max and min. The last row compares by sign, not by size: -1 is the
    // larger of -1 and -5.
    const Case cases[] = {{3, 1, 3, 1}, {1, 3, 3, 1}, {2, 2, 2, 2}, {-1, -5, -1, -5}};
    for (const Case& c : cases) {
        // No row expects 0, so an output that MaxMin left unwritten would show.
        float max = 0, min = 0;
        misc::MaxMin(c.a, c.b, max, min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
    }
}
