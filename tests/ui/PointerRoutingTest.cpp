// Pointer routing: hit-test order, blocking, bubbling to handlers, clicks, presses and pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace fr::test {
namespace {

// Sends pointer events into a UI scene and checks which element is hit, which handler answers and
// what the press, click or drag then does. Each test builds its own UiTestScene and drives it with
// PointerDown, PointerMove and PointerUp at screen points, or with Click and Drag on an object.
// Listeners count or note their calls, and these counts show who really got the event. The pointer
// id ties a press to its later moves and release, so several pointers can be down at once.
TEST(PointerRoutingTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  UiTestScene scene;
  int a = 0, b = 0;
  scene.CountingButton("A", nullptr, 0, 0, 200, 100, &a);
  scene.CountingButton("B", nullptr, 100, 0, 200, 100, &b);
  // A spans x from 0 to 200 and B from 100 to 300, so 150 lies on both and 50 on A alone.
  scene.ui.PointerDown(0, {150, 50});
  scene.ui.PointerUp(0, {150, 50});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  scene.ui.PointerDown(0, {50, 50});
  scene.ui.PointerUp(0, {50, 50});
  EXPECT_EQ(a, 1);

  // A canvas with a higher sort order covers one made later with a lower one.
  GameObject* topObject = scene.world.CreateObject("Top");
  auto* top = topObject->AddComponent<Canvas>();
  top->SetReferenceResolution({800, 600});
  top->SetSortOrder(5);
  int t = 0;
  scene.CountingButton("T", topObject, 0, 0, 300, 100, &t);
  GameObject* lowObject = scene.world.CreateObject("Low");
  lowObject->AddComponent<Canvas>()->SetReferenceResolution({800, 600});
  int l = 0;
  scene.CountingButton("L", lowObject, 0, 0, 300, 100, &l);
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Top/T")));
  EXPECT_FALSE(scene.ui.Click(*scene.world.Find("/Low/L")));
  // One click was meant for T. The other was aimed at L but landed on T, which lies over it, so
  // Click returned false while T still fired.
  EXPECT_EQ(t, 2);
  EXPECT_EQ(l, 0);
  // Below the other canvas now, so the same click reaches L.
  top->SetSortOrder(-1);
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Low/L")));
  EXPECT_EQ(l, 1);
}

// The ways in which something can lie over the button in the test below.
enum class Cover { RaycastImage, InactivePanel, NoRaycastTarget, DisabledImage, NonInteractableButton, TextLabel };

struct CoverCase {
  const char* name;
  Cover cover;
  // True when the cover takes the pointer, so the button beneath gets no click.
  bool blocks;
};

TEST(PointerRoutingTest, CoversBlockClicksOnlyWhenTheyAreActiveRaycastTargets) {
  const CoverCase cases[] = {
      {"raycast-target image", Cover::RaycastImage, true},
      {"inactive panel", Cover::InactivePanel, false},
      {"image that is no raycast target", Cover::NoRaycastTarget, false},
      {"disabled image", Cover::DisabledImage, false},
      {"non-interactable button", Cover::NonInteractableButton, true},
      {"text label", Cover::TextLabel, true},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestScene scene;
    int clicks = 0, coverClicks = 0;
    scene.CountingButton("Button", nullptr, 100, 100, 200, 100, &clicks);
    // Made after the button, so it lies on top, and it fills the whole 800 × 600 screen.
    GameObject* cover = scene.Box("Cover", nullptr, 0, 0, 800, 600);
    switch (c.cover) {
      case Cover::RaycastImage: cover->AddComponent<Image>(); break;
      case Cover::InactivePanel:
        cover->AddComponent<Image>();
        cover->SetActive(false);
        break;
      case Cover::NoRaycastTarget: cover->AddComponent<Image>()->SetRaycastTarget(false); break;
      case Cover::DisabledImage: cover->AddComponent<Image>()->SetEnabled(false); break;
      case Cover::NonInteractableButton: {
        cover->AddComponent<Image>();
        auto* b = cover->AddComponent<Button>();
        // Shows that a non-interactable button swallows the pointer without firing its own click.
        b->onClick.AddListener([&] { ++coverClicks; });
        b->SetInteractable(false);
        break;
      }
      case Cover::TextLabel: cover->AddComponent<Text>()->SetText("label"); break;
    }
    // Begun after the scene is set up, so it holds what the click itself logs.
    LogCapture cap;
    EXPECT_EQ(scene.ui.Click(*scene.world.Find("/Canvas/Button")), !c.blocks);
    EXPECT_EQ(clicks, c.blocks ? 0 : 1);
    EXPECT_EQ(coverClicks, 0);
    // The warning names both the intended element and the one really hit. It must appear in the
    // blocked cases and stay away in the others.
    EXPECT_EQ(cap.Has(LogLevel::Warning, "UI: pointer at the centre of Canvas/Button hit Canvas/Cover"), c.blocks);
  }
}

TEST(PointerRoutingTest, InactiveElementsTakeNoPointer) {
  UiTestScene scene;
  int clicks = 0;
  GameObject* panel = scene.Panel("Panel", nullptr, 0, 0, 400, 300);
  Button* button = scene.CountingButton("Button", panel, 10, 10, 100, 50, &clicks);
  // Kept from before the panel goes inactive, since Find returns null for an object under an
  // inactive parent.
  GameObject* buttonObject = &button->gameObject();
  panel->SetActive(false);
  EXPECT_EQ(scene.world.Find("/Canvas/Panel/Button"), nullptr);
  LogCapture cap;
  EXPECT_FALSE(scene.ui.Click(*buttonObject));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "UI: Canvas/Panel/Button is not active"));
  EXPECT_EQ(scene.ui.HitTest({50, 30}), nullptr);

  // Deactivated between press and release: no click, and the press is let go.
  panel->SetActive(true);
  scene.ui.PointerDown(0, {50, 30});
  EXPECT_TRUE(button->isPressed());
  panel->SetActive(false);
  EXPECT_FALSE(button->isPressed());
  panel->SetActive(true);
  // The panel is active again and the pointer is over the button, but the press ended when the
  // panel went inactive, so this release completes no click.
  scene.ui.PointerUp(0, {50, 30});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Canvas/Panel/Button")));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRoutingTest, HitsOnChildrenBubbleToTheNearestHandler) {
  UiTestScene scene;
  int outer = 0, inner = 0;
  Button* outerButton = scene.CountingButton("Outer", nullptr, 0, 0, 400, 200, &outer);
  // The label covers the upper half of the outer button and the inner button the lower half, so
  // their centres hit different children.
  GameObject* label = scene.Box("Label", &outerButton->gameObject(), 0, 0, 400, 100);
  label->AddComponent<Text>()->SetText("Play");
  scene.CountingButton("Inner", &outerButton->gameObject(), 0, 100, 400, 100, &inner);
  EXPECT_TRUE(scene.ui.Click(*label));  // the label has no handler: its button takes the click
  EXPECT_EQ(outer, 1);
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Canvas/Outer/Inner")));
  EXPECT_EQ(inner, 1);
  // Still 1: the inner button handles the click itself, and the event does not go on to its
  // parent.
  EXPECT_EQ(outer, 1);
}

