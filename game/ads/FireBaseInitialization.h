#pragma once
// Brings up the app-services platform: checks its dependencies and, when they are available,
// switches analytics and crash reporting on, listens to push messaging, marks analytics as ready
// and starts remote configuration. Owns the one operation that sends a plain analytics event.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AppServices.h"
#include "engine/services/PushMessaging.h"

namespace game {

class FireBaseInitialization : public fr::Component {
 public:
  // The set-up object; set before its first frame. Its object survives scene loads so that the
  // handle stays usable for the whole process; a later set-up object destroys itself.
  static inline fr::Ref<FireBaseInitialization> Instance;
  // True once the dependency check succeeded and analytics is on; every event is dropped before.
  static inline bool firebaseInitialized = false;

  // Result of the dependency check; UnavailableOther until the check has answered.
  fr::AppServices::DependencyStatus dependencyStatus = fr::AppServices::DependencyStatus::UnavailableOther;

  // One set-up per process: a duplicate destroys itself; otherwise publishes Instance and starts
  // the dependency check (answered on the main thread in a later frame).
  void OnStart() override;
  // Clears Instance when it is still this object (firebaseInitialized stays as it is).
  void OnDestroy() override;

  // Sends the analytics event `info` without parameters while firebaseInitialized; else nothing.
  void LogEvent(const std::string& info);
  // Push messaging: logs that a registration token arrived (never the token itself).
  void OnTokenReceived(const std::string& token);
  // Push messaging: logs "Received a new message from: " followed by the sender.
  void OnMessageReceived(const fr::PushMessaging::Message& message);

  // Restores the process-wide state (Instance and firebaseInitialized).
  static void ResetStatics();

 private:
  void OnDependencyAnswer(fr::AppServices::DependencyStatus status);
};

}  // namespace game
