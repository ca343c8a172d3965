// Navigation costs. Path query: NavMeshSystem::FindPath against the raw Detour calls it wraps
// (findPath + findStraightPath with the end polygons already known) on a 30-corner zigzag; the
// wrapper should stay within 2x. Crowd: one fixed step of 100 moving agents (target < 1 ms),
// next to the bare dtCrowd::update of the same crowd, and of 1,000 agents with and without a
// focus outside which agents do not avoid one another. Route line: a guidance drawer rebuilt for
// a new target on the same zigzag (target < 1 ms). Mesh build time for reference.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/render/LineRenderer.h"
#include "game/guidance/ShortestPathHandling.h"

namespace {

void Box(fr::World& world, glm::vec3 center, glm::vec3 size, bool obstacle) {
  fr::GameObject* o = world.CreateObject(obstacle ? "wall" : "ground");
  o->transform().SetPosition(center);
  auto* w = o->AddComponent<fr::NavWalkable>();
  w->size = size;
  w->obstacle = obstacle;
}

// 100 x 40 m ground crossed by 13 walls whose gaps alternate between the two sides.
void Zigzag(fr::World& world) {
  Box(world, {0.0f, -0.25f, 0.0f}, {100.0f, 0.5f, 40.0f}, false);
  for (int i = 0; i < 13; ++i) {
    const float x = -36.0f + 6.0f * static_cast<float>(i);
    Box(world, {x, 1.0f, (i % 2 == 0) ? 4.0f : -4.0f}, {1.0f, 2.0f, 32.0f}, true);
  }
}
const glm::vec3 kFrom(-47.0f, 0.0f, 0.0f), kTo(47.0f, 0.0f, 0.0f);

struct ZigzagWorld {
  ZigzagWorld() {
    fr::Log::SetConsole(false);
    Zigzag(world);
    nav.Rebuild();
  }
  fr::World world;
  fr::NavMeshSystem& nav = fr::NavMeshSystem::Of(world);
};

void BM_RawDetourPath(benchmark::State& state) {
  ZigzagWorld z;
  dtNavMeshQuery* q = z.nav.detourQuery();
  const dtQueryFilter& filter = z.nav.detourFilter();
  glm::vec3 start, end;
  fr::NavMeshSystem::PolyRef startRef = 0, endRef = 0;
  if (!q || !z.nav.Snap(kFrom, start, startRef) || !z.nav.Snap(kTo, end, endRef)) {
    state.SkipWithError("no mesh");
    return;
  }
  std::vector<dtPolyRef> path(4096);
  std::vector<float> straight(4096 * 3);
  int corners = 0;
  for (auto _ : state) {
    int n = 0;
    q->findPath(startRef, endRef, &start.x, &end.x, &filter, path.data(), &n, 4096);
    q->findStraightPath(&start.x, &end.x, path.data(), n, straight.data(), nullptr, nullptr, &corners, 4096);
    benchmark::DoNotOptimize(straight.data());
  }
  state.counters["corners"] = corners;
}
BENCHMARK(BM_RawDetourPath);

void BM_NavMeshFindPath(benchmark::State& state) {
  ZigzagWorld z;
  std::vector<glm::vec3> corners;
  for (auto _ : state) {
    z.nav.FindPath(kFrom, kTo, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_NavMeshFindPath);

// The allocating form, as game code calls it each frame.
void BM_NavMeshFindPathNewVector(benchmark::State& state) {
  ZigzagWorld z;
  size_t n = 0;
  for (auto _ : state) {
    std::vector<glm::vec3> corners = z.nav.FindPath(kFrom, kTo);
    n = corners.size();
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = static_cast<double>(n);
}
BENCHMARK(BM_NavMeshFindPathNewVector);

// The route line of a guidance drawer rebuilt for a new target, the target alternating between
// the two ends of the zigzag so every frame is a new 30-corner path: the path query, the live
// line's ten points and the full-screen map's whole path (target < 1 ms; next to
// BM_NavMeshFindPath, the query alone).
void BM_RouteLineRebuildOnNewTarget(benchmark::State& state) {
  ZigzagWorld z;
  fr::GameObject* drawer = z.world.CreateObject("Navigator");
  drawer->transform().SetPosition(kFrom);
  auto* route = drawer->AddComponent<game::ShortestPathHandling>();
  auto* line = z.world.CreateObject("Line", drawer)->AddComponent<fr::LineRenderer>();
  auto* full = z.world.CreateObject("FullScreenLine")->AddComponent<fr::LineRenderer>();
  route->lineR = {line, line};
  route->full_screen_line_renderer = full;
  fr::GameObject* goals[2] = {z.world.CreateObject("Far"), z.world.CreateObject("Farther")};
  goals[0]->transform().SetPosition(kTo);
  goals[1]->transform().SetPosition(kTo + glm::vec3(0.0f, 0.0f, 8.0f));
  int i = 0;
  for (auto _ : state) {
    route->SetTarget(goals[i++ & 1]);
    route->Refresh();
    route->FullScreenMapPath(true);
    benchmark::DoNotOptimize(full->positions().data());
  }
  state.counters["corners"] = static_cast<double>(full->positionCount());
  state.counters["drawn"] = static_cast<double>(line->positionCount());
}
BENCHMARK(BM_RouteLineRebuildOnNewTarget)->Unit(benchmark::kMicrosecond);

// 60 x 60 m ground with a few blocks and `n` agents (on a grid, 3 m apart or closer) that always
// have somewhere to go.
struct CrowdWorld {
  explicit CrowdWorld(int n = 100) {
    fr::Log::SetConsole(false);
    Box(world, {0.0f, -0.25f, 0.0f}, {60.0f, 0.5f, 60.0f}, false);
    for (int i = 0; i < 4; ++i)
      Box(world, {(i % 2 ? 12.0f : -12.0f), 1.0f, (i / 2 ? 12.0f : -12.0f)}, {6.0f, 2.0f, 6.0f}, true);
    nav.Rebuild();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float spacing = std::min(3.0f, 48.0f / static_cast<float>(side));
    const float start = -0.5f * spacing * static_cast<float>(side - 1);
    for (int i = 0; i < n; ++i) {
      fr::GameObject* o = world.CreateObject("agent" + std::to_string(i));
      o->transform().SetPosition({start + spacing * static_cast<float>(i % side), 0.0f,
                                  start + spacing * static_cast<float>(i / side)});
      agents.push_back(o->AddComponent<fr::NavAgent>());
    }
    for (fr::NavAgent* a : agents) NewGoal(*a);
    for (int i = 0; i < 50; ++i) Step();  // paths planned, everyone moving
  }
  void NewGoal(fr::NavAgent& a) {
    a.SetDestination({world.random().Range(-28.0f, 28.0f), 0.0f, world.random().Range(-28.0f, 28.0f)});
  }
  void Step() {
    nav.OnFixedStep(world);
    for (fr::NavAgent* a : agents)
      if (!a->hasPath()) NewGoal(*a);
  }
  fr::World world;
  fr::NavMeshSystem& nav = fr::NavMeshSystem::Of(world);
  std::vector<fr::NavAgent*> agents;
};

void BM_CrowdStep100(benchmark::State& state) {
  CrowdWorld c;
  for (auto _ : state) c.Step();
  state.counters["agents"] = c.nav.crowd().crowdCount();
}
BENCHMARK(BM_CrowdStep100)->Unit(benchmark::kMicrosecond);

// 1,000 agents in the same area, all avoiding one another, and with the detail kept to a 15 m
// circle around one corner (the rest follow their paths without local avoidance).
void BM_CrowdStep1000(benchmark::State& state) {
  CrowdWorld c(1000);
  if (state.range(0)) {
    c.nav.crowd().SetFocus({glm::vec3(-20.0f, 0.0f, -20.0f)}, 15.0f);
    for (int i = 0; i < 5; ++i) c.Step();
  }
  for (auto _ : state) c.Step();
  state.counters["agents"] = c.nav.crowd().crowdCount();
}
BENCHMARK(BM_CrowdStep1000)->ArgName("focused")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline: the same crowd driven by bare Detour calls (update, and a new target on arrival).
void BM_RawCrowdUpdate100(benchmark::State& state) {
  CrowdWorld c;
  dtCrowd* crowd = c.nav.crowd().detourCrowd();
  dtNavMeshQuery* q = c.nav.detourQuery();
  const float ext[3] = {2.0f, 4.0f, 2.0f};
  for (auto _ : state) {
    crowd->update(0.02f, nullptr);
    for (int i = 0; i < crowd->getAgentCount(); ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      if (!ag->active || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
      if (ag->ncorners > 0 && dtVdist(ag->npos, ag->targetPos) > 0.05f) continue;
      const float goal[3] = {c.world.random().Range(-28.0f, 28.0f), 0.0f, c.world.random().Range(-28.0f, 28.0f)};
      dtPolyRef ref = 0;
      float onMesh[3];
      q->findNearestPoly(goal, ext, &c.nav.detourFilter(), &ref, onMesh);
      if (ref) crowd->requestMoveTarget(i, ref, onMesh);
    }
  }
  state.counters["agents"] = crowd->getAgentCount();
}
BENCHMARK(BM_RawCrowdUpdate100)->Unit(benchmark::kMicrosecond);

void BM_BuildZigzagMesh(benchmark::State& state) {
  fr::Log::SetConsole(false);
  fr::World world;
  Zigzag(world);
  const fr::NavGeometry g = fr::NavGeometry::Collect(world);
  fr::NavMeshSettings s;
  for (auto _ : state) {
    fr::NavBakedMesh out;
    std::string error;
    benchmark::DoNotOptimize(fr::NavMeshBuilder::Build(g, s, out, error));
  }
}
BENCHMARK(BM_BuildZigzagMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
