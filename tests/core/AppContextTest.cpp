/*
 * Checks the store that keeps one shared service per type, and how worlds hold on to it. GetOr
 * makes a service only while its type has none, Install replaces the current one, and Remove lets
 * it go. Worlds built on the same context see each other's services, while a world given none, or
 * null, gets a context of its own.
 */
#include "engine/core/AppContext.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace fr {
namespace {

struct Counter {
  int value = 0;
};
struct Label {
  std::string text;
};

TEST(AppContextTest, HoldsOneServiceOfEachTypeUntilReplacedOrRemoved) {
  AppContext app;
  EXPECT_EQ(app.Find<Counter>(), nullptr);
  Counter& made = app.GetOr<Counter>([] { return std::make_shared<Counter>(); });
  made.value = 3;
  EXPECT_EQ(&app.GetOr<Counter>([] { return std::make_shared<Counter>(); }), &made) << "made once";
  EXPECT_EQ(app.Find<Label>(), nullptr) << "another type has a slot of its own";

  auto replacement = std::make_shared<Counter>();
  app.Install(replacement);
  EXPECT_EQ(app.Find<Counter>(), replacement.get());
  EXPECT_EQ(app.FindShared<Counter>(), replacement);

  std::weak_ptr<Counter> held = replacement;
  // Dropping the test's own pointer leaves the context as the last owner, so the weak pointer
  // expires only if Remove really releases the service.
  replacement.reset();
  app.Remove<Counter>();
  EXPECT_EQ(app.Find<Counter>(), nullptr);
  EXPECT_TRUE(held.expired()) << "the context let go of it";
  app.Remove<Label>();  // removing what was never held does nothing
}

TEST(AppContextTest, WorldsShareTheContextTheyAreGivenAndAPlainWorldHasItsOwn) {
  auto app = std::make_shared<AppContext>();
  World first(app);
  World second(app);
  World plain;
  World fromNull(nullptr);
  EXPECT_EQ(&first.app(), app.get());
  EXPECT_EQ(&second.app(), app.get());
  EXPECT_EQ(second.sharedApp(), app);
  EXPECT_NE(&plain.app(), app.get());
  EXPECT_NE(&fromNull.app(), &plain.app());
  first.app().Install(std::make_shared<Label>(Label{"saved"}));
  ASSERT_NE(second.app().Find<Label>(), nullptr);
  EXPECT_EQ(second.app().Find<Label>()->text, "saved");
  EXPECT_EQ(plain.app().Find<Label>(), nullptr);
}

}  // namespace
}  // namespace fr
