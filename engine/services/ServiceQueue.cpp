#include "engine/services/ServiceQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace fr {
namespace {
// Sums of frame lengths are not exact; a due time this close counts as reached.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void ServiceQueue::Post(const World& world, double delaySeconds, Action action) {
  if (!action) return;
  if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) delaySeconds = 0.0;
  items_.push_back({world.time().realtimeSinceStartup + delaySeconds, nextOrder_++, std::move(action)});
}

void ServiceQueue::Run(const World& world) {
  const double now = world.time().realtimeSinceStartup + kTimeSlack;
  // Take the due actions out first: what they post stays for the next run.
  std::vector<Item> ready;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->due <= now) {
      ready.push_back(std::move(*it));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Item& item : ready) item.action();
}

}  // namespace fr
