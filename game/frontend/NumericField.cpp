/*
 * Searches raw text for a quoted key and converts the digits behind it without building a JSON
 * tree. Each double quote is tried as the opening quote of the key, and a place that fails hands
 * over to the next quote.
 */
#include "game/frontend/NumericField.h"

#include <cstdint>
#include <limits>

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> ExtractNumericValue(std::string_view input, std::string_view key) {
  const size_t head = key.size() + 3;  // "key":
  // For key "a", the text {"a":1.5,"a":7} yields 7: the first place fails on the '.', the search
  // goes on and the second one matches.
  for (size_t at = input.find('"'); at != std::string_view::npos; at = input.find('"', at + 1)) {
    // The length test must come first: it keeps the two index reads after it inside the input.
    if (input.size() - at < head || input.substr(at + 1, key.size()) != key || input[at + 1 + key.size()] != '"' ||
        input[at + 2 + key.size()] != ':')
      continue;
    size_t i = at + head;
    while (i < input.size() && IsSpace(input[i])) ++i;
    // A minus sign is no digit, so a negative number does not match.
    if (i >= input.size() || !IsDigit(input[i])) continue;
    size_t end = i;
    while (end < input.size() && IsDigit(input[end])) ++end;
    // A fraction or an exponent is no whole number: this place does not match.
    if (end < input.size() && (input[end] == '.' || input[end] == 'e' || input[end] == 'E')) continue;
    int64_t value = 0;
    for (; i < end; ++i) {
      value = value * 10 + (input[i] - '0');
      // Checked after every digit, so the 64-bit value stays far from overflow however many digits
      // follow. Too large a number ends the search; later places are not tried.
      if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
  }
  return std::nullopt;
}

}  // namespace game
