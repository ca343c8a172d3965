#pragma once
// The DetourCrowd behind NavAgent: which agents are enabled, their crowd slots, and the fixed
// step that steers them and moves their objects. Owned by NavMeshSystem; main thread only.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

class dtCrowd;

namespace fr {

class NavAgent;
class NavMeshSystem;

class NavCrowd {
 public:
  explicit NavCrowd(NavMeshSystem& system);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Registers an enabled agent; it joins the crowd at once when a mesh exists (else later).
  void Add(NavAgent& agent);
  // Takes the agent out of the crowd and the registry.
  void Remove(NavAgent& agent);
  // Sends the agent's destination to the crowd; false when it cannot be placed on the mesh.
  bool Request(NavAgent& agent);
  // Asks the agent to brake to a standstill, keeping its corridor.
  void Halt(NavAgent& agent);
  // Re-places the agent at the mesh point nearest `position`; false when none is near.
  bool Warp(NavAgent& agent, const glm::vec3& position);

  glm::vec3 Velocity(const NavAgent& agent) const;
  float RemainingDistance(const NavAgent& agent) const;
  bool Pending(const NavAgent& agent) const;
  bool Partial(const NavAgent& agent) const;
  bool OnMesh(const NavAgent& agent) const;

  // Agents farther than `radius` (across the ground) from every point, such as the camera and the
  // objectives, follow their paths without steering around other agents, which costs far less in
  // a dense crowd; the nearer ones avoid as usual. No points (the default): every agent avoids.
  // Applies from the next step.
  void SetFocus(std::vector<glm::vec3> points, float radius);

  // Steers every agent by `dt` seconds, then places their objects and notes arrivals.
  void Step(float dt);
  // The mesh is about to be replaced: every agent leaves the crowd.
  void OnMeshChanging();
  // A new mesh (or none) is in place: the crowd is made anew and the agents rejoin.
  void OnMeshChanged();
  // Capacity or avoidance quality may have changed.
  void OnSettingsChanged();

  // Agents registered (enabled), and of those the ones in the crowd.
  int agentCount() const { return static_cast<int>(agents_.size()); }
  int crowdCount() const;
  dtCrowd* detourCrowd() const { return crowd_.get(); }

 private:
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const;
  };
  void Recreate();
  bool Join(NavAgent& agent, const glm::vec3* at);
  void Leave(NavAgent& agent);
  void PushParams(NavAgent& agent);
  void Place(NavAgent& agent, float dt);
  bool NearFocus(const NavAgent& agent) const;

  NavMeshSystem& system_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::vector<Ref<NavAgent>> agents_;
  int capacity_ = 0;
  float maxRadius_ = 0.0f;
  std::vector<glm::vec3> focus_;
  float focusRadius_ = 0.0f;
};

}  // namespace fr
