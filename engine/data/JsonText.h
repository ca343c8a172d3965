#pragma once
// Small JSON helpers shared by the field tables and the scene files.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace fr {

// The shortest decimal that reads back as the same float (0.1f is written as 0.1).
nlohmann::json FloatToJson(float value);
// The value as compact JSON text, cut to about 40 characters for log lines.
std::string BriefJson(const nlohmann::json& value);
// Parses text (comments allowed); on failure `error` reads "malformed JSON at line L, column C".
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);
// The whole file; false when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& file, std::string& out);

}  // namespace fr
