#pragma once
// The progression-analytics service, local: after Initialize, each level-progression event is a
// record of service "progression" named "progression" with the params "kind" ("Start",
// "Complete" or "Fail"), "environment" and "stage". Main thread only.
#include <string>

#include "engine/core/WorldSystem.h"

namespace fr {

class AnalyticsLog;

class ProgressionAnalytics final : public WorldSystem {
 public:
  enum class Kind { Start, Complete, Fail };

  // The world's service, created on first use (see AnalyticsLog::Of for when).
  static ProgressionAnalytics& Of(World& world);
  explicit ProgressionAnalytics(World& world);

  // "Start", "Complete", "Fail".
  static const char* KindName(Kind kind);

  // Starts the session: one record named "session_start" with the param "game_key" (the setting
  // "progression.game_key", a placeholder by default). Later calls do nothing.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // Records the event; before Initialize it is dropped with the warning
  // "Progression event dropped: progression analytics is not initialised" and false is returned.
  bool AddProgressionEvent(Kind kind, const std::string& environment, const std::string& stage);

 private:
  World& world_;
  AnalyticsLog& log_;
  bool initialized_ = false;
};

}  // namespace fr
