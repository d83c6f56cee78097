/*
 * Reads a zip's central directory straight from the stream and turns each header into a
 * ZipDirectoryEntry, inflating nothing. Read scans the file's tail for the end record, checks its
 * counts against the caller's bounds and the file's length, then calls ReadEntry once per counted
 * entry. ReadEntry expects the stream to stand at a header and leaves it at the next one, so the
 * position after the last header shows whether the directory was filled exactly. Failures go
 * through Refuse, and the results count only when Read answers true.
 */
#include "foundation/ZipDirectory.h"

#include "foundation/wxStringBoostSerialization.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <array>

namespace qvt {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kHeaderSize = 46;
// The comment's length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
// bytes before the end of the file.
constexpr std::size_t kMostCommentSize = 65535;
constexpr int kUnixSystem = 3;
constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kLinkType = 0120000;
constexpr std::uint32_t kFileType = 0100000;
constexpr std::uint32_t kFolderType = 0040000;

std::uint16_t Little16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t Little32(const unsigned char* bytes)
{
    // Each byte is widened before its shift: a byte of 0x80 or more shifted by 24 would not fit a
    // signed int. The bytes 50 4B 01 02 give 0x02014b50.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool ReadAt(wxInputStream& in, std::uint64_t offset, void* buffer, std::size_t size)
{
    if (in.SeekI(static_cast<wxFileOffset>(offset)) == wxInvalidOffset)
        return false;
    in.Read(buffer, size);
    // A short read counts as a failure, so callers never look at a half-filled buffer.
    return in.LastRead() == size;
}

wxString DamagedText()
{
    return _("The file is cut short or damaged: its list of contents cannot be read.");
}

wxString ByteText(std::uint64_t bytes)
{
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes), "0", 1, wxSIZE_CONV_TRADITIONAL);
}

bool DecodeName(const std::string& raw, bool utf8, wxString& name)
{
    if (utf8) {
        name = wxString::FromUTF8(raw.data(), raw.size());
        // FromUTF8 answers an empty string for bytes that are not valid UTF-8, so an empty result
        // is an error unless the stored name was empty too.
        return !name.empty() || raw.empty();
    }
    return FromArchiveBytes(raw, name);
}

// A Unix writer puts the file mode in the upper 16 bits of the attributes: 0xA1FF0000 gives mode
// 0120777, whose type bits 0120000 mean a link. The answer is 0 for other systems, which makes
// both IsLink and IsSpecialFile false.
std::uint32_t UnixType(const ZipDirectoryEntry& entry)
{
    return entry.madeBy == kUnixSystem ? (entry.externalAttributes >> 16) & kTypeMask : 0;
}

}  // namespace

bool ZipDirectoryEntry::IsDirectory() const
{
    // Judged by the stored bytes, with either separator, since some writers end folder names with
    // a backslash.
    return !rawName.empty() && (rawName.back() == '/' || rawName.back() == '\\');
}

bool ZipDirectoryEntry::IsLink() const
{
    return UnixType(*this) == kLinkType;
}

bool ZipDirectoryEntry::IsSpecialFile() const
{
    const std::uint32_t type = UnixType(*this);
    return type != 0 && type != kFileType && type != kFolderType && type != kLinkType;
}

// Keeps the first reason only, and always answers false so that a caller can return its result
// directly.
bool ZipDirectory::Refuse(const wxString& why)
{
    if (m_refusal.empty())
        m_refusal = why;
    return false;
}

