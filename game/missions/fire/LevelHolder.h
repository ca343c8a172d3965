#pragma once
// LevelHolder: what the fire mission controller asks of its level holder (LevelManager, one child
// object per level). Tests stand in for the holder through this interface.
namespace game {

class LevelHolder {
 public:
  virtual ~LevelHolder() = default;

  // In test mode makes the test level the current one.
  virtual void LevelsHandler() = 0;
  // Activates the active level's object.
  virtual void EnableSpecificLevel() = 0;
  // Deactivates the active level's object.
  virtual void DisableSpecificLevel() = 0;
  // Starts (true) or stops (false) the active level's timer.
  virtual void SetTimer(bool state) = 0;
  // True for the surprise-level holder.
  virtual bool IsSurpriseLevel() const = 0;
  // Zero-based index of the surprise level being played.
  virtual int SurpriseIndex() const = 0;
  // True while the holder plays its editor-only test level.
  virtual bool IsTestLevel() const = 0;
};

}  // namespace game
