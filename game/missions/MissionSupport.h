#pragma once
// MissionSupport: the steps both mission controllers take the same way — the minimap, the level
// holder, analytics, the way out through the loading scene, the saved truck choice and the
// celebration effect. Each helper logs the fixed error text of a missing piece and skips the step.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/MissionController.h"
#include "game/missions/fire/LevelHolder.h"

namespace fr {
class Text;
class World;
}

namespace game::mission {

// The parent of the minimap (what "showing the minimap" switches), or nullptr.
fr::GameObject* MiniMapRoot(const fr::Ref<fr::GameObject>& miniMap);
// Shows or hides the minimap; false (after logging "Minimap Not Assigned") when it is missing.
bool ShowMiniMap(const fr::Ref<fr::GameObject>& miniMap, bool show);
// Makes `player` the minimap's player; false (after logging "Minimap Not Assigned") when missing.
bool SetMiniMapPlayer(const fr::Ref<fr::GameObject>& miniMap, fr::GameObject* player);

// The level holder on `holderObject`, or nullptr.
LevelHolder* Levels(const fr::Ref<fr::GameObject>& holderObject);
// The level holder, or nullptr after an error: `missingText` when the object is missing, else a
// line naming `op`, the step that needed it.
LevelHolder* RequireLevels(const fr::Ref<fr::GameObject>& holderObject, const char* op, const char* missingText);
// The holder object's child at `index`, or nullptr.
fr::GameObject* LevelChild(const fr::Ref<fr::GameObject>& holderObject, int index);
// Number of children of the holder object (0 when missing).
int LevelCount(const fr::Ref<fr::GameObject>& holderObject);

// Sends an analytics event through the ads facade (logs `missingText` when it is missing).
void LogAnalyticsEvent(const std::string& name, const char* missingText);
// Sends a progression event of `kind` (fr::ProgressionAnalytics::Kind) with that environment and
// the one-based current level as its stage.
void SendProgressionEvent(fr::World& world, int kind, const std::string& environment);
// Plays the button sound when the sound manager exists.
void PlayButtonSound();
// Turns the sound manager's sounds back on (after a pause) when it exists.
void EnableSounds();
// Stores the scene in Constants::SceneToLoad and loads "Loading".
void LoadThroughLoading(fr::World& world, const std::string& scene);
// Restores Constants::SelectedCharacter from "Selected Character" (default 0).
void RestoreSelectedCharacter(fr::World& world);
// Unlocks and shows the pointer cursor.
void ReleaseCursor(fr::World& world);

// The child of `holder` at Constants::SelectedCharacter; vehicle 0 (after an error line) when
// the index is out of range; nullptr (after an error naming `controller`) without vehicles.
fr::GameObject* SelectedVehicle(const fr::Ref<fr::GameObject>& holder, const char* controller);

// Gives the vehicle's controller the remote truck speed; without the remote values holder logs
// "RemoteValues Instance is Not Initialized!!!!" and keeps the designed speed.
void ApplyRemoteTruckSpeed(fr::GameObject& vehicle);
// Adds multiplier × the level reward to "Coins" and writes that amount into `text` (when set).
void PayLevelReward(fr::World& world, int multiplier, fr::Text* text);
// Moves Constants::CurrentLevel on by one and stores it under the mode's "Selected Level" key.
void AdvanceSelectedLevel(fr::World& world);

// True when a change of control ends with the briefing: the remote instruction switch is on, or
// its holder is missing.
bool CanShowBriefing();
// The fade of a change of control, run as a sequence of the controller: `fade` shown, 2 s of game
// time, the one-shot `action` (when set) invoked and cleared, `fade` hidden. `action` belongs to
// the controller that runs the sequence, which outlives it.
fr::Sequence FadeTransition(fr::Ref<fr::GameObject> fade, std::function<void()>* action);
// The level-complete wait: `delay` s of game time, then the facade's rewarded-interstitial step,
// or (after "MasterAdsWrapper Not Initialized") `controller`'s GiveLevelCompleteReward(1).
fr::Sequence LevelCompleteWait(double delay, MissionController* controller);
// Shows the facade's interstitial, or logs "Master Ads Wrapper Not Initialized!!!".
void ShowFacadeInterstitial();
// Freezes the game (time scale 0) under the reward popup's surprise-level message; without the
// popup, which alone restores the time scale, logs and leaves the game running.
void AnnounceSurpriseLevel(fr::World& world);

// Makes `effect` a child of `parent` at `local`, with the world rotation reset to identity;
// nothing when either is missing.
void AttachEffect(const fr::Ref<fr::GameObject>& effect, fr::GameObject* parent, const glm::vec3& local);

}  // namespace game::mission
