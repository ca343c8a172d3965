#pragma once
// A logical animation: a length, a loop flag, an optional root velocity and optional transform
// curves (local position, Euler rotation in degrees, scale) keyed by time, sampled linearly.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace fr {

class Transform;

class AnimationClip {
 public:
  enum class Property { Position, Rotation, Scale };
  struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
  };
  // Keys of one property of the object at `path` ("" = the animated object, "Door/Hinge" = a
  // descendant), sorted by time.
  struct Track {
    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;
  };

  std::string name;
  // Seconds; a length of 0 or less makes a clip that is over as soon as it starts.
  float length = 1.0f;
  bool loop = false;
  // Local-space units per second an animator with root motion moves its object by.
  glm::vec3 rootVelocity{0.0f};
  std::vector<Track> tracks;

  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, bool looping = false);

  // Adds a key to the track of that path and property (made on first use), keeping keys sorted;
  // a key at an existing time replaces that key's value.
  AnimationClip& AddKey(std::string_view path, Property property, float time, const glm::vec3& value);
  // Linear interpolation between the keys around `time`; before the first key the first value,
  // after the last the last value; (0, 0, 0) without keys.
  static glm::vec3 Sample(const std::vector<Key>& keys, float time);
  // Sets the local values the tracks give at `time` on `root` and its descendants. Returns false
  // (and applies the rest) when a track's path names no descendant.
  bool Apply(Transform& root, float time) const;
};

}  // namespace fr
