// Reading the coin amount of a storefront payload, and coin sums that never wrap.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/NumericField.h"

namespace game::test {
namespace {

// The lookup wants the quoted name, a colon, optional whitespace and a whole number that fits an
// int. A candidate that fails any of this is passed over and the search goes on, so 1.5 followed
// by a second field of 30 gives 30, while of 5 and 30 the first, 5, is taken.
TEST(NumericFieldTest, TheFirstQuotedFieldFollowedByDigitsGivesTheAmount) {
  struct Case {
    const char* name;
    std::string payload;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"no blank", R"({"currencyEarned":120})", 120},
      {"blanks and a newline", "{\"currencyEarned\": \n\t 120}", 120},
      {"followed by other fields", R"({"currencyEarned": 75, "reason": "offer 9"})", 75},
      {"zero", R"({"currencyEarned":0})", 0},
      {"leading zeros", R"({"currencyEarned":007})", 7},
      {"the largest int", R"({"currencyEarned":2147483647})", INT_MAX},
      {"beyond 32 bits", R"({"currencyEarned":2147483648})", std::nullopt},
      {"far beyond 32 bits", R"({"currencyEarned":99999999999999999999999})", std::nullopt},
      {"a string value", R"({"currencyEarned":"120"})", std::nullopt},
      {"a negative value", R"({"currencyEarned":-5})", std::nullopt},
      {"a fraction", R"({"currencyEarned":12.5})", std::nullopt},
      {"an exponent", R"({"currencyEarned":1e3})", std::nullopt},
      {"a fraction, then a whole number", R"({"currencyEarned":1.5,"currencyEarned":30})", 30},
      {"another field only", R"({"currency":120})", std::nullopt},
      {"a longer name ending the same", R"({"xcurrencyEarned":120})", std::nullopt},
      {"a quoted value before it", R"({"note":"currencyEarned","currencyEarned":9})", 9},
      {"unquoted name", R"({currencyEarned:120})", std::nullopt},
      {"first a non-number, then a number", R"({"currencyEarned":null,"currencyEarned":30})", 30},
      {"two numbers: the first wins", R"({"currencyEarned":5,"currencyEarned":30})", 5},
      {"cut off after the colon", R"({"currencyEarned":)", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractNumericValue(c.payload, "currencyEarned"), c.expected);
  }
}

// Each repeat is 21 characters, so about 4.2 million characters hold 200000 candidates with a
// colon and blanks but no digit. A matcher that recursed for every character could exhaust the
// stack here.
TEST(NumericFieldTest, AHugeHostilePayloadIsReadWithoutTrouble) {
  std::string payload;
  for (int i = 0; i < 200000; ++i) payload += "\"currencyEarned\":    ";
  EXPECT_EQ(ExtractNumericValue(payload, "currencyEarned"), std::nullopt);
  // The only complete field comes last, so 42 is found only if every earlier candidate was given
  // up without ending the search.
  payload += "\"currencyEarned\":42";
  EXPECT_EQ(ExtractNumericValue(payload, "currencyEarned"), 42);
}

TEST(SaturatingAddTest, SumsStayInTheIntRangeAndAClampIsLogged) {
  struct Case {
    int balance, amount, expected;
    bool clamped;
  };
  // The clamp is pinned at its edge: INT_MAX - 10 plus 10 lands exactly on the limit and counts as
  // an ordinary sum, plus 11 is one too many. A plain int addition would overflow there, which C++
  // leaves undefined.
  const Case cases[] = {
      {500, 250, 750, false},
      {INT_MAX - 10, 10, INT_MAX, false},
      {INT_MAX - 10, 11, INT_MAX, true},
      {INT_MAX, INT_MAX, INT_MAX, true},
      {0, -40, -40, false},
      {INT_MIN, -1, INT_MIN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    // A new capture for each case keeps the count to that case's own warnings.
    fr::LogCapture log;
    EXPECT_EQ(SaturatingAdd(c.balance, c.amount), c.expected);
    EXPECT_EQ(log.Texts(fr::LogLevel::Warning).size(), c.clamped ? 1u : 0u);
  }
  fr::LogCapture log;
  SaturatingAdd(INT_MAX, 5);
  // The warning names the limit reached and both operands, so the lost amount can be worked out
  // from the log.
  EXPECT_TRUE(log.Has(fr::LogLevel::Warning, "Coins saturated at 2147483647: 2147483647 + 5"));
}

}  // namespace
}  // namespace game::test
