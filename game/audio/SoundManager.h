#pragma once
// SoundManager: the one audio controller of a scene. It owns the music source with its clip
// rotation, one source per effect, the horns, the effect and music switches with their four
// buttons, and the two rewarded extras that live with the horns (a new horn, the surprise gift).
// Every effect except the tween sounds plays only while CanPlaySound is true.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class SoundManager : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Shown while effects are on; a click turns them off.
  fr::Ref<fr::Button> MuteSoundButton;
  // Shown while effects are off; a click turns them on.
  fr::Ref<fr::Button> UnMuteSoundButton;
  // Shown while music is on; a click turns it off.
  fr::Ref<fr::Button> MuteMusicButton;
  // Shown while music is off; a click turns it on.
  fr::Ref<fr::Button> UnMuteMusicButton;
  // False where the mission controller starts the music itself after the opening cut-scene.
  bool CanPlayBGOnStart = true;
  // The music source.
  fr::Ref<fr::AudioSource> BGSound;
  // Names of the music clips in the clip library, at least one.
  std::vector<std::string> BGSoundClips;
  // One source per effect, each expected to carry its clip.
  fr::Ref<fr::AudioSource> ButtonSound;
  fr::Ref<fr::AudioSource> LevelCompleteSound;
  fr::Ref<fr::AudioSource> LevelFailSound;
  fr::Ref<fr::AudioSource> GlassBreakSound;
  fr::Ref<fr::AudioSource> SirenSound;
  fr::Ref<fr::AudioSource> ExtinguisherSound;
  fr::Ref<fr::AudioSource> WaterSound;
  fr::Ref<fr::AudioSource> InstructionSound;
  fr::Ref<fr::AudioSource> CraneSound;
  fr::Ref<fr::AudioSource> BellSound;
  fr::Ref<fr::AudioSource> CoinsSound;
  fr::Ref<fr::AudioSource> ExtinguishCompleteSond;
  fr::Ref<fr::AudioSource> TransformSound;
  fr::Ref<fr::AudioSource> AxeSound;
  fr::Ref<fr::AudioSource> CashCollectionSound;
  // A door burst open; optional (scenes without doors leave it empty).
  fr::Ref<fr::AudioSource> DoorBreakSound;
  // The crowd cheering a won level, started with the level-complete sound; optional.
  fr::Ref<fr::AudioSource> CheersSound;
  // One source per horn; index 0 is the standard horn.
  std::vector<fr::Ref<fr::AudioSource>> HornSound;
  // Sprite name of each horn, same length and order as HornSound.
  std::vector<std::string> HornSprites;
  // The horn button's image; shows the current horn.
  fr::Ref<fr::Image> HornButtonImage;
  // The gameplay panel that offers horns and the surprise gift.
  fr::Ref<fr::GameObject> HornScreen;
  // Sources started silent for a volume fade.
  std::vector<fr::Ref<fr::AudioSource>> TweenSounds;
  // The horn PlayHornSound plays.
  int CurrentHornIndex = 0;

  // ---- Run-time state ----

  // The scene's sound manager; set when it is created, cleared when it is destroyed.
  static inline fr::Ref<SoundManager> Instance;
  // Index of the music clip chosen last; shared by every scene for the life of the process.
  static inline int BGSoundIndex = 0;
  // Effect switch in memory (read from "Sounds" at creation).
  bool CanPlaySound = true;
  // Music switch in memory (read from "Music" at creation).
  bool CanPlayMusic = true;
  // Set when the looping siren, water and extinguisher sounds are started here; whoever stops
  // those sounds clears them. Pause and resume act only on sounds whose flag is set.
  bool IsSirenSoundPlaying = false;
  // As IsSirenSoundPlaying, for the water sound.
  bool IsWaterSoundPlaying = false;
  // As IsSirenSoundPlaying, for the extinguisher sound.
  bool IsExtinguisherSoundPlaying = false;
  // Horn chosen for a rewarded unlock.
  int RewardHornIndex = 0;
  // Surprise gifts asked for in this scene (back to 0 after the coin gift).
  int SurpriseIndex = 0;
  // Coin total last written by the surprise gift.
  int Coins = 0;

  // The vehicles' effect switch: CanPlaySound of the scene's manager, or the saved "Sounds"
  // switch while there is none (before the scene's manager is created, or in a scene without one).
  static bool VehicleSoundsAllowed(fr::World& world);
  // From now on every vehicle asks VehicleSoundsAllowed before it starts a sound (process-wide).
  static void WireVehicleSounds();

  // Publishes Instance, wires the vehicle sounds, reads both switches, shows the matching buttons,
  // wires them and starts the music.
  void OnCreate() override;
  // Starts the music when the music source could not play at creation (it was enabled later in
  // the same scene build).
  void OnStart() override;
  // Clears Instance when it is still this manager.
  void OnDestroy() override;

  // ---- Switch buttons ----

  // Button sound, saves music off, swaps the music buttons, pauses the music.
  void Btn_MuteMusic();
  // Button sound, saves music on, swaps the music buttons, plays (continues) the music.
  void Btn_UnMuteMusic();
  // Saves effects off and swaps the effect buttons; no click sound.
  void Btn_MuteSound();
  // Saves effects on, plays the button sound and swaps the effect buttons.
  void Btn_UnMuteSound();

  // ---- Effects: each logs the missing source or clip with the scene name, or "Sound Muted"
  // while effects are off, and otherwise plays its source from the start. ----

  // The click sound of every button handler.
  void PlayButtonSound();
  // The axe swing.
  void PlayAxeSound();
  // The fire-station bell.
  void PlayBellSound();
  // Also stops the water and extinguisher sounds (their flags stay) when it plays, and starts
  // the crowd's cheers when CheersSound is assigned.
  void PlayLevelCompleteSound();
  // Also stops the water and extinguisher sounds (their flags stay) when it plays.
  void PlayLevelFailSound();
  // A breakable object smashed.
  void PlayGlassBreakSound();
  // A door burst open (nothing, without an error, while DoorBreakSound is not assigned).
  void PlayDoorBreakSound();
  // Does nothing while the extinguisher sound already plays; sets IsExtinguisherSoundPlaying.
  void PlayExtinguisherSound();
  // Restarts the siren; sets IsSirenSoundPlaying.
  void PlaySirenBreakSound();
  // Restarts the water sound; sets IsWaterSoundPlaying.
  void PlayWaterSound();
  // One typed letter of an instruction text.
  void PlayInstructionSound();
  // Does nothing while the crane sound already plays; the caller stops it.
  void PlayCraneSound();
  // A robot form switch.
  void PlayTranformSound();
  // Plays HornSound[CurrentHornIndex].
  void PlayHornSound();
  // A fire put out; its texts carry CurrentHornIndex.
  void PlayExtinguishCompleteSound();
  // A cash pickup.
  void PlayCashCollectionSound();
  // A sequence for the caller to run on its own object: after 0.1 s of game time the coins
  // sound plays, unless it still plays (then nothing). Ends quietly when this manager is gone.
  fr::Sequence PlayCoinsSound();
  // Starts TweenSounds[Index] at volume 0, whatever the effect switch.
  void PlayTweenSound(int Index);

  // Pauses the extinguisher, water and siren sounds whose playing flag is set.
  void PauseGameplaySounds();
  // Plays (continues) the extinguisher, water and siren sounds whose playing flag is set.
  void ResumeGameplaySounds();
  // CanPlaySound false, the saved switch untouched.
  void DisableSound();
  // CanPlaySound true whatever the saved switch holds.
  void EnableSounds();

  // ---- Rewarded extras ----

  // Remembers HornIndex and shows a rewarded advert that gives that horn.
  void UnlockHorn(int HornIndex);
  // Counts one more surprise gift, then shows a rewarded advert that gives it.
  void UnlockSurpriseGift();

 private:
  void CheckAudioStatus();
  void BGSoundHandler();
  void GiveHornReward();
  void GiveSurpriseGift();
  void HideSurpriseScreen();

  // The three checks on a named source; true when it may play. With `skipWhilePlaying` a
  // source that plays already returns false silently after the clip check.
  bool MayPlay(const fr::Ref<fr::AudioSource>& source, const char* missingText, const char* clipText,
               bool skipWhilePlaying = false) const;
  // The source at `index` of a list, or an empty ref when out of range.
  static fr::Ref<fr::AudioSource> SourceAt(const std::vector<fr::Ref<fr::AudioSource>>& list, int index);
  // prefix + number + " Not Assigned in " + scene + " Scene!!!!!".
  std::string IndexedText(const char* prefix, int number) const;
  // text + scene + " Scene!!!!!".
  std::string SceneText(const char* text) const;
  // Shows the horn's sprite on the horn button.
  void ShowHornSprite(int index) const;
  // Plays the music source when switches and source allow it now.
  void StartMusic();
  // Shows or hides a button's object when the button is set.
  static void ShowButton(const fr::Ref<fr::Button>& button, bool show);
  void ShowMusicButtons(bool musicOn) const;
  void ShowSoundButtons(bool soundOn) const;

  // The body of PlayCoinsSound; the handle keeps it safe when the manager is destroyed first.
  static fr::Sequence CoinsSoundAfterDelay(fr::Ref<SoundManager> manager);

  bool musicPending_ = false;  // the music should start once its source is enabled
};

}  // namespace game
