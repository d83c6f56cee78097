#pragma once
// The entries of a zip as the tests read them back: each entry's name and content, in the zip's order, from a file
// or from bytes in memory; and whether unzip, a zip tool of another hand, finds a zip file whole and the names it
// lists.

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvt::test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline ZipEntries ReadZipEntries(wxInputStream& stream)
{
    ZipEntries entries;
    wxZipInputStream zip(stream);
    while (wxZipEntry* entry = zip.GetNextEntry()) {
        std::string content;
        char block[4096];
        while (!zip.Eof()) {
            zip.Read(block, sizeof block);
            content.append(block, zip.LastRead());
        }
        entries.emplace_back(entry->GetName(wxPATH_UNIX).ToStdString(), content);
        delete entry;
    }
    return entries;
}

inline ZipEntries ReadZipFile(const std::string& path)
{
    wxFFileInputStream file(path, "rb");
    return ReadZipEntries(file);
}

inline ZipEntries ReadZipBytes(const std::string& bytes)
{
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    return ReadZipEntries(memory);
}

inline bool UnzipFindsWhole(const std::string& path)
{
    return std::system(("unzip -tq '" + path + "' > /dev/null 2>&1").c_str()) == 0;
}

// The entry names as unzip lists them (`unzip -Z1`), one a line, in the zip's order.
inline std::string UnzipNames(const std::string& path)
{
    std::string names;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("unzip -Z1 '" + path + "' 2>&1").c_str(), "r"), pclose);
    std::array<char, 512> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get()))
        names += line.data();
    return names;
}

} // namespace qvt::test
