// Carrying out scenario steps against a running game session.
#include <cmath>
#include <map>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/ScenarioSteps.h"
#include "apps/firerig/ScenarioTargets.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/Value.h"
#include "engine/device/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"

namespace fr::app {
namespace {

using json = nlohmann::json;
// Used for single frames and timed runs alike, so a "frames" step of 60 covers one second of game
// time.
constexpr double kFrame = 1.0 / 60.0;

void RunSeconds(World& world, double seconds) { world.RunFor(seconds, kFrame); }

// Moves the headless wall clock to `target` (UTC) from now on.
bool SetClock(World& world, WallTime target, std::string& message) {
  auto* clock = dynamic_cast<VirtualWallClock*>(&world.clock());
  if (!clock) {
    message = "the wall clock can only be moved in headless runs";
    return false;
  }
  // Converted to the wall time's own tick type, which the subtraction below needs in order to give
  // a WallTime again; the part smaller than a tick is cut off.
  auto elapsed = std::chrono::duration_cast<WallTime::duration>(
      std::chrono::duration<double>(world.time().realtimeSinceStartup));
  // The clock is set by its start, not by its present reading, so the time already run is taken
  // off. With 90 seconds elapsed and a target of 12:00:00, the start becomes 11:58:30 and the
  // clock reads 12:00:00 now.
  clock->SetStart(target - elapsed);
  return true;
}

// A scenario argument as an operation argument of the kind the operation takes.
bool ToValue(World& world, const json& arg, const OpInfo& op, Value& out, std::string& message) {
  // Tested before the operation's kind, so an operation on an object can also be called with an
  // empty value.
  if (arg.is_null()) {
    out = Value();
    return true;
  }
  // Only here does the operation decide the conversion; the other kinds follow the JSON type of
  // the argument.
  if (op.arg == Value::Kind::Object) {
    if (!arg.is_string()) {
      message = "an object argument is given as a target text";
      return false;
    }
    std::string why;
    GameObject* target = ResolveTarget(world, arg.get<std::string>(), why);
    if (!target) {
      message = why;
      return false;
    }
    out = Value(static_cast<Object*>(target));
    return true;
  }
  // The integer test must stand before the general number test, which is true for integers too: 3
  // is passed as an int, 3.5 as a double.
  if (arg.is_boolean()) out = Value(arg.get<bool>());
  else if (arg.is_number_integer()) out = Value(arg.get<int>());
  else if (arg.is_number()) out = Value(arg.get<double>());
  else if (arg.is_string()) out = Value(arg.get<std::string>());
  else {
    message = "the argument must be a number, a bool, a string or a target";
    return false;
  }
  return true;
}

// Splits "Type.Operation" at the first dot and calls the operation on the first live component of
// that type. No frame is run here, nor in Set, so effects that need one show only after a later
// step such as "frames".
bool Call(World& world, const std::string& what, const json& arg, std::string& message) {
  size_t dot = what.find('.');
  std::string type = what.substr(0, dot), opName = what.substr(dot + 1);
  Component* c = FirstLiveComponent(world, type, message);
  if (!c) return false;
  const ComponentType* info = TypeRegistry::Get().TypeOf(*c);
  const OpInfo* op = info ? info->FindOp(opName) : nullptr;
  if (!op) {
    message = type + " has no operation " + opName;
    return false;
  }
  // The argument can be converted only once the operation is found, because its kind decides
  // whether a string is plain text or a target.
  Value value;
  if (!ToValue(world, arg, *op, value, message)) return false;
  std::string error;
  if (!TypeRegistry::Get().CallOp(*c, opName, value, error)) {
    message = "calling " + what + ": " + error;
    return false;
  }
  return true;
}

// Sets the fields one by one in the sorted key order of the JSON object. The first failure ends
// the step, and fields set before it keep their new values.
bool Set(World& world, const json& fields, std::string& message) {
  for (auto& [key, value] : fields.items()) {
    size_t dot = key.find('.');
    std::string type = key.substr(0, dot), field = key.substr(dot + 1);
    Component* c = FirstLiveComponent(world, type, message);
    if (!c) return false;
    std::string error;
    if (!TypeRegistry::Get().SetField(*c, field, value, error)) {
      message = "setting " + key + ": " + error;
      return false;
    }
  }
  return true;
}

// Holds an input for `seconds`: an on-screen control (a UI element) under the pointer, else a key.
bool Hold(World& world, const std::string& input, double seconds, std::string& message) {
  std::string why;
  // A text shaped like a target is resolved as one; other text is looked up as an object name and,
  // if no object has it, serves as a key name further down.
  GameObject* control = LooksLikeTarget(input) ? ResolveTarget(world, input, why) : world.Find(input);
  if (control) {
    auto& ui = UiSystem::Of(world);
    // Earlier steps may have changed objects without running a frame, so the UI is invalidated
    // before its rectangle and hit test are used.
    ui.Invalidate();
    UiRect rect = ui.ScreenRect(*control);
    if (rect.width() <= 0.0f || rect.height() <= 0.0f) {
      message = "the control " + input + " is not on a canvas";
      return false;
    }
    // The centre must hit the control itself or something below it, such as a label on a button.
    // Otherwise the press would go to whatever lies on top while the step seemed to work.
    GameObject* hit = ui.HitTest(rect.center());
    if (!hit || !(hit == control || hit->transform().IsChildOf(control->transform()))) {
      message = "the control " + input + " is covered by " + (hit ? hit->name : std::string("nothing"));
      return false;
    }
    constexpr int kPointer = 7;  // a touch of its own, so the mouse stays free
    ui.PointerDown(kPointer, rect.center());
    // Even a hold of no length runs one frame between down and up, so the game gets a frame in
    // which the control is pressed.
    if (seconds > 0.0)
      RunSeconds(world, seconds);
    else
      world.Step(kFrame);
    ui.PointerUp(kPointer, rect.center());
    world.Step(kFrame);
    return true;
  }
  // A target that did not resolve is an error, not a key name; otherwise a mistyped target would
  // pass as a key press without effect.
  if (LooksLikeTarget(input)) {
    message = why;
    return false;
  }
  auto& keys = InputState::Of(world);
  keys.SetKey(input, true);
  if (seconds > 0.0)
    RunSeconds(world, seconds);
  else
    world.Step(kFrame);
  keys.SetKey(input, false);
  // One more frame lets the game see the release before the next step begins.
  world.Step(kFrame);
  return true;
}

}  // namespace

// Settings belong to one world, so this runs at the start and again after each "restart" step.
// What the plan leaves out keeps the simulator's own default.
void ApplySimulatorDefaults(World& world, const ScenarioPlan& plan) {
  auto& ads = AdMediation::Of(world);
  if (plan.adsFill) ads.SetFill(*plan.adsFill);
  if (plan.adsRewarded)
    ads.SetRewardedOutcome(*plan.adsRewarded == "watched" ? AdMediation::RewardedOutcome::Watched
                                                          : AdMediation::RewardedOutcome::ClosedEarly);
  if (plan.memoryMb) ApplyDeviceMemory(*plan.memoryMb);
}

// Picks the action by the step's kind. The first step that cannot be carried out, or whose
// expectation is not met, ends the scenario in RunScenario.
bool RunStep(ScenarioContext& ctx, const ScenarioStep& step, std::string& message) {
  World& world = ctx.session.world();
  const json& s = step.body;
  // The step's main value stands under its own kind, with options beside it, as in {"hold":
  // "Space", "seconds": 2}. The key must exist, since a const JSON object cannot add it on access.
  const json& v = s[step.kind];
  if (step.kind == "load") {
    if (s.contains("mode")) game::Constants::CurrentMode = s["mode"].get<int>();
    // Levels count from 1 in a scenario and from 0 in the game: "level": 3 stores 2, which is also
    // what "const:CurrentLevel" then reads. Mode and level are set before the load, so the new
    // scene starts with them.
    if (s.contains("level")) game::Constants::CurrentLevel = s["level"].get<int>() - 1;
    std::string scene = v.get<std::string>();
    if (!world.HasScene(scene)) {
      message = "expected a scene named " + scene + ", found none";
      return false;
    }
    world.LoadScene(scene);
    world.Step(kFrame);  // the switch happens at the end of this frame
    return true;
  }
  if (step.kind == "run") {
    RunSeconds(world, v.get<double>());
    return true;
  }
  if (step.kind == "frames") {
    world.RunFrames(static_cast<int>(v.get<int64_t>()), kFrame);
    return true;
  }
  if (step.kind == "clock") {
    std::string t = v.get<std::string>();
    // A leading sign means relative to the clock's present reading, not to the scenario's start:
    // two "+90" steps in a row move it by 180 seconds.
    if (t[0] == '+' || t[0] == '-') {
      const double seconds = RelativeClockSeconds(t).value_or(0.0);
      auto target = AddSeconds(world.clock().NowUtc(), seconds);
      if (!target) {
        message = "expected the clock to stay within the years " + RepresentableYears() + ", " + t + " leaves them";
        return false;
      }
      return SetClock(world, *target, message);
    }
    return SetClock(world, ParseIso8601(t)->utc, message);
  }
  if (step.kind == "click") {
    GameObject* target = ResolveTarget(world, v.get<std::string>(), message);
    if (!target) return false;
    if (!target->activeInHierarchy()) {
      message = "expected " + v.get<std::string>() + " to be active to click it, found it inactive";
      return false;
    }
    auto& ui = UiSystem::Of(world);
    ui.Invalidate();
    if (!ui.Click(*target)) {
      message = "the click on " + v.get<std::string>() + " did not reach it (see the UI warning in the log)";
      return false;
    }
    world.Step(kFrame);
    return true;
  }
  // A missing "arg" becomes null, which ToValue turns into an empty value.
  if (step.kind == "call") return Call(world, v.get<std::string>(), s.value("arg", json()), message);
  if (step.kind == "set") return Set(world, v, message);
  if (step.kind == "hold") return Hold(world, v.get<std::string>(), s["seconds"].get<double>(), message);
  if (step.kind == "press") return Hold(world, v.get<std::string>(), 0.0, message);
  if (step.kind == "mouse_look") {  // a drag with the right button held, as a player looks around
    InputState& keys = InputState::Of(world);
    // Down, motion and release each get a frame of their own, so the button is already held when
    // the motion arrives and is still held while that frame runs.
    keys.SetKey("Mouse Right", true);
    world.Step(kFrame);
    Cursor::Of(world).AddMotion(glm::vec2(v[0].get<float>(), v[1].get<float>()));
    world.Step(kFrame);
    keys.SetKey("Mouse Right", false);
    world.Step(kFrame);
    return true;
  }
  if (step.kind == "pause_app") {
    world.SetAppPaused(v.get<bool>());
    world.Step(kFrame);
    return true;
  }
  if (step.kind == "restart") {
    // Must come before Restart, which discards the world's records. The earlier counts go in as
    // the base, so several restarts add up.
    ctx.eventsBeforeRestart = CountEvents(world, ctx.eventsBeforeRestart);
    ctx.session.Restart();
    // The world is fetched from the session again, because the reference taken at the top belongs
    // to the time before the restart.
    ApplySimulatorDefaults(ctx.session.world(), ctx.plan);
    return true;
  }
  if (step.kind == "autoplay") return RunAutoplay(ctx, s["until"].get<std::string>(), s["timeout"].get<double>(), message);
  // Only "expect" and "expect_not" are left by now; they differ just in the negate flag.
  return CheckExpectations(ctx, v, step.kind == "expect_not", message);
}

}  // namespace fr::app
