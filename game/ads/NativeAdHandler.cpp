/*
 * Switches its own object off again whenever the panel is enabled.
 */
#include "game/ads/NativeAdHandler.h"

#include "engine/core/GameObject.h"

namespace game {

void NativeAdHandler::OnEnable() { gameObject().SetActive(false); }

}  // namespace game
