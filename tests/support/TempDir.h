#pragma once
// A temporary folder that is removed with everything in it when the object goes.

#include <boost/filesystem.hpp>

#include <string>

namespace qvt::test {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "quorvant-test")
    {
        namespace fs = boost::filesystem;
        m_path = fs::temp_directory_path() / fs::unique_path(prefix + "-%%%%-%%%%-%%%%");
        fs::create_directories(m_path);
    }
    ~TempDir()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return m_path.string(); }
    // A path inside the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    boost::filesystem::path m_path;
};

} // namespace qvt::test
