/*
 * Polls the storefront every frame but acts only when its open state flips, showing or hiding the
 * page then, while the buttons change one amount, redraw it and hand it to the storefront.
 */
#include "game/ads/StorefrontPage.h"

#include <algorithm>

#include "engine/services/Storefront.h"
#include "game/frontend/ScreenCalls.h"

namespace game {
void StorefrontPage::OnUpdate() {
  const bool open = fr::Storefront::Of(world()).isOpen();
  if (open == wasOpen_) return;
  wasOpen_ = open;
  if (open) {
    ShowAmount();
    if (StatusText) StatusText->SetText("CHOOSE THE COINS TO EXCHANGE");
  }
  if (Page) Page->SetActive(open);
}

void StorefrontPage::BtnMore() {
  screen::ButtonSound();
  // A Step below 1 counts as 1 and a negative MaxAmount as 0; with the defaults, 4980 plus 50
  // stops at 5000.
  Amount = std::clamp(Amount + std::max(Step, 1), 0, std::max(MaxAmount, 0));
  ShowAmount();
}

void StorefrontPage::BtnLess() {
  screen::ButtonSound();
  Amount = std::clamp(Amount - std::max(Step, 1), 0, std::max(MaxAmount, 0));
  ShowAmount();
}

void StorefrontPage::BtnExchange() {
  screen::ButtonSound();
  if (fr::Storefront::Of(world()).ExchangeCurrency(Amount) && StatusText)
    StatusText->SetText("SENT " + std::to_string(Amount) + " COINS");
}

void StorefrontPage::BtnClose() {
  screen::ButtonSound();
  fr::Storefront::Of(world()).CloseStore();
}

void StorefrontPage::ShowAmount() {
  if (AmountText) AmountText->SetText(std::to_string(Amount) + " COINS");
}

}  // namespace game
