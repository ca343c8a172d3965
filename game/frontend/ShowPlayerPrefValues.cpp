/*
 * Polls the preference store instead of listening for changes, so a new value can take up to 0.5 s
 * to appear unless UpdateCoinsText is called directly.
 */
#include "game/frontend/ShowPlayerPrefValues.h"

#include "engine/core/GameObject.h"
#include "engine/data/PreferenceStore.h"

namespace game {

void ShowPlayerPrefValues::OnStart() {
  TextObject = gameObject().GetComponent<fr::Text>();
  UpdateCoinsText();
  InvokeRepeating([this] { UpdateCoinsText(); }, 0.5, 0.5);
}

void ShowPlayerPrefValues::UpdateCoinsText() {
  if (TextObject) TextObject->SetText(std::to_string(fr::PreferenceStore::Of(world()).GetInt(PlayerPrefKey, 0)));
}

}  // namespace game
