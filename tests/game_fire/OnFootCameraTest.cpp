// The on-foot camera in the shipped mission scene (career level 1): it stays out of the truck
// whichever way the fire fighter looks, and it shows the extinguisher's spray and the fire.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/data/WorldRefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSetup.h"
#include "game/missions/fire/GameManager.h"
#include "tests/support/GameSandbox.h"

namespace game::test {
namespace {

constexpr float kAspect = 1280.0f / 720.0f;

class OnFootCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.UseVirtualClock(std::chrono::system_clock::now());
    Constants::CurrentMode = 1;
    Constants::CurrentLevel = 0;
    SetUpGame(world, "Gameplay1");
    world.RunFor(1.0);
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    // Through the intro and the briefing as a player does, then straight onto the street.
    ASSERT_TRUE(fr::UiSystem::Of(world).Click(*Obj("#SkipButton")));
    world.RunFor(2.0);  // the briefing types its instruction before START shows
    ASSERT_TRUE(fr::UiSystem::Of(world).Click(*Obj("#StartGameButton")));
    world.RunFor(0.5);
    gm->EnableFireFighter(Obj("#L1FighterSpot"), Obj("#L1PickupSpot"));
    world.RunFor(0.2);
    player = gm->FPSPlayer.Get();
    rig = gm->FireFighterCamera ? gm->FireFighterCamera->GetComponent<fr::FreeLookCamera>() : nullptr;
    view = Obj("#FireFighterCamView");
    ASSERT_TRUE(player && rig && view);
    truck = gm->SelectedCharacter.Get();
    ASSERT_NE(truck, nullptr);
  }
  fr::GameObject* Obj(const char* ref) const { return fr::WorldRefs::Resolve(world, ref); }
  // Stands the fire fighter at `at` (on the ground) looking `yaw` degrees, tilted `tilt`.
  void Stand(glm::vec3 at, float yaw, float tilt) {
    player->transform().SetPosition(at);
    player->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    rig->SetLookAngle(yaw);
    rig->SetTiltAngle(tilt);
    world.RunFor(3.0 / 60.0);
  }

  GameSandbox sandbox{"firerig-onfoot-camera-"};
  fr::World world;
  GameManager* gm = nullptr;
  fr::GameObject* player = nullptr;
  fr::FreeLookCamera* rig = nullptr;
  fr::GameObject* view = nullptr;
  fr::GameObject* truck = nullptr;
};

TEST_F(OnFootCameraTest, BesideTheTruckTheCameraStaysOutOfItWhereverTheFighterLooks) {
  // The truck's visible body: its box and its cab.
  std::vector<fr::GameObject*> shells;
  for (const char* part : {"Body", "Cab"})
    for (fr::Transform* child : truck->transform().children())
      if (child->gameObject().name == part) shells.push_back(&child->gameObject());
  ASSERT_EQ(shells.size(), 2u);
  const glm::vec3 truckAt = truck->transform().position();
  for (float along : {-2.5f, 0.0f, 2.5f})  // beside the rear, the middle and the cab
    for (float yaw = -180.0f; yaw < 180.0f; yaw += 30.0f)
      for (float tilt : {-30.0f, 0.0f, 12.0f, 40.0f}) {
        SCOPED_TRACE(::testing::Message() << "along " << along << " yaw " << yaw << " tilt " << tilt);
        Stand(glm::vec3(truckAt.x - 1.9f, 0.05f, truckAt.z + along), yaw, tilt);
        for (fr::GameObject* shell : shells) {
          auto* mesh = shell->GetComponent<fr::MeshRenderer>();
          ASSERT_NE(mesh, nullptr);
          // In the shell's frame; the near plane needs a little room too.
          const glm::vec3 local = shell->transform().InverseTransformPoint(view->transform().position());
          const glm::vec3 half = mesh->size * 0.5f + glm::vec3(0.1f);
          const bool inside =
              std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z;
          EXPECT_FALSE(inside) << "camera inside " << shell->name << " at " << local.x << ", " << local.y << ", "
                               << local.z;
        }
      }
}

TEST_F(OnFootCameraTest, AtTheDestinationTheSprayAndTheFireAreInViewAndTheFighterDoesNotHideTheSpray) {
  fr::GameObject* destination = Obj("#L1Destination");
  fr::GameObject* fire = Obj("#L1Fire");
  fr::GameObject* spray = Obj("#ExtinguisherSpray");
  ASSERT_TRUE(destination && fire && spray);
  const glm::vec3 at = destination->transform().position();
  const glm::vec3 toFire = fire->transform().position() - at;
  const float yaw = glm::degrees(std::atan2(toFire.x, toFire.z));
  for (float turn : {-10.0f, 0.0f, 10.0f}) {
    SCOPED_TRACE(turn);
    Stand(at, yaw + turn, 12.0f);
    auto* cam = view->GetComponent<fr::Camera>();
    ASSERT_NE(cam, nullptr);
    // The nozzle, a point a metre and a half down the spray and the fire are on screen.
    const glm::vec3 nozzle = spray->transform().position();
    const glm::vec3 down = nozzle + spray->transform().forward() * 1.5f;
    for (glm::vec3 p : {nozzle, down, fire->transform().position()}) {
      const glm::vec3 v = cam->WorldToViewportPoint(p, kAspect);
      EXPECT_GT(v.z, 0.0f);
      EXPECT_GT(v.x, 0.05f);
      EXPECT_LT(v.x, 0.95f);
      EXPECT_GT(v.y, 0.05f);
      EXPECT_LT(v.y, 0.95f);
    }
    // Nothing solid, the fighter included, lies between the camera and the spray.
    for (glm::vec3 p : {nozzle, down}) {
      const glm::vec3 eye = view->transform().position();
      fr::RaycastHit hit;
      const bool blocked = fr::PhysicsWorld::Of(world).Raycast(eye, p - eye, hit, glm::length(p - eye));
      EXPECT_FALSE(blocked) << "hidden by " << (hit.collider ? hit.collider->gameObject().name : std::string("?"));
    }
  }
}

}  // namespace
}  // namespace game::test