TEST(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedButton) {
  UiTestScene scene;
  int clicks = 0;
  Button* button = scene.CountingButton("Button", nullptr, 0, 0, 100, 100, &clicks);
  button->SetPressedSprite("pressed");
  auto* image = button->gameObject().GetComponent<Image>();
  image->SetSprite("normal");
  scene.ui.PointerDown(UiSystem::kMousePointer, {50, 50});
  EXPECT_TRUE(button->isPressed());
  // The pressed sprite is what shows for now, while the image keeps its own sprite to return to on
  // release.
  EXPECT_EQ(image->activeSprite(), "pressed");
  EXPECT_EQ(image->sprite(), "normal");
  scene.ui.PointerMove(UiSystem::kMousePointer, {300, 300});
  scene.ui.PointerUp(UiSystem::kMousePointer, {300, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(image->activeSprite(), "normal");

  button->SetDisabledSprite("grey");
  button->SetInteractable(false);
  // The state change alone swaps the sprite, without any pointer event.
  EXPECT_EQ(image->activeSprite(), "grey");
  EXPECT_TRUE(scene.ui.Click(button->gameObject()));  // hit, but it does not fire
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  EXPECT_EQ(image->activeSprite(), "normal");
  EXPECT_TRUE(scene.ui.Click(button->gameObject()));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRoutingTest, ListenersCanBeAddedAndRemovedAtRunTimeAlsoDuringTheClick) {
  UiTestScene scene;
  Button* button = scene.CountingButton("Button", nullptr, 0, 0, 100, 100, nullptr);
  std::vector<std::string> calls;
  // Declared before the listener because the lambda removes itself by this token, which is known
  // only once AddListener has returned. The capture by reference lets it see the final value.
  ListenerToken once = 0;
  once = button->onClick.AddListener([&] {
    calls.push_back("once");
    button->onClick.RemoveListener(once);
  });
  button->onClick.AddListener([&] {
    calls.push_back("adder");
    // The size is 2 on the first click, after "once" and "adder". On the second click "once" is
    // gone and the size is 1, so "late" is not added again.
    if (calls.size() == 2) button->onClick.AddListener([&] { calls.push_back("late"); });
  });
  ListenerToken removed = button->onClick.AddListener([&] { calls.push_back("removed"); });
  button->onClick.AddListener([&] {
    calls.push_back("remover");
    button->onClick.RemoveListener(removed);
  });
  ASSERT_TRUE(scene.ui.Click(button->gameObject()));
  // "removed" ran before it was removed; "late" waits for the next click.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder", "removed", "remover"}));
  calls.clear();
  ASSERT_TRUE(scene.ui.Click(button->gameObject()));
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "remover", "late"}));
  button->onClick.RemoveAllListeners();
  calls.clear();
  // With no listeners left the click still counts as a hit.
  ASSERT_TRUE(scene.ui.Click(button->gameObject()));
  EXPECT_TRUE(calls.empty());
}

