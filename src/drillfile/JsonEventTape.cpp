/*
 * Writes parser events into a chain of byte blocks and keeps the bookkeeping that lets another
 * thread read them. An event is a tag byte followed by its number or text, put into room reserved
 * at the end of the last block. Publishing records how far the blocks are filled, and the
 * replaying side goes no further than that.
 */
#include "drillfile/JsonEventTape.h"

#include <algorithm>

namespace {
// The most bytes an event takes besides its text: a tag and a ten-byte number.
constexpr std::size_t kMostEventBytes = 11;
} // namespace

// An event never spans two blocks: if the rest of the last one is too small, it stays unused and a
// new block begins. The allocation is made before the lock is taken, so a reader waits only for
// the list to grow.
char* JsonEventTape::Room(std::size_t size)
{
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < size) {
        Block block;
        block.size = std::max(kBlockSize, size);
        block.bytes.reset(new char[block.size]);
        std::lock_guard<std::mutex> lock(m_liveMutex);
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    char* at = block.bytes.get() + block.used;
    block.used += size;
    return at;
}

// The widest case is reserved first and trimmed afterwards. The value 300 needs two bytes after
// its tag, so 8 of the 11 reserved are given back and 3 stay used.
bool JsonEventTape::PutNumber(Tag tag, uint64_t value)
{
    char* at = Room(kMostEventBytes);
    *at++ = static_cast<char>(tag);
    char* end = PutVarint(at, value);
    // Give back what the number did not need.
    m_blocks.back().used -= static_cast<std::size_t>(at + kMostEventBytes - 1 - end);
    return true;
}

bool JsonEventTape::Double(double d)
{
    char* at = Room(1 + sizeof d);
    *at++ = static_cast<char>(Tag::Double);
    std::memcpy(at, &d, sizeof d);
    return true;
}

bool JsonEventTape::PutText(Tag tag, const Ch* text, std::size_t length)
{
    char* at = Room(kMostEventBytes + length);
    *at++ = static_cast<char>(tag);
    char* end = PutVarint(at, length);
    std::memcpy(end, text, length);
    m_blocks.back().used -= static_cast<std::size_t>(at + kMostEventBytes - 1 - end);
    return true;
}

bool JsonEventTape::Key(const Ch* text, SizeType length, bool)
{
    const std::string_view name(text, length);
    uint32_t id = kNoName;
    if (m_lastKey != kNoName) {
        const uint32_t guess = m_followingKey[m_lastKey];
        if (guess != kNoName && m_nameTexts[guess] == name)
            id = guess;
    }
    if (id == kNoName) {
        const auto known = m_names.find(std::string(name));
        if (known != m_names.end())
            id = known->second;
    }
    // Numbers are given in the order the NewKey events are put, and the replay counts them the
    // same way. The text views point at the map's own keys, which stay in place when the map
    // grows.
    if (id == kNoName && m_names.size() < kMostNames) {
        id = static_cast<uint32_t>(m_names.size());
        const auto added = m_names.emplace(std::string(name), id).first;
        m_nameTexts.emplace_back(added->first);
        m_followingKey.push_back(kNoName);
        if (m_lastKey != kNoName)
            m_followingKey[m_lastKey] = id;
        m_lastKey = id;
        return PutText(Tag::NewKey, text, length);
    }
    if (m_lastKey != kNoName)
        m_followingKey[m_lastKey] = id;
    m_lastKey = id;
    if (id == kNoName)
        return PutText(Tag::TextKey, text, length);
    return PutNumber(Tag::KnownKey, id);
}

void JsonEventTape::Publish()
{
    std::lock_guard<std::mutex> lock(m_liveMutex);
    m_publishedBlocks = m_blocks.size();
    m_publishedUsed = m_blocks.empty() ? 0 : m_blocks.back().used;
    m_published.notify_all();
}

void JsonEventTape::Close()
{
    std::lock_guard<std::mutex> lock(m_liveMutex);
    m_publishedBlocks = m_blocks.size();
    m_publishedUsed = m_blocks.empty() ? 0 : m_blocks.back().used;
    m_closed = true;
    m_published.notify_all();
}

void JsonEventTape::Clear()
{
    std::lock_guard<std::mutex> lock(m_liveMutex);
    m_blocks.clear();
    m_names.clear();
    m_nameTexts.clear();
    m_followingKey.clear();
    m_lastKey = kNoName;
    m_publishedBlocks = 0;
    m_publishedUsed = 0;
    m_closed = false;
}
