#pragma once
// The events a JSON reader hands its handler, kept as they came so that they can be handed to another handler
// later without reading the text again: what is costly in a parse, the scanning of the text and the conversion
// of numbers, is done once. A drill's position data is taped this way while the whole document is parsed, and
// each performer's element is built from the tape as it is imported.
//
// The tape is compact: numbers in as few bytes as their value needs (doubles as their eight bytes, exactly),
// member names written once and named by their number after that (up to kMostNames names; any further name is
// written out each time), strings by their length and bytes. It grows in blocks, never moving what it holds, so
// that it never needs twice its size while it grows; a replay gives each block back once it has read past it.
//
// One thread may fill the tape while another replays it (ReplayLive): the filling side publishes the events it has
// put so far at points where they make a whole (Publish), and closes the tape when no more will come (Close); the
// replaying side hands over what has been published and waits for more. Without a reader on another thread,
// Publish and Close cost a lock each and change nothing.

#include <rapidjson/rapidjson.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class JsonEventTape {
public:
    typedef char Ch;
    using SizeType = rapidjson::SizeType;

    static constexpr std::size_t kBlockSize = std::size_t(1) << 20;
    static constexpr std::size_t kMostNames = 4096;

    JsonEventTape() = default;
    JsonEventTape(const JsonEventTape&) = delete;
    JsonEventTape& operator=(const JsonEventTape&) = delete;

    // The handler side: each event is appended; false only when memory runs out (which throws).
    bool Null() { return Put(Tag::Null); }
    bool Bool(bool b) { return Put(b ? Tag::True : Tag::False); }
    bool Int(int i) { return PutNumber(Tag::Int, ZigZag(i)); }
    bool Uint(unsigned u) { return PutNumber(Tag::Uint, u); }
    bool Int64(int64_t i) { return PutNumber(Tag::Int64, ZigZag(i)); }
    bool Uint64(uint64_t u) { return PutNumber(Tag::Uint64, u); }
    bool Double(double d);
    bool RawNumber(const Ch* text, SizeType length, bool) { return PutText(Tag::RawNumber, text, length); }
    bool String(const Ch* text, SizeType length, bool) { return PutText(Tag::String, text, length); }
    bool Key(const Ch* text, SizeType length, bool);
    bool StartObject() { return Put(Tag::StartObject); }
    bool EndObject(SizeType count) { return PutNumber(Tag::EndObject, count); }
    bool StartArray() { return Put(Tag::StartArray); }
    bool EndArray(SizeType count) { return PutNumber(Tag::EndArray, count); }

    // Hands every event on the tape to `handler`, in order, and empties the tape as it goes (each block is given
    // back once read). Stops where the handler answers false (the rest of the tape is dropped): answers whether
    // every event was handed over.
    template <class Handler>
    bool Replay(Handler& handler);

    // The filling side: every event put so far may be replayed live.
    void Publish();
    // The filling side: no more events will come (what was put is published).
    void Close();
    // Hands every event on the tape to `handler` as it is published, in order, giving each block back once read,
    // and waits for more until the tape is closed. While it waits it asks `keepWaiting` every kWaitInterval; an
    // answer of false stops the replay, as does the handler's. Answers whether every event was handed over. The
    // tape is empty afterwards (the filling side must have closed it by then).
    template <class Handler, class KeepWaiting>
    bool ReplayLive(Handler& handler, KeepWaiting keepWaiting);
    static constexpr std::chrono::milliseconds kWaitInterval{100};

    bool Empty() const { return m_blocks.empty(); }
    // The bytes of the events on the tape.
    std::size_t Bytes() const
    {
        std::size_t bytes = 0;
        for (const Block& block : m_blocks)
            bytes += block.used;
        return bytes;
    }
    void Clear();

private:
    enum class Tag : unsigned char {
        Null, True, False, Int, Uint, Int64, Uint64, Double, RawNumber, String, NewKey, KnownKey, TextKey,
        StartObject, EndObject, StartArray, EndArray
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t size = 0;
    };

    static uint64_t ZigZag(int64_t value)
    {
        return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    }
    static int64_t UnZigZag(uint64_t value)
    {
        return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
    }

    // Room for `size` bytes in one block.
    char* Room(std::size_t size);
    bool Put(Tag tag)
    {
        *Room(1) = static_cast<char>(tag);
        return true;
    }
    bool PutNumber(Tag tag, uint64_t value);
    bool PutText(Tag tag, const Ch* text, std::size_t length);
    static char* PutVarint(char* at, uint64_t value)
    {
        while (value >= 0x80) {
            *at++ = static_cast<char>(value | 0x80);
            value >>= 7;
        }
        *at++ = static_cast<char>(value);
        return at;
    }
    static uint64_t GetVarint(const char*& at)
    {
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
    }

    // Hands the events in [at, end) to the handler, learning new names into `names`; false once the handler
    // answers false.
    template <class Handler>
    static bool HandOver(Handler& handler, const char*& at, const char* end, std::vector<std::string>& names);

    std::vector<Block> m_blocks;
    std::unordered_map<std::string, uint32_t> m_names;
    // The name of the key put last, and for each name the one that followed it last time: a drill's elements
    // repeat their members in order, so a key is found by one comparison where a guess holds.
    uint32_t m_lastKey = kNoName;
    std::vector<uint32_t> m_followingKey;
    std::vector<std::string_view> m_nameTexts;
    static constexpr uint32_t kNoName = ~uint32_t(0);

    // The live side. m_blocks grows only under the lock; the filling side writes into its last block outside it,
    // beyond what has been published.
    std::mutex m_liveMutex;
    std::condition_variable m_published;
    std::size_t m_publishedBlocks = 0; // blocks that hold published events (the last may be partly published)
    std::size_t m_publishedUsed = 0;   // published bytes of the last of them
    bool m_closed = false;
};

