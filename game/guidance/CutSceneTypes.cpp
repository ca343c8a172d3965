/*
 * Enters the intro and tutorial components in the type registry, with the fields and operations
 * each one exposes under its C++ member name. Each type is looked up before it is registered, so
 * the blocks do not depend on one another and a type already present is left as it is. Operations
 * are bound to member functions, except two of the tutorial's, which are redirected to the running
 * instance.
 */
#include "game/guidance/CutSceneTypes.h"

#include <string>

#include "game/guidance/AutoType.h"
#include "game/guidance/CameraFlight.h"
#include "game/guidance/CutScene.h"
#include "game/guidance/CutSceneCamera.h"
#include "game/guidance/CutScneneFighters.h"
#include "game/guidance/DroneTutorial.h"

namespace game {

void RegisterCutSceneTypes(fr::TypeRegistry& reg) {
  if (!reg.Find<CutScene>())
    reg.Register<CutScene>("CutScene")
        .Field("CutSceneObject", &CutScene::CutSceneObject)
        .Field("CutSceneTime", &CutScene::CutSceneTime)
        .Op("DisableMap", &CutScene::DisableMap)
        .Op("EndCutScene", &CutScene::EndCutScene);

  // DelayedStart needs no entry, as OnStart runs it; EndCutScene has one so that the flight's end
  // event can reach it.
  if (!reg.Find<CutSceneCamera>())
    reg.Register<CutSceneCamera>("CutSceneCamera")
        .Field("CutSceneObject", &CutSceneCamera::CutSceneObject)
        .Field("FireFightersObject", &CutSceneCamera::FireFightersObject)
        .Op("EndCutScene", &CutSceneCamera::EndCutScene);

  if (!reg.Find<CutScneneFighters>())
    reg.Register<CutScneneFighters>("CutScneneFighters")
        .Field("Duration", &CutScneneFighters::Duration)
        .Op("DisableCutScene", &CutScneneFighters::DisableCutScene);

  // Negative times are not refused here: Length counts them as 0, and Pose shows the last shot
  // when SegmentTime is 0 or less.
  if (!reg.Find<CameraFlight>())
    reg.Register<CameraFlight>("CameraFlight")
        .Field("Paths", &CameraFlight::Paths)
        .Field("SegmentTime", &CameraFlight::SegmentTime)
        .Field("HoldTime", &CameraFlight::HoldTime)
        .Field("OnFlightStart", &CameraFlight::OnFlightStart)
        .Field("OnFlightEnd", &CameraFlight::OnFlightEnd)
        .Op("Begin", &CameraFlight::Begin);

  // A Message set through its field does not survive typing, since TypeText overwrites it with the
  // text element's own text.
  if (!reg.Find<AutoType>())
    reg.Register<AutoType>("AutoType")
        .Field("LetterPause", &AutoType::LetterPause)
        .Field("StartButton", &AutoType::StartButton)
        .Field("TextComponent", &AutoType::TextComponent)
        .Required()
        .Field("Message", &AutoType::Message);

  if (!reg.Find<DroneTutorial>())
    reg.Register<DroneTutorial>("DroneTutorial")
        .Field("InfoText", &DroneTutorial::InfoText)
        .Field("PointerImage", &DroneTutorial::PointerImage)
        .Field("PointerPositions", &DroneTutorial::PointerPositions)
        .Field("Instructions", &DroneTutorial::Instructions)
        .Field("Buttons", &DroneTutorial::Buttons)
        .Check([](const DroneTutorial& t) -> std::string {
          // OnStart and ShowStep use one index for both lists, so 2 buttons for 3 positions yield
          // the message.
          return t.Buttons.size() < t.PointerPositions.size() ? "Buttons needs at least as many entries as PointerPositions"
                                                              : "";
        })
        .Field("UpInteracted", &DroneTutorial::UpInteracted)
        .Field("JoystickInteracted", &DroneTutorial::JoystickInteracted)
        // The drone's controls reach the tutorial through Instance, only while it runs.
        .Op("ShowJoystickTutorial",
            [](DroneTutorial&) {
              // The object passed in is ignored; once the tutorial is finished Instance is empty
              // and the call does nothing.
              if (DroneTutorial* running = DroneTutorial::Instance.Get()) running->ShowJoystickTutorial();
            })
        .Op("ShowSprayTutorial",
            [](DroneTutorial&) {
              if (DroneTutorial* running = DroneTutorial::Instance.Get()) running->ShowSprayTutorial();
            })
        .Op("DisableTutorial", &DroneTutorial::DisableTutorial);
}

}  // namespace game
