#pragma once
// A check panel that shows a storefront payload text and the coin amount read from it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class CurrencySeperate : public fr::Component {
 public:
  // The payload text checked.
  std::string inputString;
  // The amount read by the last BtnSeperate.
  int currencyEarned = 0;
  // Shows the payload.
  fr::Ref<fr::Text> StringText;
  // Shows the amount.
  fr::Ref<fr::Text> CurrencyText;

  // Shows inputString, then the "currencyEarned" amount read from it; a payload without a
  // readable amount stops after the payload text (error logged, the amount text unchanged).
  void BtnSeperate();
};

}  // namespace game
