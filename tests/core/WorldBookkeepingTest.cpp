// The world's shared bookkeeping helpers: the object-reference text parser, the hierarchy walk,
// and system lookup by type.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HierarchyWalk.h"
#include "engine/core/ObjectRefText.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Checks three helpers that work on objects and systems by name, order or type. Reference texts
// are split into a base, a head and the path below it; path segments are taken one at a time from
// a shrinking view; the hierarchy walk is compared as a string of object names. The system test
// looks up types in two worlds to show that lookups don't leak from one to the other.
TEST(ObjectRefTextTest, SplitsIdAndRootReferences) {
  using Base = ObjectRefText::Base;
  struct Case {
    std::string_view text;
    Base base;
    std::string_view head, below;
  };
  // The first character picks the base and the next slash ends the head. "#/Child" still counts as
  // an id reference with an empty head, because something follows the slash, while a lone "#" or
  // "/" is no reference.
  for (const Case& c : {Case{"#truck", Base::Id, "truck", ""}, Case{"#truck/Ladder/Sup", Base::Id, "truck", "Ladder/Sup"},
                        Case{"#truck/", Base::Id, "truck", ""}, Case{"#/Child", Base::Id, "", "Child"},
                        Case{"/Level", Base::Root, "Level", ""}, Case{"/Level/Truck[1]", Base::Root, "Level", "Truck[1]"},
                        Case{"//Truck", Base::Root, "", "Truck"}, Case{"#", Base::None, "", ""},
                        Case{"/", Base::None, "", ""}, Case{"", Base::None, "", ""},
                        Case{"truck/Ladder", Base::None, "", ""}}) {
    const ObjectRefText ref = ObjectRefText::Parse(c.text);
    EXPECT_EQ(ref.base, c.base) << c.text;
    EXPECT_EQ(ref.head, c.head) << c.text;
    EXPECT_EQ(ref.below, c.below) << c.text;
  }
  // This test looks at the start alone: "#" passes here although Parse gives it no base.
  EXPECT_TRUE(ObjectRefText::StartsLikeOne("#"));
  EXPECT_TRUE(ObjectRefText::StartsLikeOne("/"));
  EXPECT_FALSE(ObjectRefText::StartsLikeOne(""));
  EXPECT_FALSE(ObjectRefText::StartsLikeOne("Truck/#id"));
}

TEST(ObjectRefTextTest, PathSegmentsSkipEmptyOnes) {
  struct Case {
    std::string_view path;
    std::vector<std::string_view> segments;
  };
  for (const Case& c : {Case{"a/b", {"a", "b"}}, Case{"//a//b/", {"a", "b"}}, Case{"///", {}}, Case{"", {}},
                        Case{"Wheel[1]", {"Wheel[1]"}}}) {
    std::string_view rest = c.path;
    std::vector<std::string_view> got;
    // An empty result means the end, so empty segments have to be skipped inside the helper.
    // "//a//b/" yields a, then b, then the empty end with nothing left in rest.
    for (std::string_view s = TakePathSegment(rest); !s.empty(); s = TakePathSegment(rest)) got.push_back(s);
    EXPECT_EQ(got, c.segments) << c.path;
    EXPECT_TRUE(rest.empty()) << c.path;
  }
}

TEST(HierarchyWalkTest, VisitsInHierarchyOrderAndSkipsRefusedSubtrees) {
  World world;
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b", a);
  world.CreateObject("d", b);
  world.CreateObject("c", a);
  GameObject* e = world.CreateObject("e");
  world.CreateObject("f", e);
  // Names are single letters, so the joined string spells the visiting order.
  auto names = [&](std::string_view skipBelow) {
    std::string out;
    WalkHierarchy(world.RootObjects(), [&](GameObject& o) {
      out += o.name;
      // Returning false keeps the walk out of the object's children, but the object itself has
      // already been visited: refusing b drops d and keeps b.
      return o.name != skipBelow;
    });
    return out;
  };
  EXPECT_EQ(names(""), "abdcef");
  EXPECT_EQ(names("b"), "abcef");
  EXPECT_EQ(names("a"), "aef");
  std::string below;
  // Starting from one object includes that object and its descendants but not its sibling c.
  WalkHierarchy(*b, [&](GameObject& o) {
    below += o.name;
    return true;
  });
  EXPECT_EQ(below, "bd");
  // Paths with doubled or trailing separators name the same object.
  EXPECT_EQ(world.Find("//a//b/d/"), world.Find("a/b/d"));
  // The comparison above would also hold if both lookups found nothing; this rules that out.
  EXPECT_NE(world.Find("a/b/d"), nullptr);
}

struct FirstSystem : WorldSystem {
  int tag = 0;
};
struct SecondSystem : WorldSystem {};

TEST(WorldSystemTest, LookupFindsTheFirstSystemOfExactlyThatTypeInThisWorldOnly) {
  World one;
  EXPECT_EQ(one.GetSystem<FirstSystem>(), nullptr);
  one.AddSystem<SecondSystem>();
  FirstSystem& first = one.AddSystem<FirstSystem>();
  first.tag = 1;
  one.AddSystem<FirstSystem>().tag = 2;
  // The reference from the first AddSystem is still good after another system was added, and the
  // later one with tag 2 doesn't replace it.
  EXPECT_EQ(one.GetSystem<FirstSystem>(), &first);
  EXPECT_NE(one.GetSystem<SecondSystem>(), nullptr);

  World two;  // another world that has none of them
  EXPECT_EQ(two.GetSystem<FirstSystem>(), nullptr);
  EXPECT_EQ(two.GetSystem<SecondSystem>(), nullptr);
  // A world that holds some system, but not this type, must still answer null.
  two.AddSystem<SecondSystem>();
  EXPECT_EQ(two.GetSystem<FirstSystem>(), nullptr);
}

}  // namespace
}  // namespace fr
