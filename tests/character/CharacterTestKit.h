#pragma once
// A world with physics, a floor, and an 800 × 600 canvas holding an on-screen joystick (200 × 200,
// centred at (150, 450)) and two buttons at (600, 450) and (700, 450), each 80 × 80.
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace fr::test {

class CharacterScene {
 public:
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  UiSystem& ui = UiSystem::Of(world);
  Joystick* stick = nullptr;
  Button* buttonA = nullptr;  // centred at (600, 450)
  Button* buttonB = nullptr;  // centred at (700, 450)

  static constexpr glm::vec2 kStickCentre{150.0f, 450.0f};
  static constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame

  CharacterScene() {
    ui.SetScreenSize({800, 600});
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>()->SetReferenceResolution({800, 600});
    stick = Box("Joystick", canvasObject, 50, 350, 200, 200)->AddComponent<Joystick>();
    buttonA = Box("ButtonA", canvasObject, 560, 410, 80, 80)->AddComponent<Button>();
    buttonB = Box("ButtonB", canvasObject, 660, 410, 80, 80)->AddComponent<Button>();
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
  }

  // A panel with a raycast-target image, placed by its top-left corner in screen pixels.
  GameObject* Box(const std::string& name, GameObject* parent, float left, float top, float w, float h) {
    GameObject* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->SetPivot({0.0f, 1.0f});
    r->SetAnchoredPosition({left, -top});
    r->SetSizeDelta({w, h});
    o->AddComponent<Image>();
    return o;
  }

  // Holds the stick with pointer 0 at `input` (x right, y up, each -1..1).
  void HoldStick(glm::vec2 input) {
    ui.PointerDown(0, kStickCentre);
    ui.PointerMove(0, kStickCentre + glm::vec2(input.x, -input.y) * 100.0f);
  }
  void ReleaseStick() { ui.PointerUp(0, kStickCentre); }
  void Press(Button* b, int pointer) { ui.PointerDown(pointer, b == buttonA ? glm::vec2(600, 450) : glm::vec2(700, 450)); }
  void Release(Button* b, int pointer) { ui.PointerUp(pointer, b == buttonA ? glm::vec2(600, 450) : glm::vec2(700, 450)); }

  // A walking character: capsule 1.8 m tall standing on the floor at (x, z).
  GameObject* Character(const std::string& name, glm::vec3 at = {0, 0, 0}) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at + glm::vec3(0, 0.9f, 0));
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    return o;
  }

  void Frames(int n) { world.RunFrames(n, kFrame); }
};

}  // namespace fr::test
