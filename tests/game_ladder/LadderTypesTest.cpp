// The ladder field tables as scene files use them: enums by name, the SliderInfo record with its
// slider reference, the joystick's own stick fields, the truck's ladder parts, and bad axis data
// reported with the object and the field.
#include <gtest/gtest.h>

#include "LadderTestSupport.h"
#include "engine/data/SceneFile.h"
#include "game/world/LadderHandling.h"
#include "game/world/LadderMovement.h"

namespace game::laddertest {
namespace {

using LadderTypesTest = LadderTest;

// Loads one scene from text, follows its "#id" references to live objects and components, then
// steps a single frame to show that the loaded parts also work together.
TEST_F(LadderTypesTest, ASceneFileWiresTheLadder) {
  // Has to exist before the load, because the report about the bad axis is logged while the text
  // is read and is searched for further down.
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world(), R"({"objects": [
    {"id": "ui", "name": "LadderUI", "components": [{"type": "RectTransform"}], "children": [
      {"id": "slider", "name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": -1}]},
      {"id": "stick", "name": "Stick", "components": [
        {"type": "RectTransform"},
        {"type": "LadderJoystick", "ChangeRatio": 2.5, "deadZone": 0.1, "axisOptions": "Vertical"}]}]},
    {"id": "truck", "name": "Truck", "components": [
      {"type": "TruckAdOns", "LadderSup": "#sup", "Ladder1": "#boom", "Ladder2": "#ext",
       "LadderSupAngle": [0, 35, 0], "Ladder1Angle": [-20, 0, 0]}], "children": [
      {"id": "sup", "name": "LadderSup", "components": [
        {"type": "LadderHandling", "behaviour": "Rotation", "change_axis": "y", "axis": [0, 10, 0],
         "slider_info": {"slider": "#slider", "change_ratio": 0.5, "slider_min_value": -90, "slider_max_value": 90}}]},
      {"id": "boom", "name": "Ladder1", "components": [
        {"type": "LadderHandling", "behaviour": "Rotation", "change_axis": "x", "axis": [1, 2]}]},
      {"id": "ext", "name": "Ladder2", "components": [
        {"type": "LadderMovement", "thirdLadder": "#third", "second_ladder_axis": [0, 0, 1],
         "slider_info": {"slider": "#slider", "change_ratio": 0.1, "slider_max_value": 3},
         "slider_info2": {"slider": "#slider", "change_ratio": 0.2, "slider_max_value": 2}}], "children": [
        {"id": "third", "name": "Ladder3"}]}]}]})",
                                       "ladder.json");
  // Counts top-level objects only: the UI and the truck. The children hang below them, and the
  // boom's bad axis must not stop the rest of the scene from loading.
  ASSERT_EQ(roots.size(), 2u);
  fr::GameObject* truck = world().Find("/Truck");
  ASSERT_NE(truck, nullptr);
  auto* addOns = truck->GetComponent<TruckAdOns>();
  ASSERT_NE(addOns, nullptr);
  // The reference "#sup" stands in the truck's components, ahead of the child that declares that
  // id, so this also covers a reference to an object defined later in the text.
  LadderHandling* sup = addOns->LadderSup.Get();
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->behaviour, LadderHandling::ChangeBehaviour::Rotation);
  EXPECT_EQ(sup->change_axis, LadderHandling::ChangeAxis::y);
  // The id names an object, but the field holds a Slider, so the reference must end at the
  // component on that object. The slider lies under the other root, which shows that ids reach
  // across roots.
  EXPECT_EQ(sup->slider_info.slider.Get(), world().Find("/LadderUI/Slider")->GetComponent<fr::Slider>());
  EXPECT_FLOAT_EQ(sup->slider_info.change_ratio, 0.5f);
  EXPECT_FLOAT_EQ(sup->slider_info.slider_max_value, 90.0f);
  EXPECT_TRUE(Near(addOns->LadderSupAngle, {0.0f, 35.0f, 0.0f}));
  ASSERT_NE(addOns->Ladder2.Get(), nullptr);
  // Here the field holds an object and not a component, so it is compared with what Find returns
  // directly.
  EXPECT_EQ(addOns->Ladder2->thirdLadder.Get(), world().Find("/Truck/Ladder2/Ladder3"));
  EXPECT_FLOAT_EQ(addOns->Ladder2->slider_info2.change_ratio, 0.2f);

  auto* stick = world().Find("/LadderUI/Stick")->GetComponent<LadderJoystick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_FLOAT_EQ(stick->ChangeRatio, 2.5f);
  EXPECT_FLOAT_EQ(stick->deadZone(), 0.1f);
  EXPECT_EQ(stick->axisOptions(), fr::Joystick::AxisOptions::Vertical);

  // The boom's two-value axis is reported with the file, the object and the field.
  bool reported = false;
  // All four pieces must stand in the same line; a file name in one error and a field name in
  // another would not help someone to find the bad value.
  for (const std::string& line : cap.Texts(fr::LogLevel::Error))
    if (line.find("ladder.json") != std::string::npos && line.find("Ladder1") != std::string::npos &&
        line.find("LadderHandling.axis") != std::string::npos &&
        line.find("needs exactly 3 values, has 2") != std::string::npos)
      reported = true;
  EXPECT_TRUE(reported) << "errors: " << ::testing::PrintToString(cap.Texts(fr::LogLevel::Error));

  // The rest of the ladder works: the first frame points the joystick at the turntable.
  Steps(1);
  EXPECT_EQ(LadderJoystick::VerticalLadder.Get(), world().Find("/Truck/LadderSup"));
  // The boom is still handed to the joystick although its axis was refused: the bad field is
  // dropped, not the component.
  EXPECT_EQ(LadderJoystick::HorizontalLadder.Get(), world().Find("/Truck/Ladder1"));
}

}  // namespace
}  // namespace game::laddertest
