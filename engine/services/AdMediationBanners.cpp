// AdMediation: banners and rectangle banners.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdMediation.h"

namespace fr {

bool AdMediation::BannerState::Adaptive() const {
  // The match is exact: "True" or "1" leaves the banner non-adaptive, as does a missing key.
  auto it = extraParameters.find("adaptive_banner");
  return it != extraParameters.end() && it->second == "true";
}

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  CreateSlot(AdFormat::Banner, adUnitId, position);
}

void AdMediation::CreateMRec(const std::string& adUnitId, BannerPosition position) {
  CreateSlot(AdFormat::MRec, adUnitId, position);
}

// Shared by both banner formats. The format is part of the key, so one ad unit id can hold a
// banner and a rectangle banner side by side.
void AdMediation::CreateSlot(AdFormat format, const std::string& adUnitId, BannerPosition position) {
  if (!initialized_) {
    Log::Warning("Ad mediation is not initialised: banner " + adUnitId + " is not created");
    return;
  }
  if (adUnitId.empty()) {
    Log::Error("Ad mediation: a banner ad unit id is empty; nothing is created");
    return;
  }
  const Key key{format, adUnitId};
  if (auto it = banners_.find(key); it != banners_.end()) {
    it->second.state.position = position;  // created again: moved, its advert kept
    return;
  }
  BannerSlot slot;
  slot.state.format = format;
  slot.state.adUnitId = adUnitId;
  slot.state.position = position;
  // A fresh number for each slot lets callbacks queued for a destroyed banner tell it apart from a
  // later one with the same key.
  slot.generation = nextGeneration_++;
  banners_.emplace(key, std::move(slot));
  // The slot must be in the map first, because StartSlotLoad looks it up by key and returns when
  // it is absent.
  StartSlotLoad(key);
}

AdMediation::BannerSlot* AdMediation::FindSlot(AdFormat format, const std::string& adUnitId) {
  auto it = banners_.find(Key{format, adUnitId});
  return it == banners_.end() ? nullptr : &it->second;
}

// Lookup for delayed callbacks: null when the slot was destroyed, or destroyed and created again,
// since the callback was queued.
AdMediation::BannerSlot* AdMediation::FindSlot(const Key& key, uint64_t generation) {
  auto it = banners_.find(key);
  return it == banners_.end() || it->second.generation != generation ? nullptr : &it->second;
}

void AdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  if (BannerSlot* b = FindSlot(AdFormat::Banner, adUnitId))
    b->state.extraParameters[key] = value;
  else
    Log::Warning("Ad mediation: banner " + adUnitId + " was not created");
}

void AdMediation::SetMRecExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  if (BannerSlot* b = FindSlot(AdFormat::MRec, adUnitId))
    b->state.extraParameters[key] = value;
  else
    Log::Warning("Ad mediation: banner " + adUnitId + " was not created");
}

void AdMediation::ShowBanner(const std::string& adUnitId) { SetSlotVisible(AdFormat::Banner, adUnitId, true); }
void AdMediation::HideBanner(const std::string& adUnitId) { SetSlotVisible(AdFormat::Banner, adUnitId, false); }
void AdMediation::ShowMRec(const std::string& adUnitId) { SetSlotVisible(AdFormat::MRec, adUnitId, true); }
void AdMediation::HideMRec(const std::string& adUnitId) { SetSlotVisible(AdFormat::MRec, adUnitId, false); }
// Queued loads and refreshes are not cancelled here; they find no slot of their generation and do
// nothing. An unknown unit is ignored without a warning.
void AdMediation::DestroyBanner(const std::string& adUnitId) { banners_.erase(Key{AdFormat::Banner, adUnitId}); }
void AdMediation::DestroyMRec(const std::string& adUnitId) { banners_.erase(Key{AdFormat::MRec, adUnitId}); }

