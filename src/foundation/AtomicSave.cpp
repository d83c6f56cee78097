/*
 * Saves a file by writing a hidden neighbour and renaming it over the target. The save functions
 * pass their content to SaveThrough, which creates the temporary, lets the content be written into
 * it and commits if all of that succeeded; AtomicSaveFile offers the same steps one by one. The
 * first failure stays in the temporary's error text and makes later writes and the commit refuse.
 * Paths being written are held in a process-wide set under a mutex, which the search for leftovers
 * consults.
 */
#include "foundation/AtomicSave.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <streambuf>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvt {

namespace {

const char kTempMarker[] = ".qvtsave-";
constexpr int kNameAttempts = 100;

// Temporaries this process is writing now; a save never takes another thread's for a stray.
std::mutex& LiveTempsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Full paths, added by Create and taken out by Forget. Hold LiveTempsMutex for any access.
std::set<std::string>& LiveTemps()
{
    static std::set<std::string> temps;
    return temps;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string FolderOf(const std::string& path)
{
    // "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the result can be opened as a
    // folder in each case.
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is written through: the file it names is the one replaced.
std::string ResolvedTarget(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    // Given a null buffer, realpath allocates the result, which has to be freed after it is
    // copied.
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    const std::string resolved(real);
    std::free(real);
    return resolved;
}

// Reads the mask from the process status because umask() can be read only by setting it, which
// would change it for other threads meanwhile. The value is octal text; without that line, 022 is
// assumed.
mode_t ProcessUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

constexpr mode_t kNewFileMode = 0644;

mode_t ModeForTarget(const std::string& target, mode_t newFileMode)
{
    // An existing target passes on all its mode bits. A new file gets the wanted mode less the
    // mask: 0644 under a mask of 077 gives 0600.
    struct stat info;
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return newFileMode & ~ProcessUmask();
}

std::string TempPrefix(const std::string& target)
{
    return "." + NameOf(target) + kTempMarker;
}

bool IsDeadWriter(const std::string& name, const std::string& prefix)
{
    // The process id follows the prefix, and strtol stops at the "-" behind it. A name with no
    // number there gives 0 and counts as left over.
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0)
        return true;
    if (pid == static_cast<long>(getpid()))
        return true;  // one of ours that is not live (checked by the caller) was left by a failed save
    // Signal 0 sends nothing and tests whether the process exists. Another error, such as a
    // missing permission, means it does exist, so only ESRCH counts as dead.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::vector<std::string> StrayTemps(const std::string& target)
{
    std::vector<std::string> strays;
    const std::string folder = FolderOf(target);
    const std::string prefix = TempPrefix(target);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return strays;
    std::lock_guard<std::mutex> lock(LiveTempsMutex());
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Put together the same way as in Create, since LiveTemps is searched by the exact string.
        const std::string path = folder + "/" + name;
        if (LiveTemps().count(path) == 0 && IsDeadWriter(name, prefix))
            strays.push_back(path);
    }
    closedir(dir);
    return strays;
}

std::string RandomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One engine per thread, seeded on first use, so no lock is needed.
    thread_local std::mt19937 engine(std::random_device{}());
    // sizeof counts the closing zero and the upper bound is inclusive: 62 letters make 63 bytes,
    // and 63 - 2 = 61 is the last index.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(letters)) - 2);
    std::string text(8, 'a');
    for (char& c : text)
        c = letters[pick(engine)];
    return text;
}

}  // namespace

namespace detail {

// The temporary file of one save; removed unless committed.
class TempSaveFile {
public:
    // The link is resolved once, so the temporary's folder, the mode and the rename all concern
    // the same file.
    TempSaveFile(const std::string& target, mode_t newFileMode)
        : m_target(ResolvedTarget(target)), m_newFileMode(newFileMode)
    {
    }
    TempSaveFile(const TempSaveFile&) = delete;
    TempSaveFile& operator=(const TempSaveFile&) = delete;
    ~TempSaveFile() { Discard(); }

    // Clears out leftovers of the same target, then tries random names. Only a name already in use
    // leads to another try; any other error ends the attempt at once.
    bool Create()
    {
        for (const std::string& stray : StrayTemps(m_target))
            unlink(stray.c_str());
        const std::string base = FolderOf(m_target) + "/" + TempPrefix(m_target) + std::to_string(getpid()) + "-";
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string candidate = base + RandomLetters();
            // O_EXCL refuses a name that exists, a link included, so no other file is opened by
            // mistake. Mode 0600 holds until Commit sets the final one.
            m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (m_fd >= 0) {
                m_path = candidate;
                std::lock_guard<std::mutex> lock(LiveTempsMutex());
                LiveTemps().insert(m_path);
                return true;
            }
            if (errno != EEXIST)
                return Fail(wxTRANSLATE("cannot create a file beside it"));
        }
        return Fail(wxTRANSLATE("cannot create a file beside it"));
    }

