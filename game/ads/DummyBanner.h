#pragma once
// An empty marker a designer puts where a banner would stand; it has no behaviour.
#include "engine/core/Component.h"

namespace game {

class DummyBanner : public fr::Component {};

}  // namespace game
