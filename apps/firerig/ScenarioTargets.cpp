/*
 * Finds the objects that scenario texts name and compares expected values with the state of the
 * running game. References by id or path go straight to WorldRefs, while "Type.Field" goes through
 * the first live component of the type to the handle in its field. For expectations, each key is
 * first read as JSON and then compared, so a key that cannot be read is told apart from a wrong
 * value. Reasons for failure travel back through the `why` and `message` arguments.
 */
#include "apps/firerig/ScenarioTargets.h"

#include "apps/firerig/GameSession.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRefText.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WorldRefs.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlapCheck.h"
#include "game/core/Constants.h"

namespace fr::app {
namespace {

using json = nlohmann::json;

// A handle read through the field tables, shown as the name of the object it names.
json NamesForHandles(World& world, const json& value) {
  // Lets a scenario expect an object's name instead of its id: if "#12" names the object Door, the
  // result is "Door". A string that only begins like a reference but resolves to nothing stays as
  // it is. Arrays are converted element by element.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (ObjectRefText::StartsLikeOne(text))
      if (GameObject* o = WorldRefs::Resolve(world, text)) return o->name;
    return value;
  }
  if (value.is_array()) {
    json out = json::array();
    for (auto& v : value) out.push_back(NamesForHandles(world, v));
    return out;
  }
  return value;
}

bool SameValue(const json& expected, const json& found) {
  // The tolerance is 0.0001 for expected values up to 1 and grows with them beyond that: for 250
  // it is 0.025, so 249.98 matches and 249.9 does not. It also lets an int match a float.
  if (expected.is_number() && found.is_number())
    return std::fabs(expected.get<double>() - found.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
  // Order and length count, and the number tolerance holds inside arrays as well.
  if (expected.is_array() && found.is_array()) {
    if (expected.size() != found.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!SameValue(expected[i], found[i])) return false;
    return true;
  }
  // Everything else, objects and mixed types included, must be equal by JSON comparison.
  return expected == found;
}

// `known` tells a missing name from a value, since the null returned at the end says nothing by
// itself. A constant can be used in "const:" keys only if it is listed here.
json ConstantValue(const std::string& field, bool& known) {
  using game::Constants;
  known = true;
  if (field == "CurrentMode") return Constants::CurrentMode;
  if (field == "CurrentLevel") return Constants::CurrentLevel;
  if (field == "SelectedCharacter") return Constants::SelectedCharacter;
  if (field == "SceneToLoad") return Constants::SceneToLoad;
  if (field == "CanPlayNextLevel") return Constants::CanPlayNextLevel;
  if (field == "RewardCoinsOnLevelComplete") return Constants::RewardCoinsOnLevelComplete;
  if (field == "AssetBundleLoaded") return Constants::AssetBundleLoaded;
  if (field == "InAppPressed") return Constants::InAppPressed;
  if (field == "AppOpenShown") return Constants::AppOpenShown;
  known = false;
  return nullptr;
}

// A key that was never saved reads as null, so expecting null checks that nothing is stored.
// Otherwise the value keeps its stored type in JSON.
json PrefValue(World& world, const std::string& key) {
  auto entry = PreferenceStore::Of(world).Entry(key);
  if (!entry) return nullptr;
  return std::visit([](const auto& v) { return json(v); }, entry->value);
}

// What the key reads now; false with the reason when it cannot be read at all.
bool Observe(ScenarioContext& ctx, const std::string& key, const json& expected, json& found, std::string& why) {
  World& world = ctx.session.world();
  if (key == "scene") {
    found = world.activeSceneName();
    return true;
  }
  if (key == "timescale") {
    found = world.time().timeScale;
    return true;
  }
  if (key == "coins") {
    found = PrefValue(ctx.session.world(), game::Constants::CoinsKey);
    return true;
  }
  if (key == "overlaps") {  // colliding elements of the shown screens, "first / second" each
    found = json::array();
    for (const UiOverlap& o : UiOverlapCheck::Find(world)) found.push_back(o.Describe());
    return true;
  }
  // Only the first colon splits, so the rest may contain more: "log:error: no ad" looks for
  // "error: no ad".
  size_t colon = key.find(':');
  std::string kind = key.substr(0, colon), rest = key.substr(colon + 1);
  if (kind == "pref") {
    found = PrefValue(ctx.session.world(), rest);
    return true;
  }
  if (kind == "const") {
    bool known = false;
    found = ConstantValue(rest, known);
    if (!known) why = "Constants has no run-time field " + rest;
    return known;
  }
  if (kind == "field") {
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
      why = "a field is named \"Type.Field\"";
      return false;
    }
    Component* c = FirstLiveComponent(world, rest.substr(0, dot), why);
    if (!c) return false;
    json raw;
    std::string error;
    if (!TypeRegistry::Get().GetField(*c, rest.substr(dot + 1), raw, error)) {
      why = error;
      return false;
    }
    found = NamesForHandles(world, raw);
    return true;
  }
  if (kind == "active") {
    // A target that does not resolve counts as not active and its reason is dropped, so expecting
    // false passes for a missing object as well as an inactive one. "playing" and "text" fail in
    // that case.
    std::string ignored;
    GameObject* o = ResolveTarget(world, rest, ignored);
    found = o && o->activeInHierarchy();
    return true;
  }
  if (kind == "playing") {  // an audio source on the target or below it is playing
    GameObject* o = ResolveTarget(world, rest, why);
    if (!o) return false;
    bool playing = false;
    for (AudioSource* source : o->GetComponentsInChildren<AudioSource>(true)) playing = playing || source->isPlaying();
    found = playing;
    return true;
  }
  if (kind == "text") {
    GameObject* o = ResolveTarget(world, rest, why);
    if (!o) return false;
    // The object's own text comes first; the search below it serves controls whose label is a
    // child.
    Text* t = o->GetComponent<Text>();
    if (!t) t = o->GetComponentInChildren<Text>(true);
    if (!t) {
      why = rest + " has no text";
      return false;
    }
    found = t->text();
    return true;
  }
  if (kind == "event") {
    // Includes events from before any restart. The form of the answer follows the expected value:
    // an object such as {"count": 2} is compared with the exact number, anything else with whether
    // the event occurred at all.
    auto counts = CountEvents(world, ctx.eventsBeforeRestart);
    int n = counts.contains(rest) ? counts[rest] : 0;
    found = expected.is_object() ? json{{"count", n}} : json(n > 0);
    return true;
  }
  if (kind == "log") {
    bool seen = false;
    // Matches any part of a captured entry, with upper and lower case kept apart.
    for (const auto& e : ctx.logs.Entries()) seen = seen || e.text.find(rest) != std::string::npos;
    found = seen;
    return true;
  }
  why = "unknown expectation " + key;
  return false;
}

}  // namespace

