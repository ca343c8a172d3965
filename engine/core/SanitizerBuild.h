#pragma once
// What a build with the address sanitizer (the asan and fuzz presets) does differently.
namespace fr {

class SanitizerBuild {
 public:
  // True when this build runs under the address sanitizer; its own fault reports (what was read
  // or written, where it was allocated and freed) are then the ones to see, so the game's crash
  // handler stays off.
  static bool Active();
  // In a sanitizer build, keeps every shared library loaded now mapped until the process ends
  // (no effect otherwise), so that LeakSanitizer's report at exit can name the libraries a leak
  // comes from (a GL driver is unloaded when its window closes) and its suppressions can match.
  static void KeepLoadedLibrariesMapped();
};

}  // namespace fr
