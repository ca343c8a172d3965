// UI components from scene files.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/enginetypes/EngineTypesTest.h"

using enginetypes::Case;
using fr::GameObject;

namespace {

// These entries are passed to RunCases next to each case's own component. The text has no
// enclosing brackets and no trailing comma, so it is a fragment of a list and not a document of
// its own. Case JSON refers to an object by id ("#img"), while the checks look it up by name
// ("Img"), so both spellings have to be kept in step.
const char* kUiOthers = R"(
  {"id": "img", "name": "Img", "components": [{"type": "Image"}]},
  {"id": "check", "name": "Check", "components": [{"type": "Image"}]},
  {"id": "group", "name": "Group", "components": [{"type": "ToggleGroup"}]},
  {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"}]},
  {"id": "handle", "name": "Handle", "components": [{"type": "RectTransform"}]},
  {"id": "content", "name": "Content", "components": [{"type": "RectTransform"}]},
  {"id": "view", "name": "View", "components": [{"type": "RectTransform"}]})";

// Searches the world that the tested object lives in. The name must belong to an existing object,
// because the result of Find is dereferenced directly.
fr::Image* ImageOf(GameObject& it, const char* name) {
  return it.world().Find(name)->GetComponent<fr::Image>();
}

class UiTypesTest : public enginetypes::EngineTypesTest {};

// DragSurface and RectMask appear here although the field test below has no case for them, so this
// list is what covers their loading.
TEST_F(UiTypesTest, EveryUiTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"RectTransform", "Canvas", "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider",
                   "ScrollRect", "Joystick", "EventTrigger", "DragSurface", "RectMask"});
}