TEST(PointerRoutingTest, HoldButtonsArePressedWhileAnyTheirPointerIsDown) {
  UiTestScene scene;
  GameObject* gas = scene.Panel("Gas", nullptr, 600, 400, 150, 150);
  auto* trigger = gas->AddComponent<EventTrigger>();
  int downs = 0, ups = 0, clicks = 0;
  trigger->onPointerDown.AddListener([&] { ++downs; });
  trigger->onPointerUp.AddListener([&] { ++ups; });
  GameObject* brake = scene.Panel("Brake", nullptr, 50, 400, 150, 150);
  auto* brakeButton = brake->AddComponent<Button>();
  brakeButton->onClick.AddListener([&] { ++clicks; });

  // Gas spans (600, 400) to (750, 550) and Brake (50, 400) to (200, 550), so each pointer presses
  // its own element.
  scene.ui.PointerDown(0, {675, 475});
  scene.ui.PointerDown(1, {125, 475});  // a second finger on another button at the same time
  EXPECT_TRUE(trigger->isPressed());
  EXPECT_TRUE(brakeButton->isPressed());
  EXPECT_EQ(downs, 1);
  // Releasing pointer 1 clicks the brake and must leave the press of pointer 0 on the gas alone.
  scene.ui.PointerUp(1, {125, 475});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(trigger->isPressed());
  EXPECT_FALSE(brakeButton->isPressed());
  scene.ui.PointerMove(0, {680, 480});
  EXPECT_TRUE(trigger->isPressed());
  scene.ui.PointerUp(0, {680, 480});
  EXPECT_FALSE(trigger->isPressed());
  EXPECT_EQ(ups, 1);

  // A pointer going down again under the same id first lets go of its old press.
  scene.ui.PointerDown(2, {675, 475});
  // The second press of id 2 falls on the brake. The gas gets its release first, which brings
  // `ups` from 1 to 2.
  scene.ui.PointerDown(2, {125, 475});
  EXPECT_FALSE(trigger->isPressed());
  EXPECT_EQ(ups, 2);
  scene.ui.CancelAllPointers();
  EXPECT_FALSE(brakeButton->isPressed());
  EXPECT_EQ(clicks, 1);  // cancelled: no click
  EXPECT_FALSE(scene.ui.IsPointerDown(2));
}

TEST(PointerRoutingTest, DraggingAScrollViewCancelsTheClickOfTheButtonUnderThePointer) {
  UiTestScene scene;
  GameObject* view = scene.Panel("View", nullptr, 0, 0, 400, 200);
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = scene.Box("Content", view, 0, 0, 1200, 200);
  // The scroll view moves the rect it is given here.
  scroll->content = content->GetComponent<RectTransform>();
  int inside = 0, outside = 0, below = 0;
  Button* card = scene.CountingButton("Card", content, 0, 0, 100, 100, &inside);
  scene.CountingButton("Far", content, 600, 0, 100, 100, &outside);  // outside the view, masked
  scene.CountingButton("Below", nullptr, 0, 300, 800, 300, &below);

  // A short tap is a click.
  EXPECT_TRUE(scene.ui.Drag(card->gameObject(), {0, 0}, {5, 0}, 2));
  EXPECT_EQ(inside, 1);
  // A drag past the threshold scrolls instead, and the button lets go as the drag begins.
  EXPECT_TRUE(scene.ui.Drag(card->gameObject(), {0, 0}, {-100, 0}, 4));
  EXPECT_EQ(inside, 1);
  EXPECT_FALSE(card->isPressed());
  // The offset is the whole 100 pixels of the drag, including the part before the threshold was
  // passed.
  EXPECT_NEAR(scroll->contentPosition().x, -100.0f, 1e-3);
  // The masked button does not take the pointer where it lies outside the view.
  EXPECT_EQ(scene.ui.HitTest({550, 50}), nullptr);
  // After scrolling by −100 the far button spans x from 500 to 600, so the point lies on it, but
  // beyond the view's right edge at 400. Its counter must stay at 0.
  scene.ui.PointerDown(0, {550, 50});
  scene.ui.PointerUp(0, {550, 50});
  EXPECT_EQ(outside, 0);
}

