/*
 * Answers whether the platform is available, from a setting and after an optional delay.
 * CheckDependencies posts the answer to queue_ and OnInput runs that queue, so callbacks arrive
 * from the input step; the answer is also kept in last_.
 */
#include "engine/services/AppServices.h"

#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"

namespace fr {

AppServices& AppServices::Of(World& world) {
  if (auto* a = world.GetSystem<AppServices>()) return *a;
  return world.AddSystem<AppServices>(world);
}

AppServices::AppServices(World& world) : world_(world) {}

bool AppServices::DependenciesAvailable(const Settings& settings) {
  return ServiceSettings::Bool(settings, "services.available", true);
}

const char* AppServices::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

void AppServices::CheckDependencies(std::function<void(DependencyStatus)> onAnswer) {
  const double delay = ServiceSettings::Seconds(Settings::Of(world_), "services.check_delay_seconds", 0.0);
  queue_.Post(world_, delay, [this, onAnswer = std::move(onAnswer)] {
    // The setting is read here, so a change made during the delay counts.
    last_ = DependenciesAvailable(Settings::Of(world_)) ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    // last_ is already set, so LastStatus() agrees inside the callback; an empty callback is
    // skipped.
    if (onAnswer) onAnswer(*last_);
  });
}

void AppServices::OnInput(World& world) { queue_.Run(world); }

}  // namespace fr
