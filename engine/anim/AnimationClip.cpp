/*
 * Stores keyed motion as one track per path and property, and poses a transform hierarchy from it.
 * AddKey keeps each track sorted by time, which the binary search in Sample relies on, and Apply
 * samples every track and writes the results.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace fr {

AnimationClip::AnimationClip(std::string clipName, float seconds, bool looping)
    : name(std::move(clipName)), length(seconds), loop(looping) {}

// A key at exactly the same time is overwritten, so times within a track stay unique.
AnimationClip& AnimationClip::AddKey(std::string_view path, Property property, float time,
                                     const glm::vec3& value) {
  auto track = std::find_if(tracks.begin(), tracks.end(),
                            [&](const Track& t) { return t.path == path && t.property == property; });
  if (track == tracks.end()) {
    tracks.push_back(Track{std::string(path), property, {}});
    track = tracks.end() - 1;
  }
  auto& keys = track->keys;
  auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == time)
    at->value = value;
  else
    keys.insert(at, Key{time, value});
  return *this;
}

// Holds the end values outside the key range and gives zero without keys. Keys of 0 at 1 s and 10
// at 3 s give 2.5 at 1.5 s.
glm::vec3 AnimationClip::Sample(const std::vector<Key>& keys, float time) {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * f;
}

// Uses the time as given, without wrapping it for looping clips. A missing target is skipped and
// turns the result false, but the other tracks still apply.
bool AnimationClip::Apply(Transform& root, float time) const {
  bool allFound = true;
  for (const Track& track : tracks) {
    if (track.keys.empty()) continue;
    Transform* target = track.path.empty() ? &root : root.Find(track.path);
    if (!target) {
      allFound = false;
      continue;
    }
    const glm::vec3 v = Sample(track.keys, time);
    switch (track.property) {
      case Property::Position: target->SetLocalPosition(v); break;
      case Property::Rotation: target->SetLocalEulerAngles(v); break;
      case Property::Scale: target->SetLocalScale(v); break;
    }
  }
  return allFound;
}

}  // namespace fr
