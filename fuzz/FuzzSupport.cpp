/*
 * Gives a fuzz process its own folder and hands on input bytes as a string or a file. The first
 * call of Scratch does the set-up in a fixed order: clear leftovers, make the folder, redirect the
 * game's paths, arrange the removal. Later calls return the stored path.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"

namespace fr::fuzz {
namespace {

// Scratch folders of runs that ended in a finding (no exit handler ran) are removed by a later run.
void RemoveScratchOfEndedRuns(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string prefix = "firerig-fuzz-";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string pid = name.substr(prefix.size());
    // Only digits may follow the prefix: firerig-fuzz-4711 yields 4711 and goes on to the next
    // test, while firerig-fuzz- and firerig-fuzz-47a are left alone.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // A live process has an entry under /proc, so the folder of a run still going is kept.
    if (!std::filesystem::exists("/proc/" + pid, ec)) std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace

const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    RemoveScratchOfEndedRuns(base);
    std::filesystem::path made = base / ("firerig-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made, ec);
    if (ec) {
      std::fprintf(stderr, "fuzz: cannot make %s: %s\n", made.c_str(), ec.message().c_str());
      std::exit(1);
    }
    if (!std::getenv("FIRERIG_FUZZ_LOG")) Log::SetConsole(false);
    Paths::SetDataDir(made / "data");
    Paths::SetConfigDir(made / "config");
    Paths::SetStateDir(made / "state");
    // The folder goes when the run ends normally; a crash leaves it for a look.
    static const std::filesystem::path removeAtExit = made;
    // atexit takes a plain function pointer, so the lambda cannot capture and reads a static
    // instead. It cannot use dir, which finishes construction after this registration and is
    // therefore destroyed before the handler runs.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    return made;
  }();
  return dir;
}

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so the test below also catches a write that fails only at that
  // point, as on a full disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

}  // namespace fr::fuzz
