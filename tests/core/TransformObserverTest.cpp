// Transform observers: told of every change of a watched transform's pose or parent chain (its
// own values, a parent's, a move under another parent), never of a setter that changes nothing,
// and no longer once removed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Checks which changes in a hierarchy reach an observer on one of its transforms. Recorder turns
// each notification into an "object:tag" string, so a test can tell both whether it was told and
// for which registration. One test runs a table of single changes against a fresh three-level
// chain; the other adds and removes observers between moves of the root.
class Recorder final : public TransformObserver {
 public:
  void OnTransformChanged(const Transform& t, uint32_t tag) override {
    seen.push_back(t.gameObject().name + ":" + std::to_string(tag));
  }
  std::vector<std::string> seen;
};

TEST(TransformObserverTest, EveryPoseOrChainChangeIsToldAndNoOtherSetter) {
  struct Case {
    const char* name;
    // mid is a child of root and leaf a child of mid, while other is a root of its own. The
    // observer sits on leaf, so changes to root or mid test whether news travels down.
    std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> act;
    bool told;  // the leaf's observer hears of it
  };
  const std::vector<Case> cases = {
      {"own position", [](auto&, auto&, auto& l, auto&) { l.transform().SetLocalPosition({1, 0, 0}); }, true},
      {"own rotation", [](auto&, auto&, auto& l, auto&) { l.transform().SetEulerAngles({0, 30, 0}); }, true},
      {"own scale", [](auto&, auto&, auto& l, auto&) { l.transform().SetLocalScale({2, 2, 2}); }, true},
      {"grandparent moved", [](auto& r, auto&, auto&, auto&) { r.transform().SetPosition({0, 5, 0}); }, true},
      {"parent turned", [](auto&, auto& m, auto&, auto&) { m.transform().SetLocalEulerAngles({0, 0, 10}); }, true},
      {"moved under another parent",
       [](auto&, auto&, auto& l, auto& o) { l.transform().SetParent(&o.transform(), false); }, true},
      {"parent moved under another",
       [](auto&, auto& m, auto&, auto& o) { m.transform().SetParent(&o.transform(), true); }, true},
      {"same values again",
       [](auto&, auto&, auto& l, auto&) {
         // Each setter gets the value the transform already holds, so none of the three may
         // notify.
         l.transform().SetLocalPosition(l.transform().localPosition());
         l.transform().SetLocalRotation(l.transform().localRotation());
         l.transform().SetLocalScale(l.transform().localScale());
       },
       false},
      {"unrelated object moved", [](auto&, auto&, auto&, auto& o) { o.transform().SetPosition({9, 9, 9}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", root);
    GameObject* leaf = world.CreateObject("leaf", mid);
    GameObject* other = world.CreateObject("other");
    Recorder r;
    leaf->transform().AddObserver(r, 7);
    leaf->transform().AddObserver(r, 7);  // once only
    c.act(*root, *mid, *leaf, *other);
    // Checks whether there was a notification, not how many: an act may report more than once.
    EXPECT_EQ(!r.seen.empty(), c.told);
    // Even when an ancestor was changed, the report names the observed transform and carries the
    // tag given at registration.
    for (const auto& s : r.seen) EXPECT_EQ(s, "leaf:7");
    // r is declared after world and so is destroyed first; removing it here keeps the transform
    // from holding on to a dead recorder.
    leaf->transform().RemoveObserver(r, 7);
  }
}

TEST(TransformObserverTest, RemovedObserversHearNothingAndLaterOnesStillDo) {
  World world;
  GameObject* root = world.CreateObject("root");
  GameObject* leaf = world.CreateObject("leaf", root);
  Recorder first, second;
  leaf->transform().AddObserver(first, 1);
  leaf->transform().RemoveObserver(first, 1);
  root->transform().SetPosition({1, 0, 0});  // nothing observed below: the walk forgets the branch
  EXPECT_TRUE(first.seen.empty());
  // Registering again must reopen the path from root to leaf, or the next move would stop above
  // the leaf.
  leaf->transform().AddObserver(second, 2);
  // The x value differs from the earlier move on purpose, since setting the same position again
  // notifies nobody.
  root->transform().SetPosition({2, 0, 0});
  // Exactly one entry: a single move of the root tells the leaf's observer once.
  EXPECT_EQ(second.seen, std::vector<std::string>{"leaf:2"});
  EXPECT_TRUE(first.seen.empty());
}

}  // namespace
}  // namespace fr
