#pragma once
// SettingsScreen: the game's own settings screen, on a canvas that survives scene loads, opened
// from the main menu and the pause panel (OpenSettingsScreen). Two pages: OPTIONS (display,
// sound, mouse, UI scale, accessibility — every change applies at once and is saved in
// settings.json) and CONTROLS (every rebindable action: press the new key or gamepad button,
// conflicts shown, reset to defaults). It builds its own panel under its object, which must sit
// below a Canvas.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {
class Button;
class GameObject;
class Text;
}  // namespace fr

namespace game {

class SettingsScreen final : public fr::Component {
 public:
  static fr::Ref<SettingsScreen> Instance;
  static constexpr const char* kPressKey = "PRESS A KEY";
  static constexpr const char* kPressButton = "PRESS A BUTTON";

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  // Shows the screen on its OPTIONS page.
  void Open();
  void Close();
  bool isOpen() const;
  void ShowOptions();
  void ShowControls();
  // One step of an option (+1 on, -1 back), applied and saved.
  void StepOption(int index, int direction);
  // Waits for the next key (slot 0, 1) or gamepad input (slot 2) for an action.
  void BeginCapture(int action, int slot);
  bool capturing() const { return captureAction_ >= 0; }
  void ResetControls();

  // What the page shows, for tests and the overlap check.
  std::string OptionValueText(int index) const;
  std::string BindingText(int action, int slot) const;
  const std::string& conflictText() const { return conflictText_; }

 private:
  struct OptionRow {
    fr::Ref<fr::Text> value;
  };
  struct BindingRow {
    fr::Ref<fr::Text> label;
    fr::Ref<fr::Text> slots[3];
  };

  void Build();
  void Refresh();
  void FinishCapture(const std::string& input, bool pad);

  fr::Ref<fr::GameObject> panel_, optionsPage_, controlsPage_;
  fr::Ref<fr::Text> conflict_;
  std::vector<OptionRow> optionRows_;
  std::vector<BindingRow> bindingRows_;
  std::string conflictText_;
  int captureAction_ = -1, captureSlot_ = 0;
  int64_t captureFrame_ = -1;
};

}  // namespace game
