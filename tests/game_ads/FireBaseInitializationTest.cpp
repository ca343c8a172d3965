/*
 * Follows the analytics set-up object from its creation to the platform's dependency answer, and
 * checks what it allows before and after that answer. MakeSetup creates the object, the first step
 * starts the check, and the second brings the answer with the default settings. Only then do
 * events reach the analytics log, whether sent directly through LogEvent or through the facade's
 * FirebaseLogEvent. The other tests cover an unavailable platform, a duplicate set-up object and a
 * facade that has none to call.
 */
#include <string>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporting.h"
#include "engine/services/PushMessaging.h"

namespace game::test {
namespace {

using fr::LogLevel;

class FireBaseInitializationTest : public AdsTest {
 protected:
  // Returns before any frame has run, so the dependency check has not been asked yet and a test
  // can still step the world at its own pace.
  FireBaseInitialization* MakeSetup() {
    return world().CreateObject("Firebase")->AddComponent<FireBaseInitialization>();
  }
};

TEST_F(FireBaseInitializationTest, EventsBeforeTheDependencyAnswerAreDroppedAndLaterOnesSent) {
  FireBaseInitialization* setup = MakeSetup();
  world().Step(1.0 / 60.0);  // started: the check is asked, not yet answered
  ASSERT_EQ(FireBaseInitialization::Instance.Get(), setup);
  EXPECT_FALSE(FireBaseInitialization::firebaseInitialized);
  EXPECT_EQ(setup->dependencyStatus, fr::AppServices::DependencyStatus::UnavailableOther);
  // The same event goes out by both routes, facade and direct call, while the answer is pending.
  MakeFacade()->FirebaseLogEvent("KEL4_MainMenu");
  setup->LogEvent("KEL4_MainMenu");
  world().Step(1.0 / 60.0);
  ASSERT_TRUE(FireBaseInitialization::firebaseInitialized);
  EXPECT_EQ(setup->dependencyStatus, fr::AppServices::DependencyStatus::Available);
  EXPECT_EQ(Events("KEL4_MainMenu"), 0) << "dropped, not queued";
  MasterAdsWrapper::Instance->FirebaseLogEvent("KEL4_MainMenu");
  // A queue would have released the two early events as well and made this 3.
  EXPECT_EQ(Events("KEL4_MainMenu"), 1);
  const auto* record = analytics().Last("analytics", "KEL4_MainMenu");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->params.empty());
}

TEST_F(FireBaseInitializationTest, AvailablePlatformTurnsEverythingOnAndStartsRemoteConfiguration) {
  // Both collections are switched off first, so finding them on later proves that the set-up did
  // it and not a default.
  fr::CrashReporting::SetCollectionEnabled(false);
  fr::Analytics::Of(world()).SetAnalyticsCollectionEnabled(false);
  fr::LogCapture cap;
  MakeSetup();
  world().RunFor(1.0);
  EXPECT_TRUE(FireBaseInitialization::firebaseInitialized);
  EXPECT_TRUE(fr::Analytics::Of(world()).IsCollectionEnabled());
  EXPECT_TRUE(fr::CrashReporting::IsCollectionEnabled());
  EXPECT_TRUE(remote_->is_initialized);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetching data..."));
  EXPECT_TRUE(cap.Has(LogLevel::Info, "Received Registration Token"));
  // The arrival of the registration token is logged, but no info line may contain the text
  // "token:".
  for (const auto& text : cap.Texts(LogLevel::Info)) EXPECT_EQ(text.find("token:"), std::string::npos);

  fr::PushMessaging::Message message;
  message.from = "station-7";
  message.messageId = "m1";
  fr::PushMessaging::Of(world()).DeliverMessage(message);
  world().RunFor(0.1);
  EXPECT_EQ(cap.Count(LogLevel::Info, "Received a new message from: station-7"), 1);
}

TEST_F(FireBaseInitializationTest, UnavailablePlatformLogsOnceAndSendsNothing) {
  // The setting has to be in place before the set-up object starts, because the check reads the
  // platform state from then on.
  fr::Settings::Of(world()).Set("services.available", false);
  fr::LogCapture cap;
  FireBaseInitialization* setup = MakeSetup();
  world().RunFor(1.0);
  EXPECT_EQ(setup->dependencyStatus, fr::AppServices::DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(FireBaseInitialization::firebaseInitialized);
  // A full second of frames runs before this count, so exactly 1 also rules out a check that
  // repeats and logs on each frame.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Could not resolve all app-services dependencies: UnavailableMissing"), 1);
  EXPECT_FALSE(remote_->is_initialized) << "remote configuration is not started";
  EXPECT_FALSE(cap.Has(LogLevel::Info, "Received Registration Token"));
  setup->LogEvent("KEL4_Garage");
  MakeFacade()->FirebaseLogEvent("KEL4_Garage");
  EXPECT_EQ(Events("KEL4_Garage"), 0);
  // Wider than the line above: no analytics event of any name may have been recorded.
  EXPECT_TRUE(analytics().RecordsOf("analytics").empty());
}

TEST_F(FireBaseInitializationTest, OneSetUpPerProcessSurvivingSceneLoads) {
  FireBaseInitialization* first = MakeSetup();
  world().Step(1.0 / 60.0);
  // Held through fr::Ref and not a raw pointer, because the duplicate destroys itself. The Ref
  // then tests false, whereas a raw pointer would dangle after the step.
  const fr::Ref<FireBaseInitialization> second = MakeSetup();
  world().Step(1.0 / 60.0);
  EXPECT_FALSE(second) << "the duplicate destroyed itself";
  EXPECT_EQ(FireBaseInitialization::Instance.Get(), first);
  EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(FireBaseInitializationTest, TheFacadeWithoutASetUpObjectLogsAndSendsNothing) {
  fr::LogCapture cap;
  // The facade is the only ad object in this world, so the call has to survive a null set-up
  // Instance and report it.
  MakeFacade()->FirebaseLogEvent("KEL4_ModeScreen");
  EXPECT_TRUE(cap.Has(LogLevel::Error, "FireBaseInitialization.Instance Is Not Initialized!!!"));
  EXPECT_EQ(Events("KEL4_ModeScreen"), 0);
}

}  // namespace
}  // namespace game::test
