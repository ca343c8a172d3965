#pragma once
// Command-line options of the firerig binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fr::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool autoplay = false;  // headless, with the autopilot playing the mission
  bool watchAutoplay = false;  // the window, with the autopilot playing the mission
  bool fullscreen = false;
  bool vsync = true;
  int width = 1280;
  int height = 720;
  int frameCap = 60;
  bool frameCapGiven = false;  // --frame-cap was on the command line (else the game's target wins)
  bool windowGiven = false;  // --width, --height or --fullscreen: they win over the saved window settings
  bool vsyncGiven = false;   // --no-vsync: wins over the saved vertical sync
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::string dataDir;
  std::string clockStart;  // ISO 8601 start of the headless wall clock
  std::string scene;       // scene to open first
  std::optional<int> mode;   // mission mode (1-3) set before the first scene loads
  std::optional<int> level;  // one-based level of that mode set before the first scene loads
  std::string scenario;    // scenario file to play (headless)
  std::string sceneFile;   // JSON scene file registered as a scene and opened first
  std::string screenshotAtExit;  // PNG written from the last window frame
  std::string replay;            // mission recording to play back
  bool replayWindow = false;     // --window: play the recording in the window (else headless)
  std::vector<std::string> tool;  // "prefs ..." or "remote-config ..." with their own arguments
};

// Parses argv; on a bad flag returns nothing and fills `error` with a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The text of --help: every flag and tool.
std::string HelpText();

}  // namespace fr::app