template <class Handler>
bool JsonEventTape::HandOver(Handler& handler, const char*& at, const char* end, std::vector<std::string>& names)
{
    bool going = true;
    while (going && at < end) {
        const auto tag = static_cast<Tag>(*at++);
        switch (tag) {
        case Tag::Null: going = handler.Null(); break;
        case Tag::True: going = handler.Bool(true); break;
        case Tag::False: going = handler.Bool(false); break;
        case Tag::Int: going = handler.Int(static_cast<int>(UnZigZag(GetVarint(at)))); break;
        case Tag::Uint: going = handler.Uint(static_cast<unsigned>(GetVarint(at))); break;
        case Tag::Int64: going = handler.Int64(UnZigZag(GetVarint(at))); break;
        case Tag::Uint64: going = handler.Uint64(GetVarint(at)); break;
        case Tag::Double: {
            double d;
            std::memcpy(&d, at, sizeof d);
            at += sizeof d;
            going = handler.Double(d);
            break;
        }
        case Tag::RawNumber:
        case Tag::String:
        case Tag::NewKey:
        case Tag::TextKey: {
            const auto length = static_cast<SizeType>(GetVarint(at));
            const char* text = at;
            at += length;
            if (tag == Tag::RawNumber)
                going = handler.RawNumber(text, length, true);
            else if (tag == Tag::String)
                going = handler.String(text, length, true);
            else {
                if (tag == Tag::NewKey)
                    names.emplace_back(text, length);
                going = handler.Key(text, length, true);
            }
            break;
        }
        case Tag::KnownKey: {
            const std::string& name = names[static_cast<std::size_t>(GetVarint(at))];
            going = handler.Key(name.data(), static_cast<SizeType>(name.size()), true);
            break;
        }
        case Tag::StartObject: going = handler.StartObject(); break;
        case Tag::EndObject: going = handler.EndObject(static_cast<SizeType>(GetVarint(at))); break;
        case Tag::StartArray: going = handler.StartArray(); break;
        case Tag::EndArray: going = handler.EndArray(static_cast<SizeType>(GetVarint(at))); break;
        }
    }
    return going;
}

template <class Handler>
bool JsonEventTape::Replay(Handler& handler)
{
    std::vector<std::string> names;
    names.reserve(m_names.size());
    bool going = true;
    for (Block& block : m_blocks) {
        const char* at = block.bytes.get();
        going = HandOver(handler, at, at + block.used, names);
        block.bytes.reset();
        if (!going)
            break;
    }
    Clear();
    return going;
}

template <class Handler, class KeepWaiting>
bool JsonEventTape::ReplayLive(Handler& handler, KeepWaiting keepWaiting)
{
    std::vector<std::string> names;
    std::size_t block = 0;
    std::size_t offset = 0;
    bool going = true;
    while (going) {
        const char* bytes = nullptr;
        std::size_t end = 0;
        {
            std::unique_lock<std::mutex> lock(m_liveMutex);
            // Wait until something past where the replay stands is published, or the tape is closed.
            auto more = [&] {
                return block + 1 < m_publishedBlocks || (block + 1 == m_publishedBlocks && offset < m_publishedUsed);
            };
            while (!more() && !m_closed) {
                if (m_published.wait_for(lock, kWaitInterval, [&] { return more() || m_closed; }))
                    break;
                lock.unlock();
                going = keepWaiting();
                lock.lock();
                if (!going)
                    break;
            }
            if (!going || !more())
                break;
            bytes = m_blocks[block].bytes.get();
            end = block + 1 < m_publishedBlocks ? m_blocks[block].used : m_publishedUsed;
        }
        const char* at = bytes + offset;
        going = HandOver(handler, at, bytes + end, names);
        offset = static_cast<std::size_t>(at - bytes);
        std::lock_guard<std::mutex> lock(m_liveMutex);
        // A block read to its end, with a later one begun, is given back.
        if (block + 1 < m_publishedBlocks && offset == m_blocks[block].used) {
            m_blocks[block].bytes.reset();
            ++block;
            offset = 0;
        }
    }
    bool closed;
    {
        std::lock_guard<std::mutex> lock(m_liveMutex);
        closed = m_closed;
    }
    if (closed)
        Clear();
    return going && closed;
}
