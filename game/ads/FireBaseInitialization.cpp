/*
 * Turns a successful dependency check into working analytics, crash reporting, push messaging and
 * remote configuration. OnStart claims the single Instance and asks for the check; the answer
 * arrives in OnDependencyAnswer, which does the remaining set-up in one go or stops at the first
 * test. The static firebaseInitialized is the gate for LogEvent here and for the revenue events of
 * the mediation wrapper.
 */
#include "game/ads/FireBaseInitialization.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporting.h"
#include "game/core/RemoteValues.h"

namespace game {

void FireBaseInitialization::OnStart() {
  FireBaseInitialization* current = Instance.Get();
  // The IsAlive test lets a new object take over when Instance still refers to one that is no
  // longer alive.
  if (current && current != this && current->IsAlive()) {
    world().Destroy(&gameObject());
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
  // The answer comes in a later frame, when this object may be gone, so the callback holds a Ref
  // and tests it instead of using a raw this.
  fr::Ref<FireBaseInitialization> self(this);
  fr::AppServices::Of(world()).CheckDependencies([self](fr::AppServices::DependencyStatus status) {
    if (FireBaseInitialization* setup = self.Get(); setup && setup->IsAlive()) setup->OnDependencyAnswer(status);
  });
}

void FireBaseInitialization::OnDestroy() {
  // A duplicate that destroys itself must not clear the handle of the object that stays.
  if (Instance.Get() == this) Instance.Reset();
}

void FireBaseInitialization::ResetStatics() {
  Instance.Reset();
  firebaseInitialized = false;
}

void FireBaseInitialization::OnDependencyAnswer(fr::AppServices::DependencyStatus status) {
  dependencyStatus = status;
  if (status != fr::AppServices::DependencyStatus::Available) {
    fr::Log::Error(std::string("Could not resolve all app-services dependencies: ") +
                   fr::AppServices::StatusName(status));
    // Leaving here keeps firebaseInitialized unset, so LogEvent goes on dropping events, and
    // neither push messaging nor remote values are started.
    return;
  }
  fr::Analytics::Of(world()).SetAnalyticsCollectionEnabled(true);
  firebaseInitialized = true;
  fr::CrashReporting::SetCollectionEnabled(true);
  fr::PushMessaging& push = fr::PushMessaging::Of(world());
  fr::Ref<FireBaseInitialization> self(this);
  push.SubscribeTokenReceived([self](const std::string& token) {
    if (FireBaseInitialization* setup = self.Get()) setup->OnTokenReceived(token);
  });
  push.SubscribeMessageReceived([self](const fr::PushMessaging::Message& message) {
    if (FireBaseInitialization* setup = self.Get()) setup->OnMessageReceived(message);
  });
  if (RemoteValues* remote = RemoteValues::Instance.Get())
    remote->Initialiaze();
  else
    fr::Log::Error("RemoteValues.Instance Is Not Initialized!!!");
}

void FireBaseInitialization::LogEvent(const std::string& info) {
  if (!firebaseInitialized) return;
  fr::Analytics::Of(world()).LogEvent(info);
}

void FireBaseInitialization::OnTokenReceived(const std::string& /*token*/) {
  fr::Log::Info("Received Registration Token");
}

void FireBaseInitialization::OnMessageReceived(const fr::PushMessaging::Message& message) {
  fr::Log::Info("Received a new message from: " + message.from);
}

}  // namespace game
