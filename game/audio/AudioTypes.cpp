/*
 * Describes SoundManager to the type registry, so that its fields and operations can be reached by
 * the names given here. Three checks sit among the fields; each returns an empty text for good
 * data or a message that names the problem. They cover the music clip names, the sprite count
 * against the horn count, and the current horn index. The vehicle sound switch is wired before the
 * test for an earlier registration, so that step runs on every call.
 */
#include "game/audio/AudioTypes.h"

#include <algorithm>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
// "" when every name is a clip of the library, else the first unknown one.
std::string CheckClipNames(const std::vector<std::string>& names) {
  // The search stops at the first miss, so a list with two wrong names reports only the earlier
  // one. An empty list passes here, which is why the caller tests for emptiness itself.
  const auto& known = fr::ClipLibrary::Names();
  for (const std::string& n : names)
    if (std::find(known.begin(), known.end(), n) == known.end()) return "unknown audio clip \"" + n + "\"";
  return "";
}
}  // namespace

void RegisterAudioTypes(fr::TypeRegistry& reg) {
  // Vehicles that start before the first scene's sound manager exists already follow the saved
  // effect switch.
  SoundManager::WireVehicleSounds();
  // An earlier call on the same registry has already added the type, so the fields must not be
  // added again.
  if (reg.Find<SoundManager>()) return;
  // The strings repeat the members' own spelling, odd ones included, such as
  // ExtinguishCompleteSond and PlayTranformSound. PlayCoinsSound is not among the operations,
  // because it only returns a sequence that its caller has to run.
  reg.Register<SoundManager>("SoundManager")
      .Field("MuteSoundButton", &SoundManager::MuteSoundButton)
      .Field("UnMuteSoundButton", &SoundManager::UnMuteSoundButton)
      .Field("MuteMusicButton", &SoundManager::MuteMusicButton)
      .Field("UnMuteMusicButton", &SoundManager::UnMuteMusicButton)
      .Field("CanPlayBGOnStart", &SoundManager::CanPlayBGOnStart)
      .Field("BGSound", &SoundManager::BGSound)
      .Field("BGSoundClips", &SoundManager::BGSoundClips)
      .Check([](const SoundManager& m) -> std::string {
        // BGSoundHandler can only log an error when the list is empty, and CheckClipNames would
        // let an empty list through.
        if (m.BGSoundClips.empty()) return "at least one music clip is needed";
        return CheckClipNames(m.BGSoundClips);
      })
      .Field("ButtonSound", &SoundManager::ButtonSound)
      .Field("LevelCompleteSound", &SoundManager::LevelCompleteSound)
      .Field("LevelFailSound", &SoundManager::LevelFailSound)
      .Field("GlassBreakSound", &SoundManager::GlassBreakSound)
      .Field("SirenSound", &SoundManager::SirenSound)
      .Field("ExtinguisherSound", &SoundManager::ExtinguisherSound)
      .Field("WaterSound", &SoundManager::WaterSound)
      .Field("InstructionSound", &SoundManager::InstructionSound)
      .Field("CraneSound", &SoundManager::CraneSound)
      .Field("BellSound", &SoundManager::BellSound)
      .Field("CoinsSound", &SoundManager::CoinsSound)
      .Field("ExtinguishCompleteSond", &SoundManager::ExtinguishCompleteSond)
      .Field("TransformSound", &SoundManager::TransformSound)
      .Field("AxeSound", &SoundManager::AxeSound)
      .Field("CashCollectionSound", &SoundManager::CashCollectionSound)
      .Field("DoorBreakSound", &SoundManager::DoorBreakSound)
      .Field("CheersSound", &SoundManager::CheersSound)
      .Field("HornSound", &SoundManager::HornSound)
      .Field("HornSprites", &SoundManager::HornSprites)
      .Check([](const SoundManager& m) -> std::string {
        // One index serves both lists, and GiveSurpriseGift compares its counter with the sprite
        // count to choose between a horn and coins. With 4 horns and 3 sprites the fourth horn
        // could never be a surprise gift, and the message reads "needs one sprite per horn (4
        // horns, 3 sprites)". Two empty lists pass.
        if (m.HornSprites.size() != m.HornSound.size())
          return "needs one sprite per horn (" + std::to_string(m.HornSound.size()) + " horns, " +
                 std::to_string(m.HornSprites.size()) + " sprites)";
        return "";
      })
      .Field("HornButtonImage", &SoundManager::HornButtonImage)
      .Field("HornScreen", &SoundManager::HornScreen)
      .Field("TweenSounds", &SoundManager::TweenSounds)
      .Field("CurrentHornIndex", &SoundManager::CurrentHornIndex)
      .Check([](const SoundManager& m) -> std::string {
        if (m.HornSound.empty()) return "";  // a scene without horns never plays one
        // With 3 horns the indices 0 to 2 pass, while 3 gives "index 3 names no horn (3 horns)".
        // This covers only the value set in the data; rewards change the index later, so
        // PlayHornSound tests the range again.
        if (m.CurrentHornIndex < 0 || static_cast<size_t>(m.CurrentHornIndex) >= m.HornSound.size())
          return "index " + std::to_string(m.CurrentHornIndex) + " names no horn (" +
                 std::to_string(m.HornSound.size()) + " horns)";
        return "";
      })
      .Op("Btn_MuteMusic", &SoundManager::Btn_MuteMusic)
      .Op("Btn_UnMuteMusic", &SoundManager::Btn_UnMuteMusic)
      .Op("Btn_MuteSound", &SoundManager::Btn_MuteSound)
      .Op("Btn_UnMuteSound", &SoundManager::Btn_UnMuteSound)
      .Op("PlayButtonSound", &SoundManager::PlayButtonSound)
      .Op("PlayAxeSound", &SoundManager::PlayAxeSound)
      .Op("PlayBellSound", &SoundManager::PlayBellSound)
      .Op("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound)
      .Op("PlayLevelFailSound", &SoundManager::PlayLevelFailSound)
      .Op("PlayGlassBreakSound", &SoundManager::PlayGlassBreakSound)
      .Op("PlayExtinguisherSound", &SoundManager::PlayExtinguisherSound)
      .Op("PlaySirenBreakSound", &SoundManager::PlaySirenBreakSound)
      .Op("PlayWaterSound", &SoundManager::PlayWaterSound)
      .Op("PlayInstructionSound", &SoundManager::PlayInstructionSound)
      .Op("PlayCraneSound", &SoundManager::PlayCraneSound)
      .Op("PlayTranformSound", &SoundManager::PlayTranformSound)
      .Op("PlayHornSound", &SoundManager::PlayHornSound)
      .Op("PlayExtinguishCompleteSound", &SoundManager::PlayExtinguishCompleteSound)
      .Op("PlayCashCollectionSound", &SoundManager::PlayCashCollectionSound)
      .Op("PlayDoorBreakSound", &SoundManager::PlayDoorBreakSound)
      .Op("PlayTweenSound", &SoundManager::PlayTweenSound)
      .Op("PauseGameplaySounds", &SoundManager::PauseGameplaySounds)
      .Op("ResumeGameplaySounds", &SoundManager::ResumeGameplaySounds)
      .Op("DisableSound", &SoundManager::DisableSound)
      .Op("EnableSounds", &SoundManager::EnableSounds)
      .Op("UnlockHorn", &SoundManager::UnlockHorn)
      .Op("UnlockSurpriseGift", &SoundManager::UnlockSurpriseGift);
}

}  // namespace game
