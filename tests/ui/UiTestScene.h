#pragma once
// A world with one 800 × 600 canvas at scale 1, and helpers that place elements in screen pixels
// (left, top, width, height) relative to the parent's top-left corner.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace fr::test {

class UiTestScene {
 public:
  World world;
  UiSystem& ui = UiSystem::Of(world);
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  explicit UiTestScene(glm::vec2 screen = {800.0f, 600.0f}) {
    ui.SetScreenSize(screen);
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetReferenceResolution(screen);
  }

  // An object with a RectTransform anchored at the parent's top-left corner.
  GameObject* Box(const std::string& name, GameObject* parent, float left, float top, float width, float height) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvasObject);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->SetPivot({0.0f, 1.0f});
    r->SetAnchoredPosition({left, -top});
    r->SetSizeDelta({width, height});
    return o;
  }
  // A box with a raycast-target image.
  GameObject* Panel(const std::string& name, GameObject* parent, float left, float top, float width, float height) {
    GameObject* o = Box(name, parent, left, top, width, height);
    o->AddComponent<Image>();
    return o;
  }
  // A panel with a button that counts its clicks in `clicks`.
  Button* CountingButton(const std::string& name, GameObject* parent, float left, float top, float width,
                         float height, int* clicks) {
    auto* b = Panel(name, parent, left, top, width, height)->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace fr::test
