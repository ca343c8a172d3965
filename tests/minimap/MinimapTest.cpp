// Minimap: followed object, interface root, items and markers, layout, full-screen map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "engine/minimap/Minimap.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace fr {
namespace {

// Checks what a minimap lists, where it places it and how it opens full screen, on a small scene
// that each test builds afresh. The scene has a canvas, a 200 by 200 map with a range of 50 m and
// an object that the map follows. Tests put items at world positions, change the map's public
// fields and then ask for the item list, the layout or a single mapped point. A layout is a result
// for one moment, so after a change the tests ask for a new one and look their items up in it
// again.
struct MapScene {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  GameObject* mapObject = world.CreateObject("MiniMap", canvas);
  RectTransform* root = nullptr;
  Minimap* map = nullptr;
  GameObject* truck = world.CreateObject("Truck");
  MapScene() {
    // Screen and reference resolution are equal, so the canvas adds no scaling of its own to the
    // pixel offsets checked below.
    UiSystem::Of(world).SetScreenSize({800, 600});
    canvas->AddComponent<Canvas>()->SetReferenceResolution({800, 600});
    root = mapObject->AddComponent<RectTransform>();
    root->SetSizeDelta({200, 200});
    map = mapObject->AddComponent<Minimap>();
    // Map positions are metres from the centre divided by this range: 25 m away gives 0.5, and 1
    // is the rim.
    map->range = 50.0f;
    map->SetTarget(truck);
  }
  template <class T = MapItem>
  T* Item(const char* name, glm::vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<T>();
  }
  // Returns a pointer into the caller's vector, or null when the layout left the item out. It
  // stops being valid once that vector is assigned again.
  const MapPlacement* PlacementOf(const std::vector<MapPlacement>& layout, const MapItem* item) {
    for (const MapPlacement& p : layout)
      if (p.item.Get() == item) return &p;
    return nullptr;
  }
};

TEST(MinimapTest, ItemsAreAddedAndRemoved) {
  MapScene s;
  MapItem* fire = s.Item("Fire", {10, 0, 0});
  MapMarker* destination = s.Item<MapMarker>("Destination", {0, 0, 20});
  // Vector equality also checks the order: here the item made first comes first.
  EXPECT_EQ(s.map->Items(), (std::vector<MapItem*>{fire, destination}));

  // Removing takes the item off the map but leaves its component and object alive, which is why
  // the same pointer can be added again below.
  EXPECT_TRUE(s.map->RemoveItem(fire));
  EXPECT_TRUE(fire->removed());
  EXPECT_EQ(s.map->Items(), std::vector<MapItem*>{destination});
  EXPECT_TRUE(s.map->AddItem(fire));
  EXPECT_EQ(s.map->Items().size(), 2u);
  EXPECT_FALSE(s.map->RemoveItem(nullptr));
  EXPECT_FALSE(s.map->AddItem(nullptr));

  fire->gameObject().SetActive(false);  // hidden with its object
  EXPECT_EQ(s.map->Items(), std::vector<MapItem*>{destination});
  fire->gameObject().SetActive(true);
  s.world.Destroy(&destination->gameObject());  // markers go when destroyed
  // Checked before the step and again after it: a destroyed marker must drop out at once, not when
  // the world next steps. It also shows that the reactivated item came back without a call to
  // AddItem.
  EXPECT_EQ(s.map->Items(), std::vector<MapItem*>{fire});
  s.world.Step(1.0 / 60.0);
  EXPECT_EQ(s.map->Items(), std::vector<MapItem*>{fire});

  World other;  // items of another world are never listed
  other.CreateObject("Elsewhere")->AddComponent<MapItem>();
  EXPECT_EQ(s.map->Items(), std::vector<MapItem*>{fire});
}

TEST(MinimapTest, LayoutIsCentredOnTheTargetAndTurnsWithIt) {
  MapScene s;
  MapItem* ahead = s.Item("Ahead", {0, 0, 25});
  MapItem* right = s.Item("Right", {25, 0, 0});
  s.truck->transform().SetPosition({0, 0, 0});

  // With turning off, the map's up is world +Z and its right is world +X, whatever way the truck
  // faces.
  s.map->rotateWithTarget = false;
  auto layout = s.map->Layout();
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_NEAR(glm::distance(s.PlacementOf(layout, ahead)->position, glm::vec2(0, 0.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.PlacementOf(layout, right)->position, glm::vec2(0.5f, 0)), 0.0f, 1e-5f);
  // The root is 200 wide, so the rim lies 100 from the centre, and a position of 0.5 becomes 50.
  EXPECT_NEAR(glm::distance(s.PlacementOf(layout, right)->pixels, glm::vec2(50, 0)), 0.0f, 1e-3f);

  // Facing +X with the map turned: what lies to the right (+X) is straight up; +Z is to the left.
  s.map->rotateWithTarget = true;
  s.truck->transform().SetEulerAngles({0, 90, 0});
  right->transform().SetEulerAngles({0, 180, 0});
  layout = s.map->Layout();
  EXPECT_NEAR(glm::distance(s.PlacementOf(layout, right)->position, glm::vec2(0, 0.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.PlacementOf(layout, ahead)->position, glm::vec2(-0.5f, 0)), 0.0f, 1e-5f);
  // The item's heading of 180 less the map's 90 leaves 90.
  EXPECT_NEAR(s.PlacementOf(layout, right)->rotation, 90.0f, 1e-3f);  // its heading relative to the map's

  // A new followed object moves the centre.
  GameObject* drone = s.world.CreateObject("Drone");
  // The height of 30 m must not matter: a ground point with the same x and z still maps to the
  // exact centre.
  drone->transform().SetPosition({0, 30, 25});
  s.map->SetTarget(drone);
  EXPECT_EQ(s.map->targetObject(), drone);
  EXPECT_NEAR(glm::length(s.map->WorldToMap({0, 0, 25})), 0.0f, 1e-5f);
}

TEST(MinimapTest, OutOfRangeItemsAreLeftOutUnlessTheyClampToTheRim) {
  MapScene s;
  s.map->rotateWithTarget = false;
  MapItem* far = s.Item("FarTree", {0, 0, 80});
  // The marker is 100 m away, twice the range, so it lies at (-1.2, 1.6) before clamping. The
  // round rim scales that to (-0.6, 0.8), which keeps the ratio of -0.75. A plain item does not
  // clamp by default, a marker does.
  MapMarker* marker = s.Item<MapMarker>("FarFire", {-60, 0, 80});
  auto layout = s.map->Layout();
  EXPECT_EQ(s.PlacementOf(layout, far), nullptr);
  const MapPlacement* m = s.PlacementOf(layout, marker);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->clamped);
  EXPECT_NEAR(glm::length(m->position), 1.0f, 1e-5f);
  EXPECT_NEAR(m->position.x / m->position.y, -0.75f, 1e-5f);  // same direction

  s.map->circular = false;  // square rim: the larger coordinate reaches 1
  layout = s.map->Layout();
  // The assignment above replaced the vector's contents, so the earlier pointer must not be used
  // again. On the square rim (-1.2, 1.6) is divided by 1.6, which gives (-0.75, 1).
  m = s.PlacementOf(layout, marker);
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->position.y, 1.0f, 1e-5f);
  EXPECT_NEAR(m->position.x, -0.75f, 1e-5f);
}

TEST(MinimapTest, TheInterfaceRootTakesTheAnchoredPosition) {
  MapScene s;
  EXPECT_TRUE(s.map->SetAnchoredPosition({-850, -385}));
  EXPECT_EQ(s.root->anchoredPosition(), glm::vec2(-850, -385));
  EXPECT_EQ(s.map->anchoredPosition(), glm::vec2(-850, -385));

  GameObject* panel = s.world.CreateObject("Panel", s.canvas);
  RectTransform* other = panel->AddComponent<RectTransform>();
  // An explicit root takes precedence over the RectTransform on the map's own object, which then
  // keeps its last position.
  s.map->uiRoot = other;
  EXPECT_TRUE(s.map->SetAnchoredPosition({250, -385}));
  EXPECT_EQ(other->anchoredPosition(), glm::vec2(250, -385));
  EXPECT_EQ(s.root->anchoredPosition(), glm::vec2(-850, -385));

  GameObject* bare = s.world.CreateObject("Bare");
  auto* lost = bare->AddComponent<Minimap>();
  // The capture has to exist before the failing call, or the error would be logged unseen.
  LogCapture cap;
  EXPECT_FALSE(lost->SetAnchoredPosition({1, 2}));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Minimap Bare has no interface root"));
  EXPECT_EQ(lost->anchoredPosition(), glm::vec2(0.0f));
}

TEST(MinimapTest, TheFullScreenMapOpensWithItsObjectItsRangeAndItsEvent) {
  MapScene s;
  s.map->rotateWithTarget = false;
  GameObject* full = s.world.CreateObject("FullScreenMap", s.canvas);
  full->SetActive(false);
  auto* line = full->AddComponent<LineRenderer>();
  s.map->fullScreenMap = full;
  s.map->fullScreenLine = line;
  s.map->fullScreenRange = 200.0f;
  std::vector<bool> events;
  s.map->onFullScreenChanged.AddListener([&](bool open) { events.push_back(open); });

  s.map->ShowFullScreen(true);
  // Asking for the state it already has must not raise the event again, so one entry is expected.
  s.map->ShowFullScreen(true);
  EXPECT_TRUE(s.map->fullScreen());
  EXPECT_TRUE(full->activeSelf());
  EXPECT_EQ(events, std::vector<bool>{true});
  // The full-screen range applies while it is open: 100 m of 200 m is 0.5. After closing, 25 m of
  // 50 m gives 0.5 again.
  EXPECT_NEAR(s.map->WorldToMap({0, 0, 100}).y, 0.5f, 1e-5f);
  EXPECT_EQ(s.map->fullScreenLine.Get(), line);

  s.map->ShowFullScreen(false);
  EXPECT_FALSE(full->activeSelf());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_NEAR(s.map->WorldToMap({0, 0, 25}).y, 0.5f, 1e-5f);
  EXPECT_EQ(Minimap::Find(s.world), s.map);
}

}  // namespace
}  // namespace fr
