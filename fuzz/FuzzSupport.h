#pragma once
// What every fuzz target shares: the toolkit started once (under a virtual display, as the tests), a home of its
// own, a log and prompts that say nothing, and the input written to a file, since every reader reads a file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvt::fuzz {

// Starts the toolkit with a fresh HOME; called once, before the first input.
void Initialise(int* argc, char*** argv);
// Writes the input to a scratch file named name (the reader's usual file name or extension) and answers its path.
std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name);
// The scratch folder the inputs are written to.
std::string ScratchFolder();
// Deletes the open drill's model (document, sets, performers, undo stack): the next input starts afresh. The
// field is kept; every drill load resets it.
void ResetDrill();

}  // namespace qvt::fuzz

#define QVT_FUZZ_INITIALISE                                                                                          \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                     \
    {                                                                                                                \
        qvt::fuzz::Initialise(argc, argv);                                                                           \
        return 0;                                                                                                    \
    }
