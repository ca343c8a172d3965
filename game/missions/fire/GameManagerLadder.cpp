// The truck's attachments and the ladder role with its water cannon.
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"
#include "game/audio/SoundManager.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

// ---------------------------------------------------------------- truck attachments

void GameManager::AssignAdOns() {
  TruckAttachments* adOns = Attachments();
  if (!adOns) return;
  LadderCam = adOns->LadderCamera();
  WaterParticles = adOns->WaterJet();
  WaterPipe = adOns->Hose();

  // The list and the index are reset before the hose check, so a truck without a hose ends with an
  // empty list and index 0 instead of connections from an earlier call. Index 0 is therefore no
  // proof of an entry, and users must check it against the list size first.
  ConnectionPoints.clear();
  ConnectionIndex = 0;
  if (!WaterPipe) return;
  std::vector<fr::RopeConnection*> connections;
  // A rope component on the hose object supplies its own connections; the search through the
  // hose's children is the fallback when there is none.
  if (fr::Rope* rope = WaterPipe->GetComponent<fr::Rope>())
    connections = rope->connections(true);
  else
    connections = WaterPipe->GetComponentsInChildren<fr::RopeConnection>(true);
  bool found = false;
  for (size_t i = 0; i < connections.size(); ++i) {
    ConnectionPoints.emplace_back(connections[i]);
    // Only the first two-way connection sets the index: if entry 0 is one-way and entries 1 and 2
    // are two-way, it becomes 1. With no two-way entry it stays 0.
    if (!found && IsTwoWayRopeConnection(connections[i])) {
      ConnectionIndex = static_cast<int>(i);
      found = true;
    }
  }
}

// ---------------------------------------------------------------- ladder role

void GameManager::EnableLadderConrols() {
  // This must come first: the exit of the previous role can release the vehicle and bring the
  // minimap back, which the steps below then set for the ladder.
  SwitchRole(CrewRole::Ladder);
  ReleaseCursor();
  ShowBriefingOrFade(TruckControlsInstruction);
  SetVehicleKinematic(true);
  SetActive(RCCControlButtons, false);
  if (StartGameButton) {
    // One listener at a time, so that the ladder exit can remove it.
    if (LadderCanvasListener) StartGameButton->onClick.RemoveListener(LadderCanvasListener);
    fr::Ref<GameManager> self(this);
    LadderCanvasListener = StartGameButton->onClick.AddListener([self] {
      if (GameManager* gm = self.Get()) gm->EnableLadderCanvas();
    });
  }
  // The canvas can open by two routes: the start button after a briefing, or this action, whose
  // address ShowTransition passes to the fade.
  FadeAction = [this] { EnableLadderCanvas(); };
  ShowMiniMap(false);
  SetActive(LadderCam, true);
}

void GameManager::EnableLadderCanvas() { SetActive(LadderCanvas, true); }

void GameManager::DisableLadderConrols() {
  // Clean-up is not done here: SwitchRole passes the old role to LeaveRole, which calls
  // LeaveLadder.
  if (TruckControlsUsed()) SwitchRole(CrewRole::Truck);
}

void GameManager::LeaveLadder() {
  StopSound(&SoundManager::WaterSound, nullptr);
  WaterPlaying = false;
  if (TruckAttachments* adOns = Attachments()) adOns->ResetControls();
  SetActive(WaterParticles, false);
  SetActive(ExtinguishUIParticles, false);
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  SetActive(RCCControlButtons, true);
  SetActive(LadderCanvas, false);
  if (StartGameButton && LadderCanvasListener) StartGameButton->onClick.RemoveListener(LadderCanvasListener);
  // Zero stands for "no listener", the state that EnableLadderConrols tests before it removes one.
  LadderCanvasListener = 0;
  ShowMiniMap(true);
  SetActive(LadderCam, false);
  ShowVehicleCamera(true);
  ClearSoundFlag(&SoundManager::IsWaterSoundPlaying);
}

// ---------------------------------------------------------------- water cannon

void GameManager::SprayWater() {
  // The flag flips first, and everything below follows the new state: from false, one press starts
  // sound and jet, and the next stops both.
  WaterPlaying = !WaterPlaying;
  if (!WaterPlaying) {
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
    SetActive(ExtinguishUIParticles, false);
    SetSprite(LadderWaterButton, LadderWaterButtonUnPressed);
  } else {
    PlayWaterSound();
    SetSprite(LadderWaterButton, LadderWaterButtonPressed);
  }
  SetActive(WaterParticles, WaterPlaying);
}

void GameManager::SprayWaterPressed() {
  if (WaterPlaying) return;
  PlayWaterSound();
  SetSprite(LadderWaterButton, LadderWaterButtonPressed);
  SetActive(WaterParticles, true);
}

}  // namespace game
