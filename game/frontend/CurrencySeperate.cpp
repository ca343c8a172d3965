/*
 * Copies a payload text to the panel and extracts the coin amount stored under one key.
 */
#include "game/frontend/CurrencySeperate.h"

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/frontend/NumericField.h"

namespace game {

void CurrencySeperate::BtnSeperate() {
  if (StringText) StringText->SetText(inputString);
  const std::optional<int> amount = ExtractNumericValue(inputString, Constants::CoinsEarnedKey);
  // Tests for presence, not value, so an amount of 0 is still shown.
  if (!amount) {
    fr::Log::Error("CurrencySeperate: no readable " + std::string(Constants::CoinsEarnedKey) + " in the payload");
    return;
  }
  currencyEarned = *amount;
  if (CurrencyText) CurrencyText->SetText(std::to_string(currencyEarned));
}

}  // namespace game
