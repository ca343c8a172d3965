/*
 * Runs one preference command in stages: it checks the words, converts the value of a set, locates
 * the save file, opens the store in the mode the command needs, and then acts on it. The first two
 * stages finish before the file is touched, and only they return 2, so that code means nothing was
 * opened. Results go to out and complaints to err.
 */
#include "engine/data/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"

namespace fr {
namespace {

constexpr const char* kUsage =
    "usage: firerig prefs [--data-dir DIR] list | get KEY | set KEY int|float|string VALUE | "
    "delete KEY";

int Usage(std::ostream& err) {
  err << kUsage << '\n';
  return 2;
}

std::string FormatFloat(float value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::string FormatValue(const PrefEntry& entry) {
  switch (entry.Type()) {
    case PrefType::Int: return std::to_string(std::get<int>(entry.value));
    case PrefType::Float: return FormatFloat(std::get<float>(entry.value));
    case PrefType::String: return std::get<std::string>(entry.value);
  }
  return {};
}

std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Doubling the backslash keeps the output unambiguous: a real tab becomes \t, while a
      // backslash followed by the letter t becomes \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Whole text must be a number; no spaces, no leading '+'.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so 12x parses as 12 and is refused
  // because ptr falls short of end. A number out of range for T fails through ec.
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Reads the text of a set command as a value of the named type; false (reported on err) when bad.
bool ParseValue(const std::string& type, const std::string& text, PrefEntry& entry,
                std::ostream& err) {
  if (type == "int") {
    int value = 0;
    if (!ParseNumber(text, value)) {
      err << "prefs: bad int value: " << text << '\n';
      return false;
    }
    entry.value = value;
  } else if (type == "float") {
    float value = 0.0f;
    // from_chars also accepts inf and nan, so a successful parse doesn't yet mean a finite value.
    if (!ParseNumber(text, value) || !std::isfinite(value)) {
      err << "prefs: bad float value: " << text << '\n';
      return false;
    }
    entry.value = value;
  } else {
    entry.value = text;
  }
  return true;
}

bool Save(PreferenceStore& store, const PrefEntry& entry) {
  switch (entry.Type()) {
    case PrefType::Int: return store.SetInt(entry.key, std::get<int>(entry.value));
    case PrefType::Float: return store.SetFloat(entry.key, std::get<float>(entry.value));
    case PrefType::String: return store.SetString(entry.key, std::get<std::string>(entry.value));
  }
  return false;
}

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::size_t i = 0;
  std::filesystem::path dir;
  if (i < args.size() && args[i] == "--data-dir") {
    if (i + 1 >= args.size() || args[i + 1].empty()) return Usage(err);
    dir = args[i + 1];
    i += 2;
  }
  if (i >= args.size()) return Usage(err);
  const std::string& command = args[i];
  const std::size_t operands = args.size() - i - 1;
  // The exact operand counts are what make the later reads of args[i + 1] to args[i + 3] valid; &&
  // tests the count before args[i + 2] is read.
  const bool valid = (command == "list" && operands == 0) || (command == "get" && operands == 1) ||
                     (command == "delete" && operands == 1) ||
                     (command == "set" && operands == 3 &&
                      (args[i + 2] == "int" || args[i + 2] == "float" || args[i + 2] == "string"));
  if (!valid) return Usage(err);

  PrefEntry assignment;
  // Converted before the store is opened, so a bad value can't leave a new save file behind.
  if (command == "set") {
    assignment.key = args[i + 1];
    if (!ParseValue(args[i + 2], args[i + 3], assignment, err)) return 2;
  }

  const std::filesystem::path file = (dir.empty() ? Paths::DataDir() : dir) / PreferenceStore::kFileName;
  std::error_code ec;
  // Without a file, list has nothing to show and succeeds, while get and delete answer as they do
  // for a missing key.
  if (command != "set" && !std::filesystem::exists(file, ec)) return command == "list" ? 0 : 1;

  PreferenceStore store;
  if (command == "list" || command == "get") {
    // Reading commands report a damaged file and leave it exactly as it is.
    std::string error;
    if (!store.OpenForReading(file, error)) {
      err << "prefs: save file " << file.string() << " " << error << "; nothing was changed\n";
      return 1;
    }
  } else if (!store.Open(file)) {
    err << "prefs: could not open save file " << file.string() << '\n';
    return 1;
  }

  if (command == "list") {
    for (const PrefEntry& entry : store.Keys())
      out << Escape(entry.key) << '\t' << PrefTypeName(entry.Type()) << '\t'
          << Escape(FormatValue(entry)) << '\n';
    return 0;
  }
  const std::string& key = args[i + 1];
  if (command == "get") {
    const std::optional<PrefEntry> entry = store.Entry(key);
    if (!entry) return 1;
    out << FormatValue(*entry) << '\n';
    return 0;
  }
  if (command == "delete") {
    // Tested apart from the deletion so that a missing key stays silent, while a failed deletion
    // gets a message.
    if (!store.HasKey(key)) return 1;
    if (!store.DeleteKey(key)) {
      err << "prefs: could not delete key " << key << " from " << file.string() << '\n';
      return 1;
    }
    return 0;
  }
  if (!Save(store, assignment)) {
    err << "prefs: could not save key " << key << " to " << file.string() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace fr