TEST(PointerRoutingTest, ATargetDestroyedWhilePressedGetsNothingMore) {
  UiTestScene scene;
  int clicks = 0;
  Button* button = scene.CountingButton("Button", nullptr, 0, 0, 100, 100, &clicks);
  scene.ui.PointerDown(0, {50, 50});
  // The hit test must skip the object at once, before any step. `button` may not be used from here
  // on.
  scene.world.Destroy(&button->gameObject());
  EXPECT_EQ(scene.ui.HitTest({50, 50}), nullptr);
  // A frame passes between destruction and release, so the pointer's press refers to a target that
  // is gone. The release must cope with that and still mark the pointer as up.
  scene.world.Step(1.0 / 60.0);
  scene.ui.PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scene.ui.IsPointerDown(0));
}

TEST(PointerRoutingTest, DragSurfaceReportsBeginEachDragWithThePositionAndEnd) {
  UiTestScene scene;
  GameObject* area = scene.Panel("DragArea", nullptr, 200, 100, 400, 300);
  // Fully transparent, yet it still takes the pointer: hits do not depend on the colour's alpha.
  area->GetComponent<Image>()->SetColor({0, 0, 0, 0});
  auto* surface = area->AddComponent<DragSurface>();
  std::vector<std::string> seen;
  // Makes a listener that writes its label and the position, cut to whole pixels. `what` is
  // captured by value because the parameter is gone by the time the listener runs, while `seen`
  // outlives them all.
  auto note = [&](const char* what) {
    return [&seen, what](glm::vec2 p) {
      seen.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
  };
  surface->onBeginDrag.Add(note("begin"));
  surface->onDrag.Add(note("drag"));
  ListenerToken end = surface->onEndDrag.Add(note("end"));
  // Centre (400, 250); the first 6-pixel step stays within the drag threshold.
  EXPECT_TRUE(scene.ui.Drag(*area, {0, 0}, {18, -12}, 3));
  // Three steps of (6, -4) lead to (406, 246), (412, 242) and (418, 238). The drag begins on the
  // second, with the position of that moment and not of the press, and the same move also reports
  // a first drag.
  EXPECT_EQ(seen, (std::vector<std::string>{"begin 412,242", "drag 412,242", "drag 418,238", "end 418,238"}));
  EXPECT_FALSE(surface->isDragging());
  surface->onEndDrag.Remove(end);
  seen.clear();
  scene.ui.Drag(*area, {0, 0}, {50, 0}, 1);
  // The single step passes the threshold, so begin and drag share one position. No end is noted
  // because that listener was removed.
  EXPECT_EQ(seen, (std::vector<std::string>{"begin 450,250", "drag 450,250"}));
  // A tap is no drag.
  seen.clear();
  // The full way is about 5.7 pixels, which stays within the threshold.
  scene.ui.Drag(*area, {0, 0}, {4, 4}, 2);
  EXPECT_TRUE(seen.empty());
}

TEST(PointerRoutingTest, SiblingOrderChangesCountFromTheNextFrameOrAfterInvalidate) {
  UiTestScene scene;
  GameObject* a = scene.Panel("A", nullptr, 0, 0, 200, 200);
  GameObject* b = scene.Panel("B", nullptr, 100, 100, 200, 200);
  // The two panels overlap from 100 to 200 on both axes, so the point lies on both and their order
  // decides.
  EXPECT_EQ(scene.ui.HitTest({150, 150}), b);
  a->transform().SetAsLastSibling();
  scene.world.Step(1.0 / 60.0);
  EXPECT_EQ(scene.ui.HitTest({150, 150}), a);
  b->transform().SetAsLastSibling();
  // Makes the new order count without a step in between.
  scene.ui.Invalidate();
  EXPECT_EQ(scene.ui.HitTest({150, 150}), b);
  // The draw list follows the same order.
  const auto& drawn = scene.ui.DrawList();
  // Drawn back to front: the last entry is on top and is the one the hit test returned.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(&drawn[0].graphic->gameObject(), a);
  EXPECT_EQ(&drawn[1].graphic->gameObject(), b);
}

}  // namespace
}  // namespace fr::test