bool LooksLikeTarget(const std::string& text) {
  if (text.empty()) return false;
  if (ObjectRefText::StartsLikeOne(text)) return true;
  size_t dot = text.find('.');
  // Needs a capital first letter and text on both sides of the dot: "Shop.closeButton" passes,
  // "shop.closeButton" and "Shop." do not. Hold relies on this to tell a control from a key name.
  return dot != std::string::npos && dot > 0 && dot + 1 < text.size() && std::isupper(static_cast<unsigned char>(text[0]));
}

Component* FirstLiveComponent(World& world, const std::string& type, std::string& why) {
  const ComponentType* info = TypeRegistry::Get().Find(type);
  if (!info) {
    why = "no component type named " + type;
    return nullptr;
  }
  // Remembers the first inactive match while the search goes on, so it is returned only when no
  // active one exists.
  Component* inactive = nullptr;
  // The type must be exactly the registered one; a component registered under another type is
  // passed over even if it derives from this one.
  for (GameObject* o : world.AllObjects(true))
    for (auto& c : o->components())
      if (c->IsAlive() && TypeRegistry::Get().TypeOf(*c) == info) {
        if (c->isActiveAndEnabled()) return c.get();
        if (!inactive) inactive = c.get();
      }
  if (!inactive) why = "expected a live " + type + ", found none";
  return inactive;
}

GameObject* ResolveTarget(World& world, const std::string& target, std::string& why) {
  if (target.empty()) {
    why = "an empty target";
    return nullptr;
  }
  // The reference form is tested first because a path may contain a dot and would otherwise be
  // split as "Type.Field".
  if (ObjectRefText::StartsLikeOne(target)) {
    GameObject* o = WorldRefs::Resolve(world, target);
    if (!o) why = "expected an object at " + target + ", found none";
    return o;
  }
  size_t dot = target.find('.');
  if (dot == std::string::npos) {
    why = "a target is \"Type.Field\", \"#id\" or \"/path\": " + target;
    return nullptr;
  }
  Component* c = FirstLiveComponent(world, target.substr(0, dot), why);
  if (!c) return nullptr;
  json raw;
  std::string error;
  if (!TypeRegistry::Get().GetField(*c, target.substr(dot + 1), raw, error)) {
    why = error;
    return nullptr;
  }
  // The field must hold a handle in text form. Any other value, such as null or a number, gives no
  // object, and the message quotes the raw value.
  GameObject* o = raw.is_string() ? WorldRefs::Resolve(world, raw.get<std::string>()) : nullptr;
  if (!o) why = "expected " + target + " to reference an object, found " + raw.dump();
  return o;
}

bool CheckExpectations(ScenarioContext& ctx, const json& expectations, bool negate, std::string& message) {
  for (auto& [key, expected] : expectations.items()) {
    json found;
    std::string why;
    // A key that cannot be read fails under "expect_not" too, so a mistyped key never passes as
    // "not equal".
    if (!Observe(ctx, key, expected, found, why)) {
      message = key + ": " + why;
      return false;
    }
    bool same = SameValue(expected, found);
    // Fails on a mismatch when negate is false and on a match when it is true. With an expected 5
    // and a found 5, "expect" goes on and "expect_not" stops here.
    if (same == negate) {
      message = key + ": expected " + std::string(negate ? "anything but " : "") + expected.dump() + ", found " +
                found.dump();
      return false;
    }
  }
  return true;
}

// Works on a copy, so `prior` stays unchanged and repeated checks do not count twice. Two earlier
// events and one in this world give 3.
std::map<std::string, int> CountEvents(World& world, const std::map<std::string, int>& prior) {
  std::map<std::string, int> counts = prior;
  for (const auto& r : AnalyticsLog::Of(world).RecordsOf("analytics")) counts[r.name]++;
  return counts;
}

}  // namespace fr::app
