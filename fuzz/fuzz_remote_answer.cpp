// Remote-config answers: the input is what the source answered; it is fetched, activated (which
// stores it in the data folder), read back, and read again by a service that starts from the store.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/data/Settings.h"
#include "engine/services/RemoteConfigService.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RemoteConfigFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path answer = fr::fuzz::Scratch() / "answer.json";
  const std::filesystem::path store = fr::fuzz::Scratch() / "answer-store";
  fr::fuzz::WriteInput(answer, data, size);
  auto settings = std::make_shared<fr::Settings>();
  settings->Set("remote_config.source", answer.string());
  std::error_code ec;
  std::filesystem::remove_all(store, ec);
  {
    fr::RemoteConfigService service(store, settings);
    service.SetRunInline(true);
    fr::fuzz::SetFuzzDefaults(service);
    service.FetchAsync(0.0).Wait();
    service.Activate();
    fr::fuzz::ReadEverything(service);
  }
  fr::RemoteConfigService restarted(store, settings);
  fr::fuzz::SetFuzzDefaults(restarted);
  fr::fuzz::ReadEverything(restarted);
  return 0;
}
