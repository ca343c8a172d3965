#pragma once
// UiSystem: lays out the world's canvases, keeps their draw order and routes pointer input.
//
// Layout is lazy: it is computed when something needs it (a pointer event, a hit test, the draw
// list) at most once per frame, and again when a UI property changed or a UI component was
// enabled or disabled. Transform changes (scale, parent, sibling order) made in the middle of a
// frame are seen from the next frame on, or after Invalidate. Rect queries (PlacementOf,
// ScreenRect) are always computed from the current values.
//
// Draw order: canvases by sort order; within a canvas, parents before children and later
// siblings on top. A pointer hits the topmost active, enabled graphic with raycastTarget whose
// rect (clipped by any RectMask above it) contains the point. The event then goes to the nearest
// object, from the hit one up its parents, that handles it; every handler of that kind on that
// object receives it.
//
// Pointers: the mouse (kMousePointer) and any number of touches (ids 0 and up) at once, each
// with its own press and drag. A press goes to the handler of pointer down (else of click);
// a drag goes to the handler of drag, and begins once the pointer moved by the drag threshold
// (at once when a handler there does not use the threshold). When the drag target differs from
// the press target, the press target gets its pointer up as the drag begins and no click follows.
// A click is sent when the release is over the same object that took the press.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiPlacement.h"

namespace fr {

class Canvas;
class GameObject;
class Graphic;
class RectMask;
class RectTransform;
class UiBehaviour;
class World;

// One graphic to draw, in screen pixels; `clip` is where it may show.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  UiRect rect;
  UiRect clip;
};

class UiSystem final : public WorldSystem {
 public:
  static constexpr int kMousePointer = -1;

  explicit UiSystem(World& world);
  ~UiSystem() override;
  // The world's UI system, added on first use.
  static UiSystem& Of(World& world);
  // Makes every UI system lay out again before its next use (called by UI property setters).
  static void MarkLayoutDirty() { ++revision_; }

  // Screen size in pixels (the window sets it; 1280 × 720 until then). Each axis at least 1.
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 pixels);
  // The player's UI scale (the "ui.scale" setting, 0.75 to 2; see Canvas::ScaleFactorFor), read
  // again whenever the settings change.
  static constexpr const char* kUiScaleSetting = "ui.scale";
  float userScale() const {
    SyncUserScale();
    return userScale_;
  }
  void SetUserScale(float scale);
  // Pixels a pointer must move before a drag begins (default 10).
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);

  // --- pointer input: screen pixels, origin at the top left, y down ---
  // A pointer id that is already down is released at its last position first.
  void PointerDown(int pointerId, glm::vec2 position);
  // Ignored for a pointer that is not down.
  void PointerMove(int pointerId, glm::vec2 position);
  // Ignored for a pointer that is not down.
  void PointerUp(int pointerId, glm::vec2 position);
  // Ends the pointer without a click: pointer up and end of drag are still sent.
  void CancelPointer(int pointerId);
  void CancelAllPointers();
  bool IsPointerDown(int pointerId) const;

  // --- driving the UI by element (tests, scenarios) ---
  // Presses and releases the mouse at the centre of the element's rect, honouring hit tests: a
  // covered element is not clicked, the cover is. True when the press hit the element or
  // something below it in the hierarchy; otherwise a warning names what was hit.
  bool Click(GameObject& element);
  // Presses the mouse at the element's centre + `from`, moves in `steps` equal steps to centre +
  // `to` and releases there (offsets in screen pixels). Returns as Click does.
  bool Drag(GameObject& element, glm::vec2 from, glm::vec2 to, int steps = 5);

  // --- queries ---
  // The object of the topmost raycast target at the point, or nullptr.
  GameObject* HitTest(glm::vec2 position);
  // True when a raycast target is at the point (the pointer is over the UI).
  bool IsOverUi(glm::vec2 position) { return HitTest(position) != nullptr; }
  // Where the object is now, from the current values; invalid when it is not under an enabled
  // canvas. Inactive objects are placed as if they were active.
  UiPlacement PlacementOf(const GameObject& object) const;
  // The object's rect in screen pixels now; empty when it is not under a canvas.
  UiRect ScreenRect(const GameObject& object) const;
  // The root canvas the object is drawn on, or nullptr.
  Canvas* CanvasOf(const GameObject& object) const;

  // Graphics in draw order (bottom first), laid out for this frame.
  const std::vector<UiDrawItem>& DrawList();
  // Lays out now, even when nothing changed.
  void Layout();
  // The next use lays out again.
  void Invalidate() { layoutValid_ = false; }

  void OnSceneLoaded(World&) override { Invalidate(); }

  // --- used by UiBehaviour ---
  void Register(UiBehaviour& b);
  void Unregister(UiBehaviour& b);

 private:
  // What the UI components of one object are, kept while any of them is active and enabled.
  struct ObjectUi {
    std::vector<UiBehaviour*> members;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<UiBehaviour*> handlers;
    uint32_t handled = 0;
  };
  struct Target {
    GameObject* object;
    UiRect rect;
    UiRect clip;
  };
  struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useThreshold = true;
  };

  void Summarize(ObjectUi& ui);
  const ObjectUi* Find(const GameObject* object) const;
  void EnsureLayout();
  void Visit(GameObject& object, const UiPlacement& parent, const UiRect& clip);
  void VisitPlaced(GameObject& object, const ObjectUi* ui, const UiPlacement& placed, const UiRect& clip);
  bool IsRootCanvas(const Canvas& canvas) const;
  // The nearest object from `from` up its parents with an active handler of `bit`, or nullptr.
  GameObject* FindHandler(GameObject* from, uint32_t bit) const;
  // Calls every active handler of `bit` on the object.
  void Dispatch(GameObject* target, uint32_t bit, const PointerEvent& e);
  PointerEvent MakeEvent(const Pointer& p) const;
  Pointer* FindPointer(int id);
  void Release(int pointerId, glm::vec2 position, bool allowClick);
  bool Reaches(GameObject& element, glm::vec2 position);

  World& world_;
  glm::vec2 screenSize_{1280.0f, 720.0f};
  // Takes "ui.scale" from the settings when they changed since the last look.
  void SyncUserScale() const;
  mutable float userScale_ = 1.0f;
  mutable uint64_t settingsRevision_ = UINT64_MAX;
  float dragThreshold_ = 10.0f;
  std::unordered_map<const GameObject*, ObjectUi> objects_;
  std::vector<Canvas*> canvases_;
  std::vector<Pointer> pointers_;

  // layout of the current frame
  bool layoutValid_ = false;
  uint64_t layoutRevision_ = 0;
  int64_t layoutFrame_ = -1;
  std::vector<UiDrawItem> draw_;
  std::vector<Target> targets_;

  static inline uint64_t revision_ = 1;
};

}  // namespace fr