// Each case pairs the JSON of one component with a check that receives the object carrying it.
// References such as "#img" are resolved by the time a check runs, so the check can act on the
// other objects as well.
TEST_F(UiTypesTest, FieldsFromSceneFilesReachTheComponents) {
  RunCases(
      {
          {R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
               "anchoredPosition": [10, -20], "sizeDelta": [-40, 30]})",
           [](GameObject& it) {
             auto* rt = it.GetComponent<fr::RectTransform>();
             EXPECT_EQ(rt->anchorMax(), glm::vec2(1.0f, 0.5f));
             EXPECT_EQ(rt->pivot(), glm::vec2(0.0f, 1.0f));
             // The corner is the anchored position minus size times pivot: x = 10 - (-40 * 0) = 10
             // and y = -20 - (30 * 1) = -50. It proves that position, size and pivot were all
             // loaded, since each one enters the result.
             EXPECT_EQ(rt->offsetMin(), glm::vec2(10.0f, -50.0f));  // pivot (0, 1): the lower left is 30 below
           }},
          {R"({"type": "Canvas", "scaleMode": "ConstantPixelSize", "referenceResolution": [1920, 1080],
               "matchWidthOrHeight": 0.5, "constantScaleFactor": 2, "sortOrder": 3})",
           [](GameObject& it) {
             auto* c = it.GetComponent<fr::Canvas>();
             EXPECT_EQ(c->scaleMode(), fr::Canvas::ScaleMode::ConstantPixelSize);
             // In ConstantPixelSize mode the loaded factor 2 comes back unchanged, although
             // 640x480 is far from the 1920x1080 reference and a match value is set too.
             EXPECT_EQ(c->ScaleFactorFor({640, 480}), 2.0f);
             EXPECT_EQ(c->sortOrder(), 3);
           }},
          {R"({"type": "Image", "color": [1, 0, 0, 0.5], "raycastTarget": false, "sprite": "btn_play",
               "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25})",
           [](GameObject& it) {
             auto* img = it.GetComponent<fr::Image>();
             // No override is set on this image, so the active sprite is the one from the file.
             EXPECT_EQ(img->activeSprite(), "btn_play");
             EXPECT_EQ(img->type(), fr::Image::Type::Filled);
             EXPECT_EQ(img->fillMethod(), fr::Image::FillMethod::Radial360);
             EXPECT_EQ(img->fillAmount(), 0.25f);
             EXPECT_FALSE(img->raycastTarget());
           }},
          {R"({"type": "Text", "text": "Hello", "fontSize": 24, "alignment": "MiddleCenter", "color": [0, 0, 0, 1]})",
           [](GameObject& it) {
             auto* t = it.GetComponent<fr::Text>();
             EXPECT_EQ(t->text(), "Hello");
             EXPECT_EQ(t->fontSize(), 24);
             EXPECT_EQ(t->alignment(), fr::Text::Alignment::MiddleCenter);
             EXPECT_EQ(t->color(), glm::vec4(0, 0, 0, 1));
           }},
          {R"({"type": "Button", "interactable": false, "targetImage": "#img", "pressedSprite": "p",
               "disabledSprite": "d", "onClick": [{"target": "#img", "call": "SetSprite", "arg": "clicked"}]})",
           [](GameObject& it) {
             auto* b = it.GetComponent<fr::Button>();
             EXPECT_FALSE(b->interactable());
             EXPECT_EQ(b->targetImage.Get(), ImageOf(it, "Img"));
             // The button is not interactable, so "d" is chosen over "p". It lands in the override
             // slot, which leaves the plain sprite untouched for the onClick check below.
             EXPECT_EQ(ImageOf(it, "Img")->overrideSprite(), "d");  // the sprite swap uses the loaded values
             // ASSERT leaves the check at once if the call was not loaded, so Invoke does not run
             // on an unexpected list.
             ASSERT_EQ(b->onClick.persistentCalls().size(), 1u);
             // Invoking the event directly goes past the button's own input handling, so the saved
             // call runs even though interactable is false.
             b->onClick.Invoke();
             EXPECT_EQ(ImageOf(it, "Img")->sprite(), "clicked");
           }},
          {R"({"type": "Toggle", "isOn": true, "graphic": "#check", "group": "#group",
               "onValueChanged": [{"target": "#img", "call": "SetSprite", "arg": "changed"}]})",
           [](GameObject& it) {
             auto* t = it.GetComponent<fr::Toggle>();
             auto* group = it.world().Find("Group")->GetComponent<fr::ToggleGroup>();
             EXPECT_TRUE(t->isOn());
             EXPECT_EQ(t->group(), group);
             // Membership has to work from both ends: the toggle knows its group, and the group
             // lists exactly this one toggle as on.
             EXPECT_EQ(group->ActiveToggles(), std::vector<fr::Toggle*>{t});
             EXPECT_TRUE(ImageOf(it, "Check")->enabled());
             // The saved call would have set "changed", so an empty sprite shows that isOn was
             // applied without firing the event.
             EXPECT_EQ(ImageOf(it, "Img")->sprite(), "");  // loading notifies nobody
             t->SetIsOn(false);  // the group does not allow switching the last one off
             EXPECT_TRUE(t->isOn());
           }},
          {R"({"type": "ToggleGroup", "allowSwitchOff": true})",
           [](GameObject& it) { EXPECT_TRUE(it.GetComponent<fr::ToggleGroup>()->allowSwitchOff()); }},
          {R"({"type": "Slider", "value": 0.25, "direction": "BottomToTop", "fillRect": "#fill",
               "handleRect": "#handle", "onValueChanged": [{"target": "#img", "call": "SetFillAmount"}]})",
           [](GameObject& it) {
             auto* s = it.GetComponent<fr::Slider>();
             EXPECT_EQ(s->value(), 0.25f);
             EXPECT_EQ(s->direction(), fr::Slider::Direction::BottomToTop);
             // A notification during loading would have left 0.25 here in place of the untouched
             // 1.
             EXPECT_EQ(ImageOf(it, "Img")->fillAmount(), 1.0f);  // loading notifies nobody
             // The saved call has no "arg", so the event passes on its own value, and
             // SetFillAmount receives 0.75.
             s->SetValue(0.75f);
             EXPECT_EQ(ImageOf(it, "Img")->fillAmount(), 0.75f);
             // The fill follows the value along the loaded direction.
             EXPECT_EQ(it.world().Find("Fill")->GetComponent<fr::RectTransform>()->anchorMax().y, 0.75f);
           }},
          {R"({"type": "Slider", "minValue": 1, "maxValue": 11, "wholeNumbers": true, "value": 6})",
           [](GameObject& it) {
             auto* s = it.GetComponent<fr::Slider>();
             // The value is measured within its range: (6 - 1) / (11 - 1) = 0.5.
             EXPECT_EQ(s->normalizedValue(), 0.5f);
             // With wholeNumbers on, 1.4 is rounded to 1, which is also the lower end of the
             // range.
             s->SetValue(1.4f);
             EXPECT_EQ(s->value(), 1.0f);
           }},
          {R"({"type": "ScrollRect", "content": "#content", "viewport": "#view", "horizontal": false,
               "onValueChanged": [{"target": "#img", "call": "SetSprite", "arg": "moved"}]})",
           [](GameObject& it) {
             auto* s = it.GetComponent<fr::ScrollRect>();
             EXPECT_FALSE(s->horizontal());
             // "vertical" is absent from the JSON, so it keeps its default and must not be
             // switched off along with "horizontal".
             EXPECT_TRUE(s->vertical());
             // The file names an object, but the field holds that object's RectTransform, so the
             // reference is resolved to the component.
             EXPECT_EQ(s->content.Get(), it.world().Find("Content")->GetComponent<fr::RectTransform>());
           }},
          {R"({"type": "Joystick", "background": "#view", "handle": "#handle", "deadZone": 0.2,
               "handleRange": 0.5, "axisOptions": "Horizontal"})",
           [](GameObject& it) {
             auto* j = it.GetComponent<fr::Joystick>();
             EXPECT_EQ(j->deadZone(), 0.2f);
             EXPECT_EQ(j->handleRange(), 0.5f);
             EXPECT_EQ(j->axisOptions(), fr::Joystick::AxisOptions::Horizontal);
           }},
          {R"({"type": "EventTrigger", "onPointerDown": [{"target": "#img", "call": "SetFillAmount", "arg": 0.5}],
               "onEndDrag": [{"target": "#img", "call": "SetSprite", "arg": "dropped"}]})",
           [](GameObject& it) {
             auto* e = it.GetComponent<fr::EventTrigger>();
             // The handlers are called directly with empty event data. One saved call carries a
             // number and the other a string, so both kinds of argument are covered.
             e->OnPointerDown({});
             e->OnEndDrag({});
             EXPECT_EQ(ImageOf(it, "Img")->fillAmount(), 0.5f);
             EXPECT_EQ(ImageOf(it, "Img")->sprite(), "dropped");
           }},
      },
      kUiOthers);
}

// Loading applies the same limits as the setters: a value out of range is moved to the nearest
// allowed one. Fill amount 3 becomes 1, dead zone -1 becomes 0 and font size 0 becomes 1.
TEST_F(UiTypesTest, SetterRulesApplyToLoadedValues) {
  fr::World world;
  // The capture has to exist before LoadText runs, or messages logged while loading would be
  // missed.
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [{"name": "A", "components": [
      {"type": "Image", "fillAmount": 3}, {"type": "Joystick", "deadZone": -1}, {"type": "Text", "fontSize": 0}]}]})",
                                       "rules.json");
  // Correcting a value is silent: an out-of-range number in a scene file is not reported as a
  // problem.
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  GameObject& a = *roots[0];
  EXPECT_EQ(a.GetComponent<fr::Image>()->fillAmount(), 1.0f);
  EXPECT_EQ(a.GetComponent<fr::Joystick>()->deadZone(), 0.0f);
  EXPECT_EQ(a.GetComponent<fr::Text>()->fontSize(), 1);
}

}  // namespace
