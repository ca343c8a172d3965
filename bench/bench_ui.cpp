// Per-frame cost of the UI: layout of 1,000 elements plus hit tests, against a plain loop that
// computes the same rects from a flat array.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kPanels = 40;
constexpr int kButtonsPerPanel = 12;  // each with a label: 40 × (1 + 12 × 2) = 1,000 elements
// The canvas itself is not counted. BM_UiLayoutAndHitTest1000 compares this number with the draw
// list.
constexpr int kElements = kPanels * (1 + kButtonsPerPanel * 2);
constexpr int kHitTests = 8;

// Points in pixels of the 1280×720 screen. The plain loop converts them to canvas units itself.
const glm::vec2 kProbes[kHitTests] = {{10, 10},   {200, 150}, {640, 360}, {1000, 500},
                                      {1270, 710}, {333, 600}, {900, 90},  {50, 700}};

void Place(fr::GameObject* o, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos, glm::vec2 size) {
  auto* r = o->AddComponent<fr::RectTransform>();
  r->SetAnchors(aMin, aMax);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
}

// A canvas of 40 panels in a grid, each with 12 buttons that carry a text label.
void BuildUi(fr::World& world) {
  fr::UiSystem::Of(world).SetScreenSize({1280, 720});
  fr::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<fr::Canvas>()->SetReferenceResolution({1920, 1080});
  for (int p = 0; p < kPanels; ++p) {
    fr::GameObject* panel = world.CreateObject("Panel", canvas);
    // Eight columns by five rows, as fractions of the canvas. Panel 13 is column 5, row 1, with
    // anchors from (0.625, 0.2) to (0.75, 0.4); the size delta of -8 then makes it 8 units smaller
    // each way.
    float col = static_cast<float>(p % 8), row = static_cast<float>(p / 8);
    Place(panel, {col / 8, row / 5}, {(col + 1) / 8, (row + 1) / 5}, {0, 0}, {-8, -8});
    panel->AddComponent<fr::Image>();
    for (int b = 0; b < kButtonsPerPanel; ++b) {
      fr::GameObject* button = world.CreateObject("Button", panel);
      // Three columns by four rows inside the panel: button 7 is column 1, row 2.
      float bc = static_cast<float>(b % 3), br = static_cast<float>(b / 3);
      Place(button, {bc / 3, br / 4}, {(bc + 1) / 3, (br + 1) / 4}, {0, 0}, {-4, -4});
      button->AddComponent<fr::Image>();
      button->AddComponent<fr::Button>();
      fr::GameObject* label = world.CreateObject("Label", button);
      Place(label, {0, 0}, {1, 1}, {0, 0}, {-6, -6});
      label->AddComponent<fr::Text>()->SetText("Go");
    }
  }
}

// Layout from scratch and the hit tests of a frame, as the UI system does them.
void BM_UiLayoutAndHitTest1000(benchmark::State& state) {
  fr::World world;
  BuildUi(world);
  fr::UiSystem& ui = fr::UiSystem::Of(world);
  // Without the expected 1,000 elements the comparison with the plain loop and the per-element
  // counter would be wrong, so the run is marked as failed.
  if (ui.DrawList().size() != static_cast<size_t>(kElements)) state.SkipWithError("unexpected element count");
  for (auto _ : state) {
    ui.Layout();
    for (const glm::vec2& p : kProbes) benchmark::DoNotOptimize(ui.HitTest(p));
  }
  state.counters["elements"] = kElements;
  // The rate is elements times iterations per second, and inverting it gives time per element. An
  // iteration of 50 µs shows as 50 ns; that time includes the eight hit tests.
  state.counters["ns/element"] =
      benchmark::Counter(static_cast<double>(kElements), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiLayoutAndHitTest1000)->Unit(benchmark::kMicrosecond);

// Hit tests alone on a layout that is still valid (later pointer events of the same frame).
void BM_UiHitTestCached1000(benchmark::State& state) {
  fr::World world;
  BuildUi(world);
  fr::UiSystem& ui = fr::UiSystem::Of(world);
  // One layout outside the timed loop, so only the hit tests are measured.
  ui.Layout();
  for (auto _ : state)
    for (const glm::vec2& p : kProbes) benchmark::DoNotOptimize(ui.HitTest(p));
}
BENCHMARK(BM_UiHitTestCached1000)->Unit(benchmark::kMicrosecond);

// Baseline: the same anchor arithmetic and hit tests over a flat array in hierarchy order.
struct PlainRect {
  // Index into the same vector, -1 for the root. Parents are pushed before their children, so one
  // forward pass always finds the parent's rect already computed.
  int parent;
  glm::vec2 aMin, aMax, pivot, pos, size;
  glm::vec2 min, max;  // computed, canvas units
};

void BM_PlainRectLoop1000(benchmark::State& state) {
  std::vector<PlainRect> rects;
  // The root stands for the canvas and has its final rect from the start. Both loops below leave
  // index 0 out, so it is neither recomputed nor hit.
  rects.push_back({-1, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}});
  for (int p = 0; p < kPanels; ++p) {
    int panel = static_cast<int>(rects.size());
    float col = static_cast<float>(p % 8), row = static_cast<float>(p / 8);
    rects.push_back({0, {col / 8, row / 5}, {(col + 1) / 8, (row + 1) / 5}, {.5f, .5f}, {0, 0}, {-8, -8}, {}, {}});
    for (int b = 0; b < kButtonsPerPanel; ++b) {
      int button = static_cast<int>(rects.size());
      float bc = static_cast<float>(b % 3), br = static_cast<float>(b / 3);
      rects.push_back({panel, {bc / 3, br / 4}, {(bc + 1) / 3, (br + 1) / 4}, {.5f, .5f}, {0, 0}, {-4, -4}, {}, {}});
      rects.push_back({button, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-6, -6}, {}, {}});
    }
  }
  // Screen pixels per canvas unit, 2/3. The width gives the same value (1280 / 1920), so one
  // factor serves both axes.
  const float scale = 720.0f / 1080.0f;
  for (auto _ : state) {
    for (size_t i = 1; i < rects.size(); ++i) {
      PlainRect& r = rects[i];
      const PlainRect& p = rects[static_cast<size_t>(r.parent)];
      glm::vec2 psize = p.max - p.min;
      // For panel 0 the anchors span (0, 0) to (240, 216). The delta of -8 gives a size of 232 ×
      // 208 around the pivot point (120, 108), hence min (4, 4) and max (236, 212).
      glm::vec2 a0 = p.min + r.aMin * psize, a1 = p.min + r.aMax * psize;
      glm::vec2 size = (a1 - a0) + r.size;
      glm::vec2 pivot = a0 + (a1 - a0) * r.pivot + r.pos;
      r.min = pivot - r.pivot * size;
      r.max = pivot + (glm::vec2(1.0f) - r.pivot) * size;
    }
    for (const glm::vec2& probe : kProbes) {
      // Probes count y from the top and the rects from the bottom, hence the flip. Probe (200,
      // 150) becomes (300, 855).
      glm::vec2 q(probe.x / scale, (720.0f - probe.y) / scale);
      int hit = -1;
      // Runs from the last rect down to index 1, so a child is tested before its parent and the
      // first match is the topmost one.
      for (size_t i = rects.size(); i-- > 1;)
        if (q.x >= rects[i].min.x && q.x <= rects[i].max.x && q.y >= rects[i].min.y && q.y <= rects[i].max.y) {
          hit = static_cast<int>(i);
          break;
        }
      benchmark::DoNotOptimize(hit);
    }
    // Makes the compiler treat the computed rects as read, so it can't drop the writes.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainRectLoop1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
