// Per-frame cost of the object model: hook dispatch against a plain loop of virtual calls, and
// sleeping sequences against none; building and activating large object sets against plain creation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

constexpr int kCount = 10000;

struct Ticker : fr::Component {
  int ticks = 0;
  Ticker() { WantUpdate(); }
  void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

struct Idle : fr::Component {};

// Baseline: a plain loop of virtual OnUpdate calls over the same world's components.
void BM_PlainVirtualLoop(benchmark::State& state) {
  fr::World world;
  std::vector<fr::Component*> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(world.CreateObject("t")->AddComponent<Ticker>());
  for (auto _ : state)
    for (fr::Component* c : objects) c->OnUpdate();
}
BENCHMARK(BM_PlainVirtualLoop);

// A whole frame with 10,000 opted-in components (no fixed step falls in a 1 ms frame).
void BM_UpdateDispatch(benchmark::State& state) {
  fr::World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("t")->AddComponent<Ticker>();
  world.Step(0.001);
  for (auto _ : state) world.Step(0.001);
}
BENCHMARK(BM_UpdateDispatch);

// 10,000 components that did not opt in: the frame should cost what an empty one does.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  fr::World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("i")->AddComponent<Idle>();
  world.Step(0.001);
  for (auto _ : state) world.Step(0.001);
}
BENCHMARK(BM_FrameWithIdleComponents);

void BM_EmptyFrame(benchmark::State& state) {
  fr::World world;
  world.CreateObject("one")->AddComponent<Idle>();
  world.Step(0.001);
  for (auto _ : state) world.Step(0.001);
}
BENCHMARK(BM_EmptyFrame);

struct Sleeper : fr::Component {
  fr::Sequence Sleep() { co_await fr::Wait(1e9); }
  fr::Sequence SleepReal() { co_await fr::WaitRealtime(1e9); }
};

// A frame with one ticking component and no sequences: the baseline of the next one.
void BM_FrameNoSequences(benchmark::State& state) {
  fr::World world;
  world.CreateObject("t")->AddComponent<Ticker>();
  world.CreateObject("s")->AddComponent<Sleeper>();
  world.Step(0.001);
  for (auto _ : state) world.Step(0.001);
}
BENCHMARK(BM_FrameNoSequences);

void BM_FrameSleepingSequences(benchmark::State& state) {
  fr::World world;
  world.CreateObject("t")->AddComponent<Ticker>();
  auto* s = world.CreateObject("s")->AddComponent<Sleeper>();
  for (int i = 0; i < kCount / 2; ++i) s->StartSequence(s->Sleep());
  for (int i = 0; i < kCount / 2; ++i) s->StartSequence(s->SleepReal());
  world.Step(0.001);
  for (auto _ : state) world.Step(0.001);
}
BENCHMARK(BM_FrameSleepingSequences);

// Baseline: n objects (pairs of a root and a child) created outside a build, hooks at once.
void BM_CreateObjects(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0)) / 2;
  for (auto _ : state) {
    fr::World world;
    for (int i = 0; i < pairs; ++i) world.CreateObject("c", world.CreateObject("r"))->AddComponent<Idle>();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateObjects)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same objects created inside a build and activated when it closes, as a scene load does;
// the time per object must not grow with the size of the build.
void BM_BuildAndActivateObjects(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0)) / 2;
  for (auto _ : state) {
    fr::World world;
    world.OpenBuild(world.activeSceneHandle());
    for (int i = 0; i < pairs; ++i) world.CreateObject("c", world.CreateObject("r"))->AddComponent<Idle>();
    world.CloseBuild();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndActivateObjects)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