    // write may take fewer bytes than offered, so the loop goes on with the rest, and an
    // interrupted call is repeated. After an earlier failure nothing is written and the answer is
    // false.
    bool Write(const char* data, size_t size)
    {
        while (size > 0 && m_error.empty()) {
            const ssize_t written = write(m_fd, data, size);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return Fail(wxTRANSLATE("cannot write"));
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return m_error.empty();
    }

    // The order matters: the bytes are synced before the rename gives them the target's name, and
    // the mode is set while the descriptor is still open. A failure at any step before the rename
    // leaves the target as it was.
    bool Commit()
    {
        if (!m_error.empty())
            return false;
        if (fsync(m_fd) != 0)
            return Fail(wxTRANSLATE("cannot write"));
        if (fchmod(m_fd, ModeForTarget(m_target, m_newFileMode)) != 0)
            return Fail(wxTRANSLATE("cannot set the file's mode"));
        const int fd = m_fd;
        // Cleared before close, so that Discard does not close the same number again if close
        // reports an error.
        m_fd = -1;
        if (close(fd) != 0)
            return Fail(wxTRANSLATE("cannot write"));
        if (rename(m_path.c_str(), m_target.c_str()) != 0)
            return Fail(wxTRANSLATE("cannot replace it"));
        // Empties m_path, which leaves the destructor nothing to remove.
        Forget();
        SyncFolder();
        return true;
    }

    // For writers that go back to fill in what they learn later (a zip writes its entries' sizes so).
    off_t Seek(off_t offset, int whence)
    {
        if (!m_error.empty())
            return -1;
        return lseek(m_fd, offset, whence);
    }

    void SetError(const wxString& text) { m_error = text.utf8_str().data(); }
    const std::string& GetError() const { return m_error; }

private:
    // what: the failed step, in the catalog's English; told in the user's language with the system's reason.
    bool Fail(const char* what)
    {
        // Taken first, because the translation and string work below may change errno.
        const int error = errno;
        // The first reason is kept; later failures usually just follow from it.
        if (m_error.empty())
            m_error = std::string(wxGetTranslation(what).utf8_str()) + ": " + ErrorText(error);
        return false;
    }

    void Forget()
    {
        std::lock_guard<std::mutex> lock(LiveTempsMutex());
        LiveTemps().erase(m_path);
        m_path.clear();
    }

    // Run by the destructor. After a commit m_fd is -1 and m_path is empty, so it does nothing
    // then.
    void Discard()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        if (!m_path.empty()) {
            unlink(m_path.c_str());
            Forget();
        }
    }

    void SyncFolder() const
    {
        const int dir = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return;
        fsync(dir);  // the rename is done; a folder that cannot be synced changes nothing of it
        close(dir);
    }

    std::string m_target;
    std::string m_path;
    // UTF-8 text; empty means that nothing has failed so far.
    std::string m_error;
    mode_t m_newFileMode;
    int m_fd = -1;
};

}  // namespace detail

