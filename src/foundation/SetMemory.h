#pragma once
// The memory of one set of the drill for the whole band. A step from count to count reads, for every performer,
// the data of one set: its set record, its path objects, their curves, its count events and start state. Made
// performer by performer, as a drill is built and opened, those objects lie far apart on the general heap, a
// performer's hundred sets between one performer's set and the next's, and a step of a large band touches more
// pages than the processor can map at once. Each set gets memory of its own instead: while a SetMemoryScope for a
// set is open on a thread, every block that thread asks of operator new (up to kLargestBlock bytes) comes from
// that set's memory, so one set's data for the whole band lies together.
//
// The placement changes no object and no pointer: a block lives where it was made until it is deleted, from any
// thread, and operator delete finds its set's memory by its address. Nothing depends on the place but the speed:
// a set inserted before another moves nothing, and an object made outside any scope (by a tool, before it is given
// to the performer) lives on the general heap.
//
// A set's memory is taken page by page from one reserved stretch of address space and kept in free lists by
// block size; when the last block of a set's memory is deleted (the drill closed), its pages go back to the pool
// the sets take pages from, for any set (BytesHeld counts only the pages sets hold). Sets above kMostSets, blocks
// above kLargestBlock and builds under a sanitizer, which must see every block itself, use the general heap.

#include <cstddef>

namespace qvt {

class SetMemory {
public:
    static constexpr int kMostSets = 4096;
    // The memory of the performers themselves, apart from every set's: a step reads each performer and its list
    // of sets, which lie together there.
    static constexpr int kPerformers = kMostSets + 1;
    static constexpr std::size_t kLargestBlock = 1024;

    // Whether sets get memory of their own in this build.
    static bool Enabled();
    // The set whose memory holds the block (kPerformers for the performers'); 0 for any other block.
    static int SetOf(const void* block);
    // What the sets' memory holds: every page taken, in use or free; and the blocks in use, each by its size.
    static std::size_t BytesHeld();
    static std::size_t BytesInUse();

    // For operator new and delete (SetMemory.cpp): a block of the open scope's set, null when there is no scope
    // or the block is too large; and whether the block was one of the sets' and is now free.
    static void* Allocate(std::size_t size);
    static bool Free(void* block) noexcept;
};

// Blocks allocated on this thread while the scope is open belong to the set (kPerformers: to the performers' memory;
// 0: the general heap). Scopes nest; the innermost holds.
class SetMemoryScope {
public:
    explicit SetMemoryScope(int set);
    ~SetMemoryScope();
    SetMemoryScope(const SetMemoryScope&) = delete;
    SetMemoryScope& operator=(const SetMemoryScope&) = delete;

private:
    int m_previous;
};

} // namespace qvt
