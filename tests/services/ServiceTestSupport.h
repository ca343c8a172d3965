#pragma once
// Shared by the service simulator tests: a sandbox per test, and readers.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Sandbox.h"

namespace fr::test {

// The engine sandbox with the folder names the service tests read.
class ServiceFolder : public Sandbox {
 public:
  ServiceFolder() : Sandbox("fr_services_") {}

  const std::filesystem::path& root() const { return dir; }
  std::filesystem::path data() const { return dir / "data"; }
  std::filesystem::path state() const { return dir / "state"; }
  std::filesystem::path analyticsFile() const { return data() / "analytics.jsonl"; }
};

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Each line of the file parsed as JSON; a line that does not parse reads as a discarded value.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  return lines;
}

}  // namespace fr::test
