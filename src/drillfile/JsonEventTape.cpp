#include "drillfile/JsonEventTape.h"

#include <algorithm>

namespace {
// The most bytes an event takes besides its text: a tag and a ten-byte number.
constexpr std::size_t kMostEventBytes = 11;
} // namespace

char* JsonEventTape::Room(std::size_t size)
{
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < size) {
        Block block;
        block.size = std::max(kBlockSize, size);
        block.bytes.reset(new char[block.size]);
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    char* at = block.bytes.get() + block.used;
    block.used += size;
    return at;
}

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
    std::string name(text, length);
    const auto known = m_names.find(name);
    if (known != m_names.end())
        return PutNumber(Tag::KnownKey, known->second);
    if (m_names.size() >= kMostNames)
        return PutText(Tag::TextKey, text, length);
    m_names.emplace(std::move(name), static_cast<uint32_t>(m_names.size()));
    return PutText(Tag::NewKey, text, length);
}

void JsonEventTape::Clear()
{
    m_blocks.clear();
    m_names.clear();
}
