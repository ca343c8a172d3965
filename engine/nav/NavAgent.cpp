/*
 * Passes an agent's commands and queries on to the crowd of the world's navigation system, and
 * keeps the destination and the path, stop and arrival flags itself. OnEnable has to run first,
 * since it finds the system and joins the crowd; before that, commands move nothing and queries
 * give zero or false. The flags survive when the crowd is remade, so the destination can be sent
 * again.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshSystem.h"

namespace fr {

void NavAgent::OnEnable() {
  system_ = &NavMeshSystem::Of(world());
  system_->crowd().Add(*this);
}

void NavAgent::OnDisable() {
  if (system_) system_->crowd().Remove(*this);
  hasPath_ = false;
  arrived_ = false;
}

bool NavAgent::SetDestination(const glm::vec3& target) {
  // system_ stays set after OnDisable, so the enabled test is what turns a disabled agent away.
  if (!system_ || !isActiveAndEnabled()) return false;
  system_->EnsureMesh();
  glm::vec3 onMesh;
  NavMeshSystem::PolyRef poly = 0;
  if (!system_->Snap(target, onMesh, poly)) return false;
  destination_ = onMesh;
  hasPath_ = true;
  arrived_ = false;
  // A stopped agent only stores the destination; Resume sends it.
  if (!stopped_) system_->crowd().Request(*this);
  return true;
}

void NavAgent::Stop() {
  stopped_ = true;
  if (system_) system_->crowd().Halt(*this);
}

void NavAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  if (system_ && hasPath_) system_->crowd().Request(*this);
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  if (system_) system_->crowd().Halt(*this);
}

bool NavAgent::Warp(const glm::vec3& position) {
  if (!system_) return false;
  system_->EnsureMesh();
  return system_->crowd().Warp(*this, position);
}

bool NavAgent::pathPending() const { return hasPath_ && system_ && system_->crowd().Pending(*this); }

bool NavAgent::pathPartial() const { return hasPath_ && system_ && system_->crowd().Partial(*this); }

float NavAgent::remainingDistance() const {
  if (!hasPath_ || !system_) return 0.0f;
  return system_->crowd().RemainingDistance(*this);
}

glm::vec3 NavAgent::velocity() const { return system_ ? system_->crowd().Velocity(*this) : glm::vec3(0.0f); }

bool NavAgent::isOnNavMesh() const { return system_ && system_->crowd().OnMesh(*this); }

}  // namespace fr
