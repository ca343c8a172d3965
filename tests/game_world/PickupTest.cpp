/*
 * Moves bodies onto tool and cash pickups in a simulated world and checks what the touch changes.
 * Each fixture has helpers that build the controller and the pickup and keep pointers to them, so
 * a test calls those helpers before it reads the pointers. A helper that moves a body also runs a
 * step, and the checks after it read what that step left behind. Longer runs cover the delayed
 * parts, such as a pickup that goes or comes back later.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "FireWorldTestSupport.h"
#include "engine/EngineTypes.h"
#include "engine/data/SceneFile.h"
#include "engine/minimap/MapMarker.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/CashPickup.h"
#include "game/world/PickupScript.h"

namespace game::test {
namespace {

// ---------------------------------------------------------------- tool pickups

class PickupScriptTest : public FireWorldTest {
 protected:
  void SetUp() override {
    FireWorldTest::SetUp();
    player_ = Body("FireFighter", Constants::PlayerTag);
  }
  // The controller with its tool buttons and the carried extinguisher, all hidden.
  GameManager* WithController() {
    gm_ = MakeGameManager();
    gm_->SprayButton = Hidden("SprayButton");
    gm_->AxeButton = Hidden("AxeButton");
    gm_->TPSExtinguisher = Hidden("TPSExtinguisher");
    return gm_;
  }
  PickupScript* MakePickup(CameraModes mode, bool spray, bool axe) {
    fr::GameObject* o = TriggerAt("Pickup");
    pickup_ = o->AddComponent<PickupScript>();
    pickup_->CameraMode = mode;
    pickup_->ShowSprayButton = spray;
    pickup_->ShowAxeButton = axe;
    pickup_->MapIndicator = Object("PickupMarker")->AddComponent<fr::MapMarker>();
    Step();
    return pickup_;
  }
  void Enter(fr::GameObject* who) {
    who->transform().SetPosition(glm::vec3(0.0f));
    Step();
  }

  fr::GameObject* player_ = nullptr;
  // Null until WithController runs, and not to be used once a test has destroyed the controller
  // object.
  GameManager* gm_ = nullptr;
  PickupScript* pickup_ = nullptr;
};

TEST_F(PickupScriptTest, AThirdPersonExtinguisherPickupShowsTheCarriedExtinguisherAndGoesAtOnce) {
  WithController();
  // Shown beforehand, so the false check below can pass only if the pickup hid it.
  gm_->AxeButton->SetActive(true);
  MakePickup(CameraModes::TPS, true, false);
  Enter(player_);
  EXPECT_TRUE(gm_->TPSExtinguisher->activeSelf());
  EXPECT_FALSE(gm_->AxeButton->activeSelf());
  EXPECT_FALSE(pickup_->gameObject().activeSelf());
  EXPECT_FALSE(pickup_->MapIndicator->removed());
}

struct FpsCase {
  bool spray, axe;
  bool sprayShown, axeShown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FpsCase;
// without it a failing row would be printed as raw bytes.
void PrintTo(const FpsCase& c, std::ostream* os) {
  *os << "spray " << c.spray << ", axe " << c.axe << " -> spray button " << c.sprayShown << ", axe button " << c.axeShown;
}

class PickupScriptFpsTest : public PickupScriptTest, public ::testing::WithParamInterface<FpsCase> {};

TEST_P(PickupScriptFpsTest, AFirstPersonPickupShowsItsToolButtonRemovesTheMarkerAndGoesAfterPointSixSeconds) {
  const FpsCase c = GetParam();
  WithController();
  // The other button is shown beforehand, so hiding it is seen.
  gm_->SprayButton->SetActive(!c.sprayShown);
  // For the row that expects spray shown and axe hidden, spray starts hidden and axe shown, so
  // both buttons have to change.
  gm_->AxeButton->SetActive(!c.axeShown);
  MakePickup(CameraModes::FPS, c.spray, c.axe);
  Enter(player_);
  EXPECT_EQ(gm_->SprayButton->activeSelf(), c.sprayShown);
  EXPECT_EQ(gm_->AxeButton->activeSelf(), c.axeShown);
  EXPECT_FALSE(gm_->TPSExtinguisher->activeSelf());
  EXPECT_TRUE(pickup_->MapIndicator->removed());

  // After 0.5 s the 0.6 s delay is still running; another 0.12 s makes 0.62 s, just past it.
  Run(0.5);
  EXPECT_TRUE(pickup_->gameObject().activeSelf());
  Run(0.12);
  EXPECT_FALSE(pickup_->gameObject().activeSelf());
}

// In the third row both flags are set and the axe wins: its button shows and the spray button is
// hidden.
INSTANTIATE_TEST_SUITE_P(Tools, PickupScriptFpsTest,
                         ::testing::Values(FpsCase{true, false, true, false}, FpsCase{false, true, false, true},
                                           FpsCase{true, true, false, true}));

TEST_F(PickupScriptTest, OnlyAPlayerUsesAPickup) {
  WithController();
  MakePickup(CameraModes::TPS, true, false);
  Enter(Body("Traffic", "Untagged"));
  Run(1.0);
  EXPECT_TRUE(pickup_->gameObject().activeSelf());
  EXPECT_FALSE(gm_->TPSExtinguisher->activeSelf());
}

TEST_F(PickupScriptTest, AnUnknownViewOrAMissingControllerLeavesThePickupInPlace) {
  WithController();
  // Both flags are set, so handling the unknown value like the first-person view would show the
  // axe button and fail the checks below.
  MakePickup(static_cast<CameraModes>(7), true, true);
  Enter(player_);
  Run(1.0);
  EXPECT_TRUE(pickup_->gameObject().activeSelf());
  EXPECT_FALSE(gm_->SprayButton->activeSelf());
  EXPECT_FALSE(gm_->AxeButton->activeSelf());
  EXPECT_FALSE(pickup_->MapIndicator->removed());

  world().Destroy(&gm_->gameObject());
  Step();
  ASSERT_FALSE(GameManager::Instance);
  // The player still stands in the trigger from the first half, so it leaves before Enter can
  // count as a new entry. With the view now a known one, the absent controller is what keeps the
  // pickup in place.
  player_->transform().SetPosition(Away());
  Step();
  pickup_->CameraMode = CameraModes::FPS;
  Enter(player_);
  Run(1.0);
  EXPECT_TRUE(pickup_->gameObject().activeSelf());
  EXPECT_FALSE(pickup_->MapIndicator->removed());
}

TEST_F(PickupScriptTest, TheViewIsReadFromASceneFileByName) {
  fr::RegisterEngineTypes(fr::TypeRegistry::Get());
  RegisterWorldTypes(fr::TypeRegistry::Get());
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world(), R"({"objects": [
    {"name": "Pickup", "components": [{"type": "PickupScript", "CameraMode": "TPS", "ShowAxeButton": true}]}]})",
                                       "pickup.json");
  EXPECT_TRUE(cap.Texts(fr::LogLevel::Error).empty());
  ASSERT_EQ(roots.size(), 1u);
  auto* pickup = roots[0]->GetComponent<PickupScript>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->CameraMode, CameraModes::TPS);
  EXPECT_TRUE(pickup->ShowAxeButton);
  EXPECT_FALSE(pickup->ShowSprayButton);
}

// ---------------------------------------------------------------- cash pickups

class CashPickupTest : public FireWorldTest {
 protected:
  void SetUp() override {
    FireWorldTest::SetUp();
    truck_ = Body("Truck", Constants::PlayerTag);
    // A start of 100 gives the totals checked later: 125 after one collection, 150 after two.
    prefs().SetInt(Constants::CoinsKey, 100);
  }
  // The controller with a coin text and, when asked, the coin effect far away.
  GameManager* WithController(bool fx) {
    gm_ = MakeGameManager();
    gm_->CoinsText = Object("CoinsText")->AddComponent<fr::Text>();
    if (fx) {
      // Placed at x = 40 and not playing by itself, so finding it at x = 3 and playing proves that
      // the collection moved and started it.
      auto* effect = Object("CoinsFX", glm::vec3(40.0f, 0.0f, 0.0f))->AddComponent<fr::ParticleSystem>();
      effect->playOnAwake = false;
      gm_->CoinsCollectionFX = effect;
    }
    return gm_;
  }
  CashPickup* MakeCash() {
    fr::GameObject* o = TriggerAt("Cash", glm::vec3(3.0f, 0.0f, 0.0f));
    cash_ = o->AddComponent<CashPickup>();
    cash_->CashObject = Object("Coins", glm::vec3(3.0f, 0.0f, 0.0f), o);
    Step();
    return cash_;
  }
  void DriveIn() {
    truck_->transform().SetPosition(glm::vec3(3.0f, 0.0f, 0.0f));
    Step();
  }
  void DriveOut() {
    truck_->transform().SetPosition(Away());
    Step();
  }
  int Coins() { return prefs().GetInt(Constants::CoinsKey, -1); }
  // Collider is empty until a first collection fills it, so it is tested before it is read; until
  // then this returns false even for an untouched pickup.
  bool Available() const { return cash_->CashObject->activeSelf() && cash_->Collider && cash_->Collider->enabled(); }

  fr::GameObject* truck_ = nullptr;
  GameManager* gm_ = nullptr;
  CashPickup* cash_ = nullptr;
};

TEST_F(CashPickupTest, ACollectionAddsTwentyFiveOnceAndThePickupComesBackAfterSevenSeconds) {
  WithController(true);
  MakeSoundManager();
  MakeCash();
  fr::LogCapture cap;
  DriveIn();
  EXPECT_EQ(Coins(), 125);
  EXPECT_EQ(gm_->CoinsText->text(), "125");
  EXPECT_TRUE(Near(gm_->CoinsCollectionFX->transform().position(), glm::vec3(3.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(gm_->CoinsCollectionFX->isPlaying());
  // With this sound manager each collection logs one such line, so the count also shows how many
  // collections took place.
  EXPECT_EQ(ErrorsStartingWith(cap, "Cash Collection Sound"), 1);
  EXPECT_FALSE(cash_->CashObject->activeSelf());
  ASSERT_TRUE(cash_->Collider);
  EXPECT_EQ(cash_->Collider.Get(), cash_->gameObject().GetComponent<fr::Collider>());
  EXPECT_FALSE(cash_->Collider->enabled());

  // Staying in it adds nothing.
  Run(3.0);
  EXPECT_EQ(Coins(), 125);
  // The truck leaves while the pickup is away, so the later DriveIn is a new entry. The waits of
  // 3.0 and 3.7 s plus the single steps stay just under 7 s, and the next 0.3 s reaches it.
  DriveOut();
  Run(3.7);
  EXPECT_EQ(Coins(), 125);
  EXPECT_FALSE(cash_->CashObject->activeSelf());

  Run(0.3);
  EXPECT_TRUE(Available());
  DriveIn();
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(gm_->CoinsText->text(), "150");
  EXPECT_EQ(ErrorsStartingWith(cap, "Cash Collection Sound"), 2);
  EXPECT_FALSE(cash_->CashObject->activeSelf());
  EXPECT_TRUE(cap.Texts(fr::LogLevel::Error).size() == 2u) << "no other error line";
}

TEST_F(CashPickupTest, ACollectionNearTheCoinLimitHoldsAtTheLimit) {
  // This is 7 below the largest 32-bit signed integer, so adding 25 would overflow; the count
  // stops at 2147483647 instead.
  prefs().SetInt(Constants::CoinsKey, 2147483640);
  WithController(true);
  MakeCash();
  fr::LogCapture cap;
  DriveIn();
  EXPECT_EQ(Coins(), 2147483647);
  EXPECT_EQ(gm_->CoinsText->text(), "2147483647");
  EXPECT_TRUE(cap.Has(fr::LogLevel::Warning, "PreferenceStore: Coins held at 2147483647: 2147483640 + 25 does not fit"));
}

TEST_F(CashPickupTest, AMissingCoinEffectIsLoggedAndTheCollectionGoesOn) {
  WithController(false);
  MakeCash();
  fr::LogCapture cap;
  DriveIn();
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "Coins Collection FX Not Assigned In GameManger."));
  EXPECT_EQ(Coins(), 125);
  EXPECT_EQ(gm_->CoinsText->text(), "125");
  EXPECT_FALSE(cash_->CashObject->activeSelf());
}

TEST_F(CashPickupTest, WithoutTheControllerTheCoinsAreStillAddedAndThePickupStillReturns) {
  MakeCash();
  fr::LogCapture cap;
  DriveIn();
  EXPECT_EQ(Coins(), 125);
  EXPECT_FALSE(cash_->CashObject->activeSelf());
  EXPECT_FALSE(cap.Has(fr::LogLevel::Error, "Coins Collection FX Not Assigned In GameManger."));
  DriveOut();
  Run(7.1);
  EXPECT_TRUE(Available());
  DriveIn();
  EXPECT_EQ(Coins(), 150);
}

TEST_F(CashPickupTest, OnlyAPlayerCollects) {
  WithController(true);
  MakeCash();
  fr::GameObject* traffic = Body("Traffic", "Untagged");
  traffic->transform().SetPosition(glm::vec3(3.0f, 0.0f, 0.0f));
  Step(3);
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(cash_->CashObject->activeSelf());
  // Still empty, so the collection code that fills it did not run for the traffic body.
  EXPECT_FALSE(cash_->Collider);
}

}  // namespace
}  // namespace game::test
