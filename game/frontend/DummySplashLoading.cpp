/*
 * Advances a text label through a list on a repeating timer that keeps firing after the last
 * entry.
 */
#include "game/frontend/DummySplashLoading.h"

#include <algorithm>

namespace game {

void DummySplashLoading::OnStart() {
  ShowLoadingTexts();
  const double rate = std::max(static_cast<double>(RepeatRate), 1e-3);
  InvokeRepeating([this] { ShowLoadingTexts(); }, rate, rate);
}

void DummySplashLoading::ShowLoadingTexts() {
  if (Texts.empty()) return;
  // Index can be set from outside, so it is brought into range first.
  Index = std::clamp(Index, 0, static_cast<int>(Texts.size()) - 1);
  if (LoadingText) LoadingText->SetText(Texts[Index]);
  if (Index < static_cast<int>(Texts.size()) - 1) ++Index;
}

}  // namespace game
