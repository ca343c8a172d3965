/*
 * Keeps the registry of enabled agents and the Detour crowd slots they hold, and advances them one
 * step at a time. Add, Recreate and Warp all go through Join, which snaps the agent to the mesh,
 * takes a slot and sends its destination again. Step first takes in outside changes (moved
 * objects, edited parameters), updates the crowd once, then lets Place write positions back and
 * decide arrival. A crowdIndex_ of -1 means no slot and is tested before the crowd is used. Slot
 * numbers do not survive Recreate, which Join and PushParams may trigger.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace fr {
namespace {

constexpr float kArriveDistance = 0.05f;  // an agent this close to its destination has arrived
constexpr float kWarpThreshold = 1e-3f;   // object moved this far from the crowd's position: warp
constexpr float kTurnMinSpeed = 0.1f;     // slower than this the object keeps its heading
constexpr float kProgress = 0.01f;        // getting closer by less than this is no progress
constexpr float kStallTime = 0.5f;        // seconds without progress near the end that end the path
const float kZero[3] = {0.0f, 0.0f, 0.0f};

// Obstacle avoidance sampling per quality level (divisions, rings, depth).
void SetAvoidance(dtCrowd& crowd) {
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    // Slot 0 is the template for all four levels. The first pass already changes it, which does no
    // harm because the later passes set the same four fields again.
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = levels[i][0];
    p.adaptiveRings = levels[i][1];
    p.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

// Distance along the steering corners to the end of the path, or FLT_MAX when the end is
// farther than the corners reach.
float CornerDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return 0.0f;
  // FLT_MAX fails both distance tests in Place, so an agent still far from its end neither arrives
  // nor counts as stalled.
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return FLT_MAX;
  float d = 0.0f;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += dtVdist(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  return d;
}

// Agents that avoid others look for neighbours within 12 radii; agents that only follow their
// path look for none (they may pass through one another where nobody watches), so their
// neighbour search costs nothing however dense the crowd is.
dtCrowdAgentParams MakeParams(const NavAgent& a, int quality, bool avoiding) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  // With a radius of 0.5 m neighbours are sought within 6 m, and the optimization range below is
  // 15 m.
  p.collisionQueryRange = avoiding ? p.radius * 12.0f : 0.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  // No separation: it pushes agents that stand near each other off their destinations.
  p.updateFlags = avoiding ? DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                 DT_CROWD_OBSTACLE_AVOIDANCE
                           : DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  // Only levels 0 to 3 are filled by SetAvoidance, so a setting of 7 becomes 3.
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(quality, 0, 3));
  p.queryFilterType = 0;
  return p;
}

bool Waiting(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavCrowd::NavCrowd(NavMeshSystem& system) : system_(system) {}

NavCrowd::~NavCrowd() = default;

int NavCrowd::crowdCount() const {
  int n = 0;
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get(); a && a->crowdIndex_ >= 0) ++n;
  return n;
}

void NavCrowd::Add(NavAgent& agent) {
  for (const auto& r : agents_)
    if (r.Id() == agent.Id()) return;
  agents_.emplace_back(&agent);
  agent.crowdIndex_ = -1;
  agent.written_ = false;
  // Join warns once per registration; clearing the flag here lets an agent that is enabled again
  // warn again.
  agent.warnedOffMesh_ = false;
  Join(agent, nullptr);
}

void NavCrowd::Remove(NavAgent& agent) {
  Leave(agent);
  // Entries whose agent no longer exists are swept out along with this one.
  std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return r.Id() == agent.Id() || !r; });
}

void NavCrowd::Recreate() {
  // The old slot numbers mean nothing in a new crowd, and Join would return early for an agent
  // that still had one.
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get()) a->crowdIndex_ = -1;
  crowd_.reset();
  dtNavMesh* mesh = system_.detourMesh();
  if (!mesh) return;
  const NavMeshSettings& s = system_.settings();
  maxRadius_ = std::max(s.agentRadius, 0.5f);
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get()) maxRadius_ = std::max(maxRadius_, a->radius);
  // The capacity never shrinks, so a doubling made by Join outlasts later rebuilds.
  capacity_ = std::max({capacity_, s.maxAgents, static_cast<int>(agents_.size()), 1});
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity_, maxRadius_, mesh)) {
    Log::Error("Navigation crowd could not be created");
    crowd_.reset();
    return;
  }
  SetAvoidance(*crowd_);
  // A Join in this loop may call Recreate again. Agents seated by that inner call keep their
  // slots, because Join returns at once for them.
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get()) Join(*a, nullptr);
}

bool NavCrowd::Join(NavAgent& a, const glm::vec3* at) {
  if (!crowd_ || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
  // Recreate seats registered agents only, which is why Add puts the agent in agents_ before
  // calling Join. A NaN radius fails the second test and causes no rebuild.
  if (!(a.radius <= maxRadius_) && a.radius > 0.0f) {
    Recreate();  // a wider agent needs a crowd made for it; every agent rejoins
    return a.crowdIndex_ >= 0;
  }
  // The mesh point lies baseOffset below the object's origin: with an offset of 1 and the object
  // at height 3, the search starts at height 2.
  const glm::vec3 from = at ? *at : a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
  glm::vec3 start;
  NavMeshSystem::PolyRef poly = 0;
  if (!system_.Snap(from, start, poly)) {
    if (!a.warnedOffMesh_) Log::Warning("NavAgent on " + a.gameObject().name + " is not on the navigation mesh");
    a.warnedOffMesh_ = true;
    return false;
  }
  const dtCrowdAgentParams p = MakeParams(a, system_.settings().avoidanceQuality, a.avoiding_);
  const int idx = crowd_->addAgent(&start.x, &p);
  if (idx < 0) {
    // addAgent returns a negative index when no slot is free. A full crowd of 10 is remade with
    // room for 20, and this agent joins during the rebuild.
    capacity_ *= 2;
    Recreate();
    return a.crowdIndex_ >= 0;
  }
  a.crowdIndex_ = idx;
  a.pushedSpeed_ = a.speed;
  a.pushedAcceleration_ = a.acceleration;
  a.pushedRadius_ = a.radius;
  a.pushedHeight_ = a.height;
  a.pushedAvoiding_ = a.avoiding_;
  // Until Place writes a position, lastWritten_ may be from an earlier slot, and Step would take
  // the difference for a teleport.
  a.written_ = false;
  // This carries a path across a rebuild or a warp, as the new slot knows no target.
  if (a.hasPath_ && !a.stopped_) Request(a);
  return true;
}

void NavCrowd::Leave(NavAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

bool NavCrowd::Request(NavAgent& a) {
  // Join sends the destination itself once the agent has a slot, so nothing is left to do here. It
  // calls back into Request only with a valid index, which ends the recursion.
  if (a.crowdIndex_ < 0) return Join(a, nullptr);
  glm::vec3 target;
  NavMeshSystem::PolyRef ref = 0;
  if (!system_.Snap(a.destination_, target, ref)) {
    a.hasPath_ = false;
    return false;
  }
  // Starting from the largest float makes the first distance measured near the end count as
  // progress.
  a.closest_ = FLT_MAX;
  a.stalled_ = 0.0f;
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  // A target that moves within its polygon slides the corridor's end instead of a new search.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->targetRef == ref && !ag->partial &&
      ag->corridor.getLastPoly() == ref &&
      ag->corridor.moveTargetPosition(&target.x, system_.detourQuery(), crowd_->getFilter(0))) {
    // The slide bypasses requestMoveTarget, so the agent's own target is brought into line with
    // the corridor's end by hand.
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    return true;
  }
  return crowd_->requestMoveTarget(a.crowdIndex_, ref, &target.x);
}

void NavCrowd::Halt(NavAgent& a) {
  // A velocity request also moves the agent to the velocity target state, by which
  // RemainingDistance recognises a halted agent.
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->requestMoveVelocity(a.crowdIndex_, kZero);
}

bool NavCrowd::Warp(NavAgent& a, const glm::vec3& position) {
  glm::vec3 p;
  NavMeshSystem::PolyRef poly = 0;
  // Snapping comes before Leave, so a position off the mesh fails with the agent still in its old
  // slot.
  if (!crowd_ || !system_.Snap(position, p, poly)) return false;
  Leave(a);
  if (!Join(a, &p)) return false;
  // Join sends nothing for a stopped agent; Halt puts the fresh slot in the same state as the one
  // it left.
  if (a.stopped_) Halt(a);
  if (a.updatePosition) {
    a.transform().SetPosition(p + glm::vec3(0.0f, a.baseOffset, 0.0f));
    // Without this record the next Step would see the move made here as one from outside and warp
    // again.
    a.lastWritten_ = p;
    a.written_ = true;
  }
  return true;
}

void NavCrowd::PushParams(NavAgent& a) {
  // The designer fields are public and can change without a call, so they are compared with the
  // values last given to the slot.
  if (a.speed == a.pushedSpeed_ && a.acceleration == a.pushedAcceleration_ && a.radius == a.pushedRadius_ &&
      a.height == a.pushedHeight_ && a.avoiding_ == a.pushedAvoiding_)
    return;
  // The crowd's largest radius is fixed at init. Rejoining after Recreate already hands over the
  // new parameters, so nothing remains to be pushed.
  if (a.radius > maxRadius_) {
    Recreate();
    return;
  }
  const dtCrowdAgentParams p = MakeParams(a, system_.settings().avoidanceQuality, a.avoiding_);
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
  a.pushedSpeed_ = a.speed;
  a.pushedAcceleration_ = a.acceleration;
  a.pushedRadius_ = a.radius;
  a.pushedHeight_ = a.height;
  a.pushedAvoiding_ = a.avoiding_;
}

void NavCrowd::SetFocus(std::vector<glm::vec3> points, float radius) {
  focus_ = std::move(points);
  focusRadius_ = std::max(radius, 0.0f);
}

bool NavCrowd::NearFocus(const NavAgent& a) const {
  if (focus_.empty()) return true;
  const glm::vec3 p = a.transform().position();
  const float r2 = focusRadius_ * focusRadius_;
  for (const glm::vec3& f : focus_) {
    // Height is ignored: with a focus radius of 10, an agent 6 away in x and 8 in z gives 100 <=
    // 100 and is near on whatever floor it stands.
    const glm::vec2 d(p.x - f.x, p.z - f.z);
    if (glm::dot(d, d) <= r2) return true;
  }
  return false;
}

void NavCrowd::Step(float dt) {
  if (!crowd_ || !(dt > 0.0f)) return;
  bool any = false;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavAgent* a = agents_[i].Get();
    if (!a || a->crowdIndex_ < 0) continue;
    if (a->updatePosition && a->written_) {
      const glm::vec3 pos = a->transform().position() - glm::vec3(0.0f, a->baseOffset, 0.0f);
      // Differences up to 1 mm, such as rounding from adding and subtracting baseOffset, do not
      // count as a move from outside.
      if (glm::length(pos - a->lastWritten_) > kWarpThreshold && !Warp(*a, pos)) continue;
    }
    if (a->crowdIndex_ < 0) continue;
    a->avoiding_ = NearFocus(*a);
    PushParams(*a);
    any = true;
  }
  // A rebuild started by Warp or PushParams can fail and leave no crowd, so the pointer is tested
  // again.
  if (!any || !crowd_) return;
  crowd_->update(dt, nullptr);
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get(); a && a->crowdIndex_ >= 0) Place(*a, dt);
}

void NavCrowd::Place(NavAgent& a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  if (!ag || !ag->active) return;
  if (a.hasPath_ && !a.stopped_) {
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float left = CornerDistance(*ag);
      bool done = left <= std::max(a.stoppingDistance, kArriveDistance);
      // Take a radius of 0.5 and no stopping distance. At 0.30 closest_ becomes 0.30; at 0.295 the
      // gain is under 0.01, so time adds up, and with steps of 0.02 s the path ends after about 25
      // of them. Reaching 0.28 in between would reset the count.
      if (!done && left <= std::max(a.radius, a.stoppingDistance)) {
        if (left < a.closest_ - kProgress) {
          a.closest_ = left;
          a.stalled_ = 0.0f;
        } else {
          a.stalled_ += dt;
          done = a.stalled_ >= kStallTime;
        }
      }
      if (done) {
        a.arrived_ = !ag->partial;
        a.hasPath_ = false;
        crowd_->requestMoveVelocity(a.crowdIndex_, kZero);
      }
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      a.hasPath_ = false;
    }
  }
  const glm::vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
  Transform& t = a.transform();
  if (a.updatePosition) {
    t.SetPosition(p + glm::vec3(0.0f, a.baseOffset, 0.0f));
    a.lastWritten_ = p;
    a.written_ = true;
  }
  if (a.updateRotation) {
    const glm::vec2 v(ag->vel[0], ag->vel[2]);
    if (glm::length(v) > kTurnMinSpeed) {
      // Headings are angles about the y axis, 0 along +z and 90 degrees along +x; v.y holds the z
      // velocity.
      const float target = std::atan2(v.x, v.y);
      const glm::vec3 f = t.forward();
      const float current = std::atan2(f.x, f.z);
      // The remainder picks the shorter way round: from 170 to -170 degrees the raw difference is
      // -340, which becomes +20.
      float diff = std::remainder(target - current, 2.0f * glm::pi<float>());
      // At 120 degrees/s and a step of 0.02 s the object turns by at most 2.4 degrees.
      const float maxStep = glm::radians(std::max(0.0f, a.angularSpeed)) * dt;
      diff = std::clamp(diff, -maxStep, maxStep);
      // The rotation is rebuilt from the heading alone, so any pitch or roll is lost.
      t.SetRotation(glm::angleAxis(current + diff, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
  }
}

glm::vec3 NavCrowd::Velocity(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return glm::vec3(0.0f);
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  return glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

bool NavCrowd::Pending(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return false;
  return Waiting(crowd_->getAgent(a.crowdIndex_)->targetState);
}

bool NavCrowd::Partial(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return false;
  return crowd_->getAgent(a.crowdIndex_)->partial;
}

bool NavCrowd::OnMesh(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return false;
  return crowd_->getAgent(a.crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

float NavCrowd::RemainingDistance(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return glm::length(a.destination_ - a.transform().position());
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  const glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
  const int n = ag->corridor.getPathCount();
  dtNavMeshQuery* query = system_.detourQuery();
  if (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    // Stopped: the crowd dropped the corridor, so measure the path it will take on Resume.
    const std::vector<glm::vec3> corners = system_.FindPath(pos, a.destination_);
    if (corners.empty()) return glm::length(a.destination_ - pos);
    float d = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
    return d;
  }
  if (Waiting(ag->targetState) || n == 0 || !query) return glm::length(a.destination_ - pos);
  // A corridor of n polygons has n - 1 shared edges, so with start and end the path needs at most
  // n + 1 points, and the buffer holds them all.
  std::vector<float> pts(static_cast<size_t>(n + 2) * 3);
  int count = 0;
  if (dtStatusFailed(query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), n, pts.data(),
                                             nullptr, nullptr, &count, n + 2)))
    return glm::length(a.destination_ - pos);
  float d = 0.0f;
  for (int i = 1; i < count; ++i) d += dtVdist(&pts[static_cast<size_t>(i - 1) * 3], &pts[static_cast<size_t>(i) * 3]);
  return d;
}

void NavCrowd::OnMeshChanging() {
  // The crowd points into the mesh and has to go before it is replaced. The registry and hasPath_
  // stay, so Recreate can seat the agents again and resend their destinations.
  for (const auto& r : agents_)
    if (NavAgent* a = r.Get()) a->crowdIndex_ = -1;
  crowd_.reset();
}

void NavCrowd::OnMeshChanged() { Recreate(); }

void NavCrowd::OnSettingsChanged() {
  // Without a crowd nothing needs redoing, since the next Recreate reads the settings afresh.
  if (crowd_) Recreate();
}

}  // namespace fr
