#pragma once
// Zips written byte by byte, for the tests of readers that must refuse what no honest writer makes: names with any
// bytes and flags, entries recorded as links or devices, locked or packed by unknown methods, sizes claimed far beyond what they hold, and end records
// that miscount the entries. Entries are stored (not deflated), with a right checksum unless asked otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvt::test {

struct RawZipEntry {
    RawZipEntry(std::string storedName, std::string content = std::string(), bool utf8Flag = false, int system = 0,
                std::uint32_t external = 0, std::optional<std::uint32_t> claimed = std::nullopt)
        : name(std::move(storedName)), data(std::move(content)), utf8(utf8Flag), madeBy(system),
          attributes(external), claimedSize(claimed)
    {
    }

    std::string name;  // the stored bytes
    std::string data;
    bool utf8 = false;                        // the language flag (bit 11)
    int madeBy = 0;                           // the writer's system: 0 DOS, 3 Unix
    std::uint32_t attributes = 0;             // external attributes (a Unix mode in the high half)
    std::optional<std::uint32_t> claimedSize; // both sizes of both headers, when not the data's own
    bool badChecksum = false;
    bool encrypted = false;     // the flag of a password (bit 0); the data stays as it is
    std::uint16_t method = 0;   // the method recorded; the data is stored whatever it says
};

inline std::uint32_t RawZipCrc(const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// claimedEntries: the count the end record gives, when not the number of entries (it wraps at 65536 as a field).
inline std::string BuildRawZip(const std::vector<RawZipEntry>& entries,
                               std::optional<std::uint16_t> claimedEntries = std::nullopt)
{
    std::string zip;
    std::string directory;
    auto put16 = [](std::string& out, std::uint32_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    auto put32 = [&put16](std::string& out, std::uint32_t value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    for (const RawZipEntry& entry : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = RawZipCrc(entry.data) ^ (entry.badChecksum ? 1u : 0u);
        const std::uint32_t size = entry.claimedSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        const std::uint16_t flags = (entry.utf8 ? 0x0800 : 0) | (entry.encrypted ? 0x0001 : 0);
        put32(zip, 0x04034b50);
        put16(zip, 20);
        put16(zip, flags);
        put16(zip, entry.method);
        put32(zip, 0);  // time and date
        put32(zip, crc);
        put32(zip, size);
        put32(zip, size);
        put16(zip, static_cast<std::uint32_t>(entry.name.size()));
        put16(zip, 0);
        zip += entry.name;
        zip += entry.data;

        put32(directory, 0x02014b50);
        put16(directory, static_cast<std::uint32_t>((entry.madeBy << 8) | 20));
        put16(directory, 20);
        put16(directory, flags);
        put16(directory, entry.method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(entry.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, entry.attributes);
        put32(directory, offset);
        directory += entry.name;
    }
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    const std::uint16_t count = claimedEntries.value_or(static_cast<std::uint16_t>(entries.size()));
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, count);
    put16(zip, count);
    put32(zip, static_cast<std::uint32_t>(directory.size()));
    put32(zip, directoryOffset);
    put16(zip, 0);
    return zip;
}

}  // namespace qvt::test