namespace {

using detail::TempSaveFile;

// A standard stream that writes into the temporary file.
class TempFileStreamBuf : public std::streambuf {
public:
    // The stream fills the buffer by itself and calls overflow once it is full.
    explicit TempFileStreamBuf(TempSaveFile& file) : m_file(file) { setp(m_buffer, m_buffer + sizeof(m_buffer)); }

protected:
    int_type overflow(int_type c) override
    {
        if (!Flush())
            return traits_type::eof();
        // The flush has made room, so the character that did not fit goes first into the emptied
        // buffer. An end-of-file value asks for the flush alone.
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush()
    {
        // The count is taken before setp resets the pointers. If the write fails the bytes are
        // dropped, but the file keeps the error and the save fails as a whole.
        const std::ptrdiff_t pending = pptr() - pbase();
        setp(m_buffer, m_buffer + sizeof(m_buffer));
        return m_file.Write(m_buffer, static_cast<size_t>(pending));
    }

    TempSaveFile& m_file;
    char m_buffer[64 * 1024];
};

// A toolkit stream that writes into the temporary file.
class TempFileOutputStream : public wxOutputStream {
public:
    explicit TempFileOutputStream(TempSaveFile& file) : m_file(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (!m_file.Write(static_cast<const char*>(buffer), size)) {
            // Marks the stream as failed, which SaveStreamAtomically sees through IsOk.
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
        const off_t at = m_file.Seek(static_cast<off_t>(pos), whence);
        return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
    }
    wxFileOffset OnSysTell() const override
    {
        const off_t at = m_file.Seek(0, SEEK_CUR);
        return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
    }

public:
    bool IsSeekable() const override { return true; }

private:
    TempSaveFile& m_file;
};

// Runs one whole save around body, which writes the content and answers whether it could. On each
// way out the destructor of file removes a temporary that was not committed.
template <class Body>
bool SaveThrough(const wxString& path, wxString* error, Body body, mode_t newFileMode = kNewFileMode)
{
    const std::string target(path.fn_str());
    TempSaveFile file(target, newFileMode);
    bool ok = false;
    try {
        // Each step runs only if the one before succeeded, so half-written content does not reach
        // the rename.
        ok = file.Create() && body(file) && file.Commit();
        // The writer answered false without a file error, so a general reason is put in.
        if (!ok && file.GetError().empty())
            file.SetError(_("the content could not be written"));
    } catch (const std::exception& e) {
        file.SetError(_("the content could not be written") + ": " + e.what());
    } catch (...) {
        file.SetError(_("the content could not be written"));
    }
    // On success the caller's error text is left as it was.
    if (!ok) {
        const wxString text = wxString::FromUTF8(file.GetError().c_str());
        wxLogWarning("SaveFileAtomically - '%s' not saved, the file on disk is unchanged: %s", path, text);
        if (error)
            *error = text;
    }
    return ok;
}

}  // namespace

bool SaveBytesAtomically(const wxString& path, const std::string& bytes, wxString* error)
{
    return SaveThrough(path, error, [&](TempSaveFile& file) { return file.Write(bytes.data(), bytes.size()); });
}

bool SaveFileAtomically(const wxString& path, const FileContentWriter& writer, wxString* error)
{
    return SaveThrough(path, error, [&](TempSaveFile& file) {
        TempFileStreamBuf buffer(file);
        std::ostream out(&buffer);
        const bool written = writer(out);
        // Moves the last buffered characters, up to 64 KiB, into the file; the stream does not do
        // so when it is destroyed, and Commit would then miss them.
        out.flush();
        return written && out.good();
    });
}

bool SaveStreamAtomically(const wxString& path, const FileStreamWriter& writer, wxString* error)
{
    return SaveStreamAtomically(path, writer, error, kNewFileMode);
}

bool SaveStreamAtomically(const wxString& path, const FileStreamWriter& writer, wxString* error, int newFileMode)
{
    const auto body = [&](TempSaveFile& file) {
        TempFileOutputStream out(file);
        const bool written = writer(out);
        return written && out.IsOk() && out.Close();
    };
    // Keeps the permission bits and the three special bits, and drops anything else in the int.
    return SaveThrough(path, error, body, static_cast<mode_t>(newFileMode) & 07777);
}

AtomicSaveFile::AtomicSaveFile(const wxString& path) : m_path(path) {}

// Defined here because unique_ptr needs the complete TempSaveFile to destroy it.
AtomicSaveFile::~AtomicSaveFile() = default;

bool AtomicSaveFile::Open()
{
    // Opening again drops the earlier temporary, unless it was committed, and starts afresh.
    m_file = std::make_unique<TempSaveFile>(std::string(m_path.fn_str()), kNewFileMode);
    return m_file->Create();
}

bool AtomicSaveFile::Write(const void* data, size_t size)
{
    // Before Open there is no file, and the answer is false.
    return m_file && m_file->Write(static_cast<const char*>(data), size);
}

bool AtomicSaveFile::Commit()
{
    return m_file && m_file->Commit();
}

wxString AtomicSaveFile::GetError() const
{
    if (!m_file)
        return _("the file was not opened");
    return wxString::FromUTF8(m_file->GetError().c_str());
}

std::vector<wxString> FindStraySaveFiles(const wxString& path)
{
    std::vector<wxString> found;
    // The link is resolved first, as a save does, because temporaries lie beside the real file.
    for (const std::string& stray : StrayTemps(ResolvedTarget(std::string(path.fn_str()))))
        found.push_back(wxString(stray.c_str(), *wxConvFileName));
    return found;
}

}  // namespace qvt
