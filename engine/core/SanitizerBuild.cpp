#include "engine/core/SanitizerBuild.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace fr {

bool SanitizerBuild::Active() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

void SanitizerBuild::KeepLoadedLibrariesMapped() {
  if (!Active()) return;
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Opened again outside the iteration (it holds the loader's lock); the handles are kept on
  // purpose: a library with RTLD_NODELETE stays mapped whatever closes it later.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace fr
