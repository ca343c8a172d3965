// Navigation and traffic components from scene files.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWalkable.h"
#include "engine/traffic/CrossroadLight.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficWaypoint.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads navigation and traffic components from scene JSON and checks their fields, references and
// a few results computed from them. RunCases puts each component on an object named It in a fresh
// world and adds the extra objects given as its last argument, which the references and the
// lambdas find by id or name. The lambdas then call operations or query methods on the loaded
// component. The bare type test covers the same components without any field.
class NavTrafficTypesTest : public enginetypes::EngineTypesTest {};

TEST_F(NavTrafficTypesTest, EveryNavAndTrafficTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"NavAgent", "NavWalkable", "TrafficWaypoint", "CrossroadLight", "TrafficCar"});
}

TEST_F(NavTrafficTypesTest, NavFieldsFromSceneFilesReachTheComponents) {
  RunCases({
      {R"({"type": "NavAgent", "speed": 5, "acceleration": 12, "angularSpeed": 360, "radius": 0.4, "height": 1.8,
           "stoppingDistance": 0.5, "baseOffset": 0.1, "updatePosition": false, "updateRotation": false})",
       [](GameObject& it) {
         auto* a = it.GetComponent<fr::NavAgent>();
         EXPECT_EQ(a->speed, 5.0f);
         EXPECT_FALSE(a->updatePosition);
         std::string error;
         // An ASSERT in a lambda leaves only that lambda, so RunCases still goes on to the next
         // case.
         ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(it, "Stop", fr::Value(), error)) << error;
         EXPECT_TRUE(a->isStopped());
         ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(it, "Resume", fr::Value(), error)) << error;
         EXPECT_FALSE(a->isStopped());
         // Without a navigation mesh the destination cannot be taken.
         ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(it, "SetDestination", fr::Value(it.world().Find("Goal")), error))
             << error;
         // CallOp reports success because the operation was found and called. Whether the agent
         // took the destination shows only here.
         EXPECT_FALSE(a->hasPath());
       }},
      {R"({"type": "NavWalkable", "size": [10, 1, 10], "center": [0, -0.5, 0], "obstacle": true})",
       [](GameObject& it) {
         auto* w = it.GetComponent<fr::NavWalkable>();
         EXPECT_TRUE(w->isBox());
         EXPECT_TRUE(w->obstacle);
         // The box has centre y -0.5 and height 1, so its underside lies at -0.5 - 0.5 = -1. The
         // first corner is expected to be one of the lower ones.
         EXPECT_EQ(w->WorldBoxCorners().front().y, -1.0f);
       }},
      {R"({"type": "NavWalkable", "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2]})",
       [](GameObject& it) {
         auto* w = it.GetComponent<fr::NavWalkable>();
         // This case gives vertices and triangles in place of a size, which makes the walkable a
         // mesh.
         EXPECT_FALSE(w->isBox());
         std::vector<float> verts;
         std::vector<int> tris;
         EXPECT_TRUE(w->AppendWorldTriangles(verts, tris));
         // Counts indices, not triangles: the single triangle gives three.
         EXPECT_EQ(tris.size(), 3u);
       }},
  },
           R"({"id": "goal", "name": "Goal", "transform": {"position": [5, 0, 5]}})");
}

TEST_F(NavTrafficTypesTest, TrafficFieldsFromSceneFilesReachTheComponents) {
  RunCases({
      {R"({"type": "TrafficWaypoint", "next": ["#w2", "#w3"], "light": "#light"})",
       [](GameObject& it) {
         auto* w = it.GetComponent<fr::TrafficWaypoint>();
         // The file names an object, but the link yields the waypoint component on it. The order
         // of "next" is kept, so index 0 is W2 and index 1 is W3.
         EXPECT_EQ(w->Next(0), it.world().Find("W2")->GetComponent<fr::TrafficWaypoint>());
         EXPECT_EQ(w->Next(1), it.world().Find("W3")->GetComponent<fr::TrafficWaypoint>());
         EXPECT_EQ(w->light.Get(), it.world().Find("Light")->GetComponent<fr::CrossroadLight>());
       }},
      {R"({"type": "CrossroadLight", "greenDuration": 5, "yellowDuration": 1, "redDuration": 6, "offset": 2,
           "greenLamp": "#w2", "yellowLamp": "#w3", "redLamp": "#light"})",
       [](GameObject& it) {
         auto* l = it.GetComponent<fr::CrossroadLight>();
         // Green covers 0 to 5 s of the cycle, yellow 5 to 6 and red 6 to 12. The offset of 2 is
         // added to the time asked for, so 3.5 becomes 5.5 and falls in yellow.
         EXPECT_EQ(l->ColorAt(0.0), fr::LightColor::Green);   // 2 s into the cycle
         EXPECT_EQ(l->ColorAt(3.5), fr::LightColor::Yellow);  // 5.5 s
         EXPECT_EQ(l->ColorAt(4.5), fr::LightColor::Red);     // 6.5 s
         // A lamp reference gives the object itself, unlike the waypoint's "light" above, which
         // gives a component.
         EXPECT_EQ(l->redLamp.Get(), it.world().Find("Light"));
       }},
      {R"({"type": "TrafficCar", "target": "#w2", "maxSpeed": 15, "acceleration": 4, "braking": 8,
           "stopDistance": 3, "followDistance": 9, "lookAhead": 30, "laneWidth": 3.5, "turnSpeed": 90,
           "routeSeed": 11})",
       [](GameObject& it) {
         auto* c = it.GetComponent<fr::TrafficCar>();
         EXPECT_EQ(c->target.Get(), it.world().Find("W2")->GetComponent<fr::TrafficWaypoint>());
         EXPECT_EQ(c->routeSeed, 11u);
         EXPECT_EQ(c->laneWidth, 3.5f);
       }},
  },
           R"({"id": "w2", "name": "W2", "components": [{"type": "TrafficWaypoint"}]},
              {"id": "w3", "name": "W3", "components": [{"type": "TrafficWaypoint"}]},
              {"id": "light", "name": "Light", "components": [{"type": "CrossroadLight"}]})");
}

}  // namespace
