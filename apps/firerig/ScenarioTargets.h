#pragma once
// Targets and expectations of scenarios.
//   TARGET: "Type.Field" (the object that designer-set field of the first live component of that
//   type references), "#id" (an object of the scene file by id) or "/path/to/object".
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/firerig/ScenarioSteps.h"

namespace fr {
class Component;
class GameObject;
class World;
}  // namespace fr

namespace fr::app {

// True for "#id", "/path" and "Type.Field" texts.
bool LooksLikeTarget(const std::string& text);
// The object the target names, or nullptr with the reason in `why`.
GameObject* ResolveTarget(World& world, const std::string& target, std::string& why);
// The first live component of the registered type, active ones before inactive ones.
Component* FirstLiveComponent(World& world, const std::string& type, std::string& why);
// Checks every key; expect_not fails when a value equals the given one.
bool CheckExpectations(ScenarioContext& context, const nlohmann::json& expectations, bool negate,
                       std::string& message);
// Analytics event counts of the world added to `prior`.
std::map<std::string, int> CountEvents(World& world, const std::map<std::string, int>& prior);
// Device memory reported to the game.
void ApplyDeviceMemory(int megabytes);
// The autopilot step: plays until the condition holds or the timeout passes.
bool RunAutoplay(ScenarioContext& context, const std::string& until, double timeout, std::string& message);

}  // namespace fr::app
