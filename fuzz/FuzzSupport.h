#pragma once
// What every fuzz target shares: a private scratch folder for the files an input is written to,
// with the game's data, config and state folders inside it, and the log console off (a fuzz run
// makes millions of error lines that nobody reads; FIRERIG_FUZZ_LOG=1 keeps it on, to look at
// what one input does).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fr::fuzz {

// The scratch folder of this process, made on first use (on tmpfs when the machine has one, so
// that the fsync of a store write costs nothing); the data, config and state folders point into it.
const std::filesystem::path& Scratch();
// The input as text.
std::string Text(const std::uint8_t* data, std::size_t size);
// Replaces `file` with the input's bytes; a failed write ends the run (it is a broken machine, not a finding).
void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

}  // namespace fr::fuzz
