// The truck's attachments: the joystick pointed at the turntable and boom, the static angles
// zeroed by ResetControls and AdjustControllerOnFire, the fire angles after 0.25 s, the siren
// lights, and the field table other components reach it through.
#include <gtest/gtest.h>

#include "LadderTestSupport.h"
#include "engine/anim/Animator.h"
#include "game/world/LadderHandling.h"

namespace game::laddertest {
namespace {

// Fixture with a truck, a turntable turning about y and a boom turning about x. Their axis values,
// (0, 10, 0) and (-5, 0, 0), are the rest pose the tests expect back, while the two angles on the
// truck are the fire pose.
class TruckAdOnsTest : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    truck = Object("Truck");
    addOns = truck->AddComponent<TruckAdOns>();
    sup = Object("LadderSup", truck)->AddComponent<LadderHandling>();
    sup->behaviour = LadderHandling::ChangeBehaviour::Rotation;
    sup->change_axis = LadderHandling::ChangeAxis::y;
    sup->axis = {0.0f, 10.0f, 0.0f};
    // The boom is a child of the turntable, so it swings round with it, and its own angles are
    // relative to the turntable.
    boom = Object("Ladder1", &sup->gameObject())->AddComponent<LadderHandling>();
    boom->behaviour = LadderHandling::ChangeBehaviour::Rotation;
    boom->change_axis = LadderHandling::ChangeAxis::x;
    boom->axis = {-5.0f, 0.0f, 0.0f};
    addOns->LadderSup = sup;
    addOns->Ladder1 = boom;
    addOns->LadderSupAngle = {0.0f, 35.0f, 0.0f};
    addOns->Ladder1Angle = {-20.0f, 0.0f, 0.0f};
  }
  fr::GameObject* truck = nullptr;
  TruckAdOns* addOns = nullptr;
  LadderHandling* sup = nullptr;
  LadderHandling* boom = nullptr;
};

TEST_F(TruckAdOnsTest, FirstFramePointsTheJoystickAtTurntableAndBoom) {
  // The joystick's targets are static, so this also shows that no earlier test left one set.
  EXPECT_FALSE(LadderJoystick::VerticalLadder);
  Steps(1);
  EXPECT_EQ(LadderJoystick::VerticalLadder.Get(), &sup->gameObject());
  EXPECT_EQ(LadderJoystick::HorizontalLadder.Get(), &boom->gameObject());
}

// Drags both parts away from rest and resets in the middle of the second drag, checking the static
// angles and the parts themselves.
TEST_F(TruckAdOnsTest, ResetControlsZeroesTheAnglesAndRestsTheLadder) {
  SetTutorialKey(2);
  LadderJoystick* stick = MakeStick(2.0f);
  Steps(1);
  Hold({1.0f, 0.0f});
  Steps(10);
  Release();
  Hold({0.0f, 1.0f});
  Steps(5);
  // A full push sideways with a ratio of 2 over 10 steps gives 1 x 2 x 10 = 20. The upward push
  // over 5 steps gives 10 with the sign turned, so -10.
  ASSERT_FLOAT_EQ(TruckAdOns::VerticalRot, 20.0f);
  ASSERT_FLOAT_EQ(TruckAdOns::HorizontalRot, -10.0f);
  // The turntable stands at 20 and not at 30: the angle replaces the starting 10 and is not added
  // to it.
  ASSERT_TRUE(HasEuler(sup->gameObject(), {0.0f, 20.0f, 0.0f}));
  // The second hold has not been released yet, so the reset below happens while a drag is under
  // way.
  ASSERT_TRUE(stick->DragBegin);

  addOns->ResetControls();
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 0.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, 0.0f);
  // The two parts are back at their start values.
  EXPECT_TRUE(HasEuler(sup->gameObject(), {0.0f, 10.0f, 0.0f}));
  EXPECT_TRUE(HasEuler(boom->gameObject(), {-5.0f, 0.0f, 0.0f}));
  // Ends the drag left open above, after the checks, so that letting go plays no part in the
  // reset.
  Release();
}

