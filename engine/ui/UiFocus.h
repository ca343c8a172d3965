#pragma once
// UiFocus: keyboard and gamepad navigation of the on-screen buttons below the active
// FocusNavigation roots. At the input step of each frame: the arrow keys or the d-pad move the
// focus to the nearest reachable button in that direction; Return / Keypad Enter or the
// gamepad's A press the focused button; Escape or B / Back press the back button of the topmost
// root that has a reachable one. A button is reachable when it is active, interactable and the
// hit test at its centre finds it (a panel on top hides what lies below). With no root active
// nothing is focused and the keys reach the game as usual.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class Button;
class FocusNavigation;
class GameObject;
class World;

class UiFocus final : public WorldSystem {
 public:
  explicit UiFocus(World& world) : world_(world) {}
  // The world's focus system, added on first use.
  static UiFocus& Of(World& world);
  // The world's focus system when one was made, else nullptr.
  static UiFocus* Find(World& world);

  // The focused button's object, or nullptr.
  GameObject* focused() const { return focused_.Get(); }
  // Focuses `button` when it is reachable; false otherwise.
  bool Focus(GameObject& button);

  void OnInput(World& world) override;

  // --- used by FocusNavigation ---
  void Register(FocusNavigation& root);
  void Unregister(FocusNavigation& root);

 private:
  std::vector<Button*> Reachable() const;
  bool IsReachable(GameObject& object) const;
  void Move(const std::vector<Button*>& candidates, float dx, float dy);

  World& world_;
  std::vector<Ref<FocusNavigation>> roots_;
  Ref<GameObject> focused_;
};

}  // namespace fr
