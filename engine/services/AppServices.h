#pragma once
// The app-services platform's dependency check, local: the platform is there unless the setting
// "services.available" is false. The answer is asynchronous and delivered on the main thread in
// the input step of a later frame. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class Settings;

class AppServices final : public WorldSystem {
 public:
  // Available, or why not: the platform's services are missing on this device, or any other reason.
  enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

  // The world's platform, created on first use (see AnalyticsLog::Of for when).
  static AppServices& Of(World& world);
  explicit AppServices(World& world);

  // The one rule every service follows: false only when the setting "services.available" is false.
  static bool DependenciesAvailable(const Settings& settings);
  // "Available", "UnavailableMissing", "UnavailableOther".
  static const char* StatusName(DependencyStatus status);

  // Checks in the background. `onAnswer` gets Available, or UnavailableMissing when the setting
  // makes the platform unavailable (read when the answer is made), in the input step of a frame
  // after this call's, once "services.check_delay_seconds" (0 by default) of real time have passed.
  void CheckDependencies(std::function<void(DependencyStatus)> onAnswer);
  // The latest answer given; nothing before the first.
  std::optional<DependencyStatus> LastStatus() const { return last_; }

  void OnInput(World& world) override;

 private:
  World& world_;
  ServiceQueue queue_;
  std::optional<DependencyStatus> last_;
};

}  // namespace fr
