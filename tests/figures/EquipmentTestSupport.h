#pragma once
// What the drum-set, flag and list tests share: plain pictures, a package's entries, a package made again from
// (changed) entries, and the materials a figure's core model holds.

#include "foundation/ZipPackage.h"

#include <cal3d/coremodel.h>

#include <wx/image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::test {

inline wxImage Solid(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

inline std::vector<qvt::ZipPackageEntry> PackageEntries(const std::string& path)
{
    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    EXPECT_TRUE(qvt::ReadZipPackageFile(path, entries, refusal)) << refusal;
    return entries;
}

inline std::string Rezip(const std::vector<qvt::ZipPackageEntry>& entries)
{
    qvt::ZipPackageWriter writer;
    for (const qvt::ZipPackageEntry& entry : entries)
        writer.Add(entry.name, entry.bytes);
    std::string bytes;
    writer.Finish(bytes);
    return bytes;
}

// The materials the core model holds (unloaded ids leave an empty place).
inline int MaterialsIn(CalCoreModel* model)
{
    int count = 0;
    for (int id = 0; model && id < model->getCoreMaterialCount(); ++id)
        count += model->getCoreMaterial(id) != nullptr;
    return count;
}

}  // namespace qvt::test