bool ZipDirectory::Read(wxInputStream& in, std::size_t mostEntries, std::uint64_t mostBytes)
{
    m_entries.clear();
    m_declaredBytes = 0;
    m_refusal.clear();
    const wxFileOffset length = in.GetLength();
    if (length == wxInvalidOffset || length < static_cast<wxFileOffset>(kEndSize))
        return Refuse(DamagedText());

    // The end record is the last one whose signature stands in the tail; its comment may follow it.
    const std::uint64_t fileSize = static_cast<std::uint64_t>(length);
    // A file shorter than the longest possible tail is read whole; the minimum also keeps the
    // offset fileSize - tailSize from wrapping below zero.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndSize + kMostCommentSize);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size()))
        return Refuse(DamagedText());
    const unsigned char* end = nullptr;
    // Backwards from the last place where 22 bytes still fit, so the fixed fields read below lie
    // inside the tail. With a tail of exactly 22 bytes only position 0 is tried.
    for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;)
        if (Little32(&tail[at]) == kEndSignature) {
            end = &tail[at];
            break;
        }
    if (!end)
        return Refuse(DamagedText());

    const std::uint16_t disk = Little16(end + 4);
    const std::uint16_t directoryDisk = Little16(end + 6);
    const std::uint16_t entriesHere = Little16(end + 8);
    const std::uint16_t entries = Little16(end + 10);
    const std::uint32_t directorySize = Little32(end + 12);
    const std::uint32_t directoryOffset = Little32(end + 16);
    // A field with all bits set means that the real value stands in a 64-bit record, which is not
    // read here. This must come before the other checks, which would take the marker for a real
    // count or offset.
    if (entries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return Refuse(wxString::Format(_("The file holds more than Quorvant unpacks from one archive: at most %zu "
                                         "parts and %s in all."),
                                       mostEntries, ByteText(mostBytes)));
    if (disk != 0 || directoryDisk != 0 || entriesHere != entries)
        return Refuse(_("The file is one part of an archive split over several files."));
    if (entries > mostEntries)
        return Refuse(wxString::Format(_("The file holds %u parts; Quorvant unpacks at most %zu from one archive."),
                                       static_cast<unsigned>(entries), mostEntries));
    // Added in 64 bits: two 32-bit values near 4 GB would wrap to a small sum and pass the check
    // against the file size.
    const std::uint64_t directoryEnd = std::uint64_t(directoryOffset) + directorySize;
    if (directoryEnd > fileSize)
        return Refuse(DamagedText());

    if (in.SeekI(static_cast<wxFileOffset>(directoryOffset)) == wxInvalidOffset)
        return Refuse(DamagedText());
    // The count has passed the caller's bound by now, so it cannot make this reserve more than
    // mostEntries.
    m_entries.reserve(entries);
    for (std::uint16_t i = 0; i < entries; ++i)
        if (!ReadEntry(in, directoryEnd))
            return false;
    // The headers fill the directory exactly: a directory that holds more than its end record counts is no zip
    // any reader agrees on.
    if (static_cast<std::uint64_t>(in.TellI()) != directoryEnd)
        return Refuse(DamagedText());
    if (m_declaredBytes > mostBytes)
        return Refuse(wxString::Format(_("The file would unpack to %s; Quorvant unpacks at most %s from one archive."),
                                       ByteText(m_declaredBytes), ByteText(mostBytes)));
    return true;
}

bool ZipDirectory::ReadEntry(wxInputStream& in, std::uint64_t end)
{
    std::array<unsigned char, kHeaderSize> header;
    const wxFileOffset at = in.TellI();
    // Checked against the directory's end, not the file's, so that a header cannot run on into the
    // bytes behind the directory.
    if (at == wxInvalidOffset || static_cast<std::uint64_t>(at) + kHeaderSize > end)
        return Refuse(DamagedText());
    in.Read(header.data(), header.size());
    if (in.LastRead() != header.size() || Little32(header.data()) != kDirectorySignature)
        return Refuse(DamagedText());
    ZipDirectoryEntry entry;
    // The upper byte of the two-byte "made by" field names the system; the lower one, header[4],
    // holds a version and is passed over.
    entry.madeBy = header[5];
    entry.flags = Little16(&header[8]);
    entry.method = Little16(&header[10]);
    entry.compressedSize = Little32(&header[20]);
    entry.size = Little32(&header[24]);
    const std::size_t nameLength = Little16(&header[28]);
    const std::size_t extraLength = Little16(&header[30]);
    const std::size_t commentLength = Little16(&header[32]);
    entry.externalAttributes = Little32(&header[38]);
    entry.localHeaderOffset = Little32(&header[42]);
    // The three lengths are checked together before the name is allocated or read, so the name,
    // extra field and comment all end within the directory.
    if (static_cast<std::uint64_t>(at) + kHeaderSize + nameLength + extraLength + commentLength > end)
        return Refuse(DamagedText());
    entry.rawName.resize(nameLength);
    in.Read(entry.rawName.data(), nameLength);
    if (in.LastRead() != nameLength)
        return Refuse(DamagedText());
    // Skipping the extra field and comment brings the stream to the next header, or to the
    // directory's end after the last one, which Read compares.
    if (in.SeekI(static_cast<wxFileOffset>(extraLength + commentLength), wxFromCurrent) == wxInvalidOffset)
        return Refuse(DamagedText());
    if (!DecodeName(entry.rawName, (entry.flags & 0x0800) != 0, entry.name))
        return Refuse(_("A part of the file has a name that cannot be read."));
    // Folders do not count towards the total. With at most 65534 entries of less than 4 GB each,
    // the 64-bit sum cannot overflow.
    if (!entry.IsDirectory())
        m_declaredBytes += entry.size;
    m_entries.push_back(std::move(entry));
    return true;
}

}  // namespace qvt
