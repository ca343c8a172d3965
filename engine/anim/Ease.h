#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace fr {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack };

// Overshoot of the back eases; OutBack peaks about 10% past the target.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased value of `t` (clamped to 0..1). OutBack is Penner's back ease-out:
// (t - 1)^2 * ((s + 1)(t - 1) + s) + 1 with s = kBackOvershoot.
float EaseValue(Ease ease, float t);

}  // namespace fr
