/*
 * Builds a two-page settings panel once, hidden, when the component is created; its buttons call
 * back into the methods here. Option steps go through PlayerOptions to fr::Settings, key and
 * gamepad changes through fr::InputBindings, and Refresh then rereads both and rewrites the texts,
 * so the widgets are no source of values. Rebinding spans frames: BeginCapture notes the action,
 * slot and frame, OnUpdate waits for an input, and FinishCapture binds and saves it.
 * captureAction_ is the shared switch for this, with -1 meaning that no capture is under way.
 */
#include "game/frontend/settings/SettingsScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/settings/PlayerOptions.h"

namespace game {

fr::Ref<SettingsScreen> SettingsScreen::Instance;

namespace {

using fr::InputAction;
constexpr int kActions = static_cast<int>(InputAction::Count);
const glm::vec4 kPanel{0.07f, 0.09f, 0.14f, 1.0f};
const glm::vec4 kButton{0.15f, 0.35f, 0.8f, 0.95f};
const glm::vec4 kSlot{0.18f, 0.22f, 0.3f, 0.95f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kOrange{1.0f, 0.62f, 0.2f, 1.0f};

// A rect centred on its parent's centre at `at`, `size` canvas units.
fr::GameObject* Box(fr::World& world, fr::GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
  fr::GameObject* o = world.CreateObject(name, parent);
  auto* r = o->AddComponent<fr::RectTransform>();
  r->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  r->SetPivot(glm::vec2(0.5f));
  r->SetAnchoredPosition(at);
  r->SetSizeDelta(size);
  return o;
}

fr::Text* Label(fr::World& world, fr::GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                const std::string& text, int fontSize, fr::Text::Alignment align, glm::vec4 color = kWhite) {
  fr::GameObject* o = Box(world, parent, name, at, size);
  auto* t = o->AddComponent<fr::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(align);
  t->SetColor(color);
  t->SetRaycastTarget(false);
  return t;
}

// A button with a centred caption; returns the caption so its text can change.
fr::Text* MakeButton(fr::World& world, fr::GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                     const std::string& caption, glm::vec4 color, std::function<void()> onClick, int fontSize = 22) {
  fr::GameObject* o = Box(world, parent, name, at, size);
  auto* image = o->AddComponent<fr::Image>();
  image->SetColor(color);
  image->SetSprite("button");
  o->AddComponent<fr::Button>()->onClick.AddListener(std::move(onClick));
  fr::GameObject* text = world.CreateObject("Label", o);
  auto* r = text->AddComponent<fr::RectTransform>();
  // Anchors on opposite corners with a zero size delta stretch the caption over the whole button,
  // which is why the caption must not be a raycast target: it lies over the button's own image.
  r->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  r->SetSizeDelta(glm::vec2(0.0f));
  auto* t = text->AddComponent<fr::Text>();
  t->SetText(caption);
  t->SetFontSize(fontSize);
  t->SetAlignment(fr::Text::Alignment::MiddleCenter);
  t->SetRaycastTarget(false);
  return t;
}

std::string ActionList(const std::vector<InputAction>& actions) {
  std::string out;
  for (InputAction a : actions) out += (out.empty() ? "" : ", ") + std::string(fr::InputBindings::Info(a).label);
  return out;
}

}  // namespace

void SettingsScreen::OnCreate() {
  Instance = this;
  Build();
  WantUpdate();
}

void SettingsScreen::OnDestroy() {
  // Instance is cleared only while it still points here; if a second screen has been created
  // since, Instance belongs to that one and must stay.
  if (Instance.Get() == this) Instance.Reset();
}

// Positions are canvas units from the centre of the parent, y upwards, so the 920 x 670 box spans
// -335 to 335 in height. The handlers capture their indices by value, as the loop variables are
// gone by the time of a click.
void SettingsScreen::Build() {
  fr::World& w = world();
  fr::GameObject* root = world().CreateObject("SettingsPanel", &gameObject());
  auto* rt = root->AddComponent<fr::RectTransform>();
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  rt->SetSizeDelta(glm::vec2(0.0f));
  root->AddComponent<fr::Image>()->SetColor(glm::vec4(0, 0, 0, 0.6f));
  panel_ = root;
  fr::GameObject* box = Box(w, root, "Box", glm::vec2(0.0f), glm::vec2(920.0f, 670.0f));
  box->AddComponent<fr::Image>()->SetColor(kPanel);  // opaque: the screen below must not show through the rows
  Label(w, box, "Title", {0, 300}, {600, 50}, "SETTINGS", 38, fr::Text::Alignment::MiddleCenter, {1, 0.85f, 0.3f, 1});
  MakeButton(w, box, "OptionsTab", {-115, 250}, {210, 42}, "OPTIONS", kButton, [this] { ShowOptions(); });
  MakeButton(w, box, "ControlsTab", {115, 250}, {210, 42}, "CONTROLS", kButton, [this] { ShowControls(); });
  fr::Text* back = MakeButton(w, box, "BackButton", {0, -300}, {220, 48}, "BACK", kButton, [this] { Close(); });

  // OPTIONS: one row per option, "<" value ">".
  optionsPage_ = Box(w, box, "OptionsPage", {0, 0}, {920, 670});
  const auto& options = PlayerOptions::All();
  optionRows_.resize(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    // Rows are 31 apart and 30 high. The 15 options end at 200 - 31 * 14 - 15 = -249, above the
    // top of BACK at -276; a sixteenth would reach down to -280 and into it.
    const float y = 200.0f - 31.0f * static_cast<float>(i);
    const int index = static_cast<int>(i);
    fr::GameObject* row = Box(w, optionsPage_.Get(), std::string("Option_") + options[i].key, {0, y}, {880, 30});
    Label(w, row, "Name", {-230, 0}, {400, 30}, options[i].label, 20, fr::Text::Alignment::MiddleLeft);
    MakeButton(w, row, "Less", {110, 0}, {40, 28}, "<", kSlot, [this, index] { StepOption(index, -1); }, 20);
    optionRows_[i].value = Label(w, row, "Value", {230, 0}, {190, 30}, "", 20, fr::Text::Alignment::MiddleCenter, kOrange);
    MakeButton(w, row, "More", {350, 0}, {40, 28}, ">", kSlot, [this, index] { StepOption(index, 1); }, 20);
  }

  // CONTROLS: action, two keys, the gamepad input.
  controlsPage_ = Box(w, box, "ControlsPage", {0, 0}, {920, 670});
  Label(w, controlsPage_.Get(), "KeyHeader", {50, 205}, {340, 30}, "KEYS", 20, fr::Text::Alignment::MiddleCenter,
        {0.6f, 0.8f, 1, 1});
  Label(w, controlsPage_.Get(), "PadHeader", {330, 205}, {200, 30}, "GAMEPAD", 20, fr::Text::Alignment::MiddleCenter,
        {0.6f, 0.8f, 1, 1});
  bindingRows_.resize(kActions);
  for (int a = 0; a < kActions; ++a) {
    // Rows are 42 apart and 40 high. A ninth row ends at 160 - 42 * 8 - 20 = -196, just above the
    // conflict line, whose top is at -200; a tenth would run over it.
    const float y = 160.0f - 42.0f * static_cast<float>(a);
    const auto& info = fr::InputBindings::Info(static_cast<InputAction>(a));
    fr::GameObject* row = Box(w, controlsPage_.Get(), std::string("Action_") + info.id, {0, y}, {880, 40});
    bindingRows_[a].label = Label(w, row, "Name", {-290, 0}, {300, 40}, info.label, 20, fr::Text::Alignment::MiddleLeft);
    const float xs[3] = {-40, 140, 330};
    const float widths[3] = {170, 170, 200};
    // Slots 0 and 1 are the two keys and slot 2 is the gamepad input, a numbering that
    // BeginCapture, FinishCapture, OnUpdate and BindingText rely on.
    for (int slot = 0; slot < 3; ++slot)
      bindingRows_[a].slots[slot] = MakeButton(w, row, slot == 2 ? "Pad" : "Key" + std::to_string(slot + 1), {xs[slot], 0},
                                               {widths[slot], 38}, "", kSlot, [this, a, slot] { BeginCapture(a, slot); }, 18);
  }
  conflict_ = Label(w, controlsPage_.Get(), "Conflicts", {0, -215}, {860, 30}, "", 18,
                    fr::Text::Alignment::MiddleCenter, kOrange);
  MakeButton(w, controlsPage_.Get(), "ResetButton", {0, -251}, {320, 44}, "RESET TO DEFAULTS", kButton,
             [this] { ResetControls(); });

  auto* nav = root->AddComponent<fr::FocusNavigation>();
  // MakeButton returns the caption, so its parent is the button object that the focus navigation
  // needs.
  nav->backButton = &back->transform().parent()->gameObject();
  nav->firstSelected = &back->transform().parent()->gameObject();
  root->SetActive(false);
}

void SettingsScreen::Open() {
  if (!panel_) return;
  panel_->SetActive(true);
  // Going through ShowOptions also refreshes the texts, so values changed while the screen was
  // closed are picked up.
  ShowOptions();
}

void SettingsScreen::Close() {
  captureAction_ = -1;
  if (panel_) panel_->SetActive(false);
}

bool SettingsScreen::isOpen() const { return panel_ && panel_->activeSelf(); }

void SettingsScreen::ShowOptions() {
  captureAction_ = -1;
  if (optionsPage_) optionsPage_->SetActive(true);
  if (controlsPage_) controlsPage_->SetActive(false);
  Refresh();
}

void SettingsScreen::ShowControls() {
  if (optionsPage_) optionsPage_->SetActive(false);
  if (controlsPage_) controlsPage_->SetActive(true);
  Refresh();
}

void SettingsScreen::StepOption(int index, int direction) {
  const auto& options = PlayerOptions::All();
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  fr::Settings& settings = fr::Settings::Of(world());
  const PlayerOption& o = options[index];
  // Persist comes before Refresh because Refresh reads the settings again. With the music volume
  // at 0.8 and direction -1, Step gives 0.7 and the row then shows "70 %".
  settings.Persist(o.key, PlayerOptions::Step(o, PlayerOptions::Value(settings, o), direction));
  Refresh();
}

// A call during a capture simply moves it to the new slot, and Refresh gives the former slot its
// own text back.
void SettingsScreen::BeginCapture(int action, int slot) {
  if (action < 0 || action >= kActions || slot < 0 || slot > 2) return;
  captureAction_ = action;
  captureSlot_ = slot;
  // Remembered so that OnUpdate skips this frame; otherwise an Enter press that activated the
  // slot's button could be bound at once.
  captureFrame_ = world().time().frameCount;
  // Arrows and Enter are keys to bind now, not focus moves.
  if (auto* nav = panel_ ? panel_->GetComponent<fr::FocusNavigation>() : nullptr) nav->SetEnabled(false);
  Refresh();
}

void SettingsScreen::ResetControls() {
  fr::InputBindings& bindings = fr::InputBindings::Of(world());
  bindings.ResetDefaults();
  bindings.Save(fr::Settings::Of(world()));
  // The last conflict message spoke of bindings that the reset has replaced.
  conflictText_.clear();
  Refresh();
}

// Backspace and Delete empty the slot and so cannot be bound themselves. In the gamepad slot,
// another keyboard key changes no binding but still ends the capture.
void SettingsScreen::FinishCapture(const std::string& input, bool pad) {
  fr::InputBindings& bindings = fr::InputBindings::Of(world());
  const auto action = static_cast<InputAction>(captureAction_);
  const bool clear = input == "Backspace" || input == "Delete";
  std::vector<InputAction> conflicts;
  if (captureSlot_ == 2) {
    if (pad || clear) conflicts = bindings.BindPad(action, clear ? "" : input);
  } else if (!pad) {
    conflicts = bindings.BindKey(action, captureSlot_, clear ? "" : input);
  }
  bindings.Save(fr::Settings::Of(world()));
  conflictText_ = conflicts.empty() ? "" : std::string(fr::InputBindings::Info(action).label) + " shares its input with " +
                                               ActionList(conflicts);
  captureAction_ = -1;
  if (auto* nav = panel_ ? panel_->GetComponent<fr::FocusNavigation>() : nullptr) nav->SetEnabled(true);
  Refresh();
}

void SettingsScreen::OnUpdate() {
  if (captureAction_ < 0 || world().time().frameCount == captureFrame_) return;
  const fr::InputState& input = fr::InputState::Of(world());
  // Keys are looked at for the gamepad slot too, so that Escape, Backspace and Delete work there.
  for (const std::string& key : input.KeysDownThisFrame()) {
    if (key.rfind("Mouse ", 0) == 0) continue;  // the mouse works the screen
    if (key == "Escape") {
      captureAction_ = -1;
      if (auto* nav = panel_->GetComponent<fr::FocusNavigation>()) nav->SetEnabled(true);
      Refresh();
      return;
    }
    FinishCapture(key, false);
    // One input ends the capture: FinishCapture has set captureAction_ to -1, and a second call
    // would cast that to an InputAction.
    return;
  }
  if (captureSlot_ != 2) return;
  for (const std::string& button : input.ButtonsDownThisFrame()) {
    FinishCapture(button, true);
    return;
  }
  // The triggers are read as axes and count as pressed above 0.6, so a finger resting at 0.3 binds
  // nothing.
  for (const char* trigger : {"lefttrigger", "righttrigger"})
    if (input.Axis(trigger) > 0.6f) {
      FinishCapture(trigger, true);
      return;
    }
}

std::string SettingsScreen::OptionValueText(int index) const {
  const auto& options = PlayerOptions::All();
  if (index < 0 || index >= static_cast<int>(options.size())) return "";
  const fr::Settings& settings = fr::Settings::Of(const_cast<fr::World&>(world()));
  return PlayerOptions::Display(options[index], PlayerOptions::Value(settings, options[index]));
}

std::string SettingsScreen::BindingText(int action, int slot) const {
  if (action < 0 || action >= kActions || slot < 0 || slot > 2) return "";
  // The slot being captured shows its prompt in place of the binding it still holds.
  if (action == captureAction_ && slot == captureSlot_) return slot == 2 ? kPressButton : kPressKey;
  const fr::InputBindings& b = fr::InputBindings::Of(const_cast<fr::World&>(world()));
  const auto a = static_cast<InputAction>(action);
  const std::string text = slot == 2 ? b.DescribePad(a) : b.Key(a, slot);
  return text.empty() ? "-" : text;
}

void SettingsScreen::Refresh() {
  for (size_t i = 0; i < optionRows_.size(); ++i)
    if (fr::Text* t = optionRows_[i].value.Get()) t->SetText(OptionValueText(static_cast<int>(i)));
  const fr::InputBindings& b = fr::InputBindings::Of(world());
  for (int a = 0; a < static_cast<int>(bindingRows_.size()); ++a) {
    // Asked again for every action, because one rebinding can start or end a conflict in another
    // row.
    const bool conflicted = !b.Conflicts(static_cast<InputAction>(a)).empty();
    if (fr::Text* label = bindingRows_[a].label.Get()) label->SetColor(conflicted ? kOrange : kWhite);
    for (int slot = 0; slot < 3; ++slot)
      if (fr::Text* t = bindingRows_[a].slots[slot].Get()) t->SetText(BindingText(a, slot));
  }
  // The line has two uses: help during a capture, and otherwise the last conflict message, which
  // stays until another capture is finished or the controls are reset.
  if (fr::Text* c = conflict_.Get())
    c->SetText(capturing() ? "Escape cancels, Backspace clears the slot." : conflictText_);
}

}  // namespace game