void AdMediation::SetSlotVisible(AdFormat format, const std::string& adUnitId, bool visible) {
  BannerSlot* b = FindSlot(format, adUnitId);
  if (!b) {
    Log::Warning("Ad mediation: banner " + adUnitId + " was not created");
    return;
  }
  b->state.visible = visible;
  if (!visible) return;
  const Key key{format, adUnitId};
  // A refresh that came due while hidden goes first: the new advert counts its own impression once
  // loaded, so none is posted for the old one.
  if (b->needsRefresh && !b->loading) {
    b->needsRefresh = false;
    StartSlotLoad(key);
  } else if (b->state.loaded && !b->impressionCounted) {
    const uint64_t generation = b->generation;
    // Queued rather than called, so no handler runs inside the caller's ShowBanner. Two shows
    // before the queue runs post twice, but CountImpression checks again and pays once.
    queue_.Post(world_, 0.0, [this, key, generation] { CountImpression(key, generation); });
  }
}

// Runs at most one load per slot; a request during a load is dropped. The outcome follows the fill
// switch as it stood at the request, not at completion.
void AdMediation::StartSlotLoad(const Key& key) {
  auto it = banners_.find(key);
  if (it == banners_.end() || it->second.loading) return;
  BannerSlot& slot = it->second;
  slot.loading = true;
  const uint64_t generation = slot.generation;
  const bool fill = fill_;
  queue_.Post(world_, loadLatency_, [this, key, generation, fill] {
    BannerSlot* b = FindSlot(key, generation);
    if (!b) return;
    b->loading = false;
    if (!fill) {
      Notification n = Make(AdEvent::LoadFailed, key.first, key.second);
      n.errorCode = ErrorNoFill;
      n.errorMessage = "No Fill";
      // Scheduled before Notify, while the slot is known to exist. With a refresh interval of 0
      // nothing is scheduled, so a failed load is not retried.
      ScheduleRefresh(key);  // a failed banner tries again later; an advert already shown stays
      Notify(n);
      return;
    }
    b->state.loaded = true;
    b->revenue = DrawRevenue(key.first);
    // Each loaded advert may pay once, so a refresh opens the way for another payment.
    b->impressionCounted = false;
    Notification n = Make(AdEvent::Loaded, key.first, key.second);
    n.networkName = networkName_;
    n.revenue = b->revenue;
    Notify(n);
    // Pays at once if the banner is visible; if hidden, the impression waits for SetSlotVisible.
    // The slot is looked up again, so a handler that destroyed it during Notify does no harm.
    CountImpression(key, generation);
  });
}

void AdMediation::CountImpression(const Key& key, uint64_t generation) {
  BannerSlot* b = FindSlot(key, generation);
  if (!b || !b->state.visible || !b->state.loaded || b->impressionCounted) return;
  // Set before Notify, so a handler that shows the banner again cannot cause a second payment for
  // this advert.
  b->impressionCounted = true;
  Notification n = Make(AdEvent::RevenuePaid, key.first, key.second);
  n.networkName = networkName_;
  n.revenue = b->revenue;
  ScheduleRefresh(key);
  Notify(n);
}

void AdMediation::ScheduleRefresh(const Key& key) {
  auto it = banners_.find(key);
  if (it == banners_.end() || bannerRefresh_ <= 0.0) return;
  BannerSlot& slot = it->second;
  const uint64_t generation = slot.generation;
  // Supersedes any earlier pending refresh. If token 1 is waiting and a new call makes it 2, the
  // first callback sees 2 instead of 1 and quits; only the second loads.
  const uint64_t token = ++slot.refreshToken;
  queue_.Post(world_, bannerRefresh_, [this, key, generation, token] {
    BannerSlot* b = FindSlot(key, generation);
    if (!b || b->refreshToken != token) return;
    if (b->state.visible)
      StartSlotLoad(key);
    else
      b->needsRefresh = true;  // loads again once shown
  });
}

std::optional<AdMediation::BannerState> AdMediation::Banner(AdFormat format, const std::string& adUnitId) const {
  auto it = banners_.find(Key{format, adUnitId});
  if (it == banners_.end()) return std::nullopt;
  return it->second.state;
}

// Returns copies in key order: banners before rectangle banners, each sorted by ad unit id.
std::vector<AdMediation::BannerState> AdMediation::VisibleBanners() const {
  std::vector<BannerState> out;
  for (const auto& [key, slot] : banners_)
    if (slot.state.visible) out.push_back(slot.state);
  return out;
}

}  // namespace fr