TEST_F(TruckAdOnsTest, AdjustControllerOnFireResetsThenTurnsToTheFireAngles) {
  Steps(1);
  // Angles and turntable are set by hand to values that are neither the rest pose nor the fire
  // pose, so both later changes can be seen.
  TruckAdOns::VerticalRot = 48.0f;
  TruckAdOns::HorizontalRot = -30.0f;
  sup->transform().SetLocalEulerAngles({0.0f, 48.0f, 0.0f});

  addOns->AdjustControllerOnFire();
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 0.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, 0.0f);
  EXPECT_TRUE(HasEuler(sup->gameObject(), {0.0f, 10.0f, 0.0f}));
  // Ten steps of 0.02 s end just short of the delay; the three below bring the total to 0.26 s,
  // just beyond it.
  Steps(10);  // 0.2 s: still at rest
  EXPECT_TRUE(HasEuler(sup->gameObject(), {0.0f, 10.0f, 0.0f}));
  EXPECT_TRUE(HasEuler(boom->gameObject(), {-5.0f, 0.0f, 0.0f}));
  Steps(3);  // past 0.25 s
  EXPECT_TRUE(HasEuler(sup->gameObject(), {0.0f, 35.0f, 0.0f}));
  EXPECT_TRUE(HasEuler(boom->gameObject(), {-20.0f, 0.0f, 0.0f}));
  // The angles stay at 0: the fire pose is a pose of the parts only.
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 0.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, 0.0f);
}

TEST_F(TruckAdOnsTest, WithoutLadderPartsTheAnglesStillReset) {
  // Cleared before the first frame, so the truck has no part to hand to the joystick and its
  // target stays empty.
  addOns->LadderSup.Reset();
  addOns->Ladder1.Reset();
  Steps(1);
  EXPECT_FALSE(LadderJoystick::VerticalLadder);
  TruckAdOns::VerticalRot = 12.0f;
  TruckAdOns::HorizontalRot = -3.0f;
  addOns->AdjustControllerOnFire();
  // Twenty steps last 0.4 s, long enough for the delayed turn to come due with no parts to turn.
  Steps(20);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 0.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, 0.0f);
}

TEST_F(TruckAdOnsTest, SirenLightsFollowTheSwitch) {
  auto* animator = Object("Indicators", truck)->AddComponent<fr::Animator>();
  addOns->IndicatorAnimators = animator;
  fr::GameObject* a = Object("SirenA", truck);
  fr::GameObject* b = Object("SirenB", truck);
  addOns->SirenLights = {a, nullptr, b};  // a missing light is skipped
  Steps(1);
  // Off comes first because the lights and animator start active; the later call then has
  // something to switch back on. The empty entry lies between the two lights, so skipping it must
  // not end the loop early.
  addOns->PlaySirenLights(false);
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  addOns->PlaySirenLights(true);
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(TruckAdOnsTest, OperationsAreReachableByName) {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  // The types are registered already, so this repeats the registration before the lookups that
  // rely on it.
  RegisterLadderTypes(reg);  // a second call changes nothing
  const fr::ComponentType* type = reg.TypeOf(*addOns);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name(), "TruckAdOns");
  Steps(1);
  TruckAdOns::VerticalRot = 5.0f;
  std::string error;
  // The last argument picks the component type that should answer. The truck's angle returning
  // from 5 to 0 shows that the operation really ran and was not merely found.
  EXPECT_TRUE(reg.CallOp(*truck, "ResetControls", fr::Value(), error, "TruckAdOns")) << error;
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 0.0f);
  EXPECT_TRUE(reg.CallOp(*truck, "PlaySirenLights", fr::Value(false), error, "TruckAdOns")) << error;
  for (const char* op : {"AdjustControllerOnFire", "ChangeLaddersOrientation"})
    EXPECT_NE(reg.FindOp(*truck, op, "TruckAdOns"), nullptr) << op;
  nlohmann::json field;
  EXPECT_TRUE(reg.GetField(*addOns, "LadderSup", field, error)) << error;
  // An object reference comes out as text in JSON, not as a nested object.
  EXPECT_TRUE(field.is_string());
}

}  // namespace
}  // namespace game::laddertest
