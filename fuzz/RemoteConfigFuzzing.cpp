/*
 * Seeds a service with one boolean, integer, fractional and text default, then converts the value
 * of every key three ways; the results are dropped because only running the conversions matters.
 */
#include "fuzz/RemoteConfigFuzzing.h"

#include "engine/services/RemoteConfigService.h"

namespace fr::fuzz {

void SetFuzzDefaults(RemoteConfigService& service) {
  service.SetDefaults({{"flag", true}, {"count", std::int64_t{3}}, {"ratio", 0.5}, {"name", std::string("x")}});
}

void ReadEverything(const RemoteConfigService& service) {
  for (const std::string& key : service.Keys()) {
    const RemoteConfigService::Value value = service.GetValue(key);
    value.AsText();
    value.AsBool();
    value.AsDouble();
  }
  FormatIso8601Utc(service.LastFetchTime());
}

}  // namespace fr::fuzz
