/*
 * Turns the command line into an Options value and supplies the --help text. ParseOptions makes
 * one pass over the arguments, matching each flag by its exact text and pulling in the following
 * argument where the flag needs one; numbers go through ParseNumber. Checks that involve several
 * flags wait until the pass is over, so the order of flags does not matter to them. The first
 * problem found ends parsing with a message in `error` and no Options, so a caller never sees a
 * half-filled result. Nothing is printed or started here.
 */
#include "apps/firerig/Options.h"

#include <charconv>

namespace fr::app {
namespace {

// The whole text must be the number: from_chars skips no blanks and takes no leading plus, and the
// check on ptr refuses leftovers, so "12" passes while "12x", " 12" and "" fail. A value too large
// for T fails as well. With an unsigned T a minus sign is refused, not wrapped.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HelpText() {
  // Ranges and defaults are written out by hand, for example mode 1-3, level 1-10 and 1280x720, so
  // they have to change together with ParseOptions and the initial values in Options.
  return "Usage: firerig [options]\n"
         "       firerig prefs [--data-dir DIR] list | get KEY | set KEY int|float|string VALUE | delete KEY\n"
         "       firerig remote-config [--data-dir DIR]\n"
         "\n"
         "Options:\n"
         "  --help               show this text and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           run without window or sound on virtual time, as fast as possible\n"
         "  --autoplay           headless, with the autopilot playing the fire mission until the level is\n"
         "                       won or lost, or --frames / --seconds (default 600 s) pass; prints the\n"
         "                       outcome (exit 0 won, 1 not won)\n"
         "  --watch-autoplay     the window, with the autopilot playing the fire mission in frames of\n"
         "                       1/60 s of game time each\n"         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds (virtual seconds when headless)\n"
         "  --seed N             seed of the game's random source (default 1)\n"
         "  --data-dir DIR       keep saved progress and fetched configuration in DIR\n"
         "  --clock ISO8601      start of the wall clock in headless runs (default: now)\n"
         "  --scene NAME         open this scene first\n"
         "  --mode N             mission mode 1-3 the first scene starts in\n"
         "  --level L            level 1-10 of that mode the first scene starts in\n"
         "  --scene-file FILE    register a JSON scene file as a scene (named after the file) and open it first\n"
         "  --scenario FILE      play a scripted scenario headless and print a JSON summary\n"
         "                       (exit 0 passed, 1 an expectation failed, 2 malformed scenario)\n"
         "  --replay FILE        play a mission recording (the state folder's replays/) back headless and\n"
         "                       print whether it ends as recorded (exit 0 same, 1 differs, 2 bad file)\n"
         "  --window             with --replay: play the recording back in the window\n"
         "  --width W, --height H  window size (default 1280x720)\n"
         "  --fullscreen         fullscreen window\n"
         "  --no-vsync           do not wait for the display's refresh\n"
         "  --frame-cap N        at most N frames per second in a window (0: no cap; default: the game's\n"
         "                       target, the display's refresh rate, else 60)\n"
         "  --screenshot-at-exit FILE  save the window's last frame as a PNG file when the run ends (with\n"
         "                       --scenario: the state the scenario ended in, drawn once in a window)\n"
         "\n"
         "In the window: F1 shows the controls, F12 saves a screenshot to the state folder's screenshots/.\n";
}

// A flag given twice keeps its last value: "--seed 1 --seed 2" leaves 2. --help and --version only
// set a field and parsing goes on, so a bad flag after them still fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A tool name counts only as the very first argument. Everything, the name included, is then
    // handed over unparsed, so a --data-dir after it stays in `tool` and does not reach o.dataDir.
    if (i == 0 && (a == "prefs" || a == "remote-config")) {
      o.tool.assign(args.begin(), args.end());
      return o;
    }
    // Steps `i` onto the value, so the loop's own ++i lands on the next flag. `a` stays bound to
    // the flag's string and can still name it in messages. The next argument is taken whatever it
    // looks like: "--scene --headless" asks for a scene called "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "missing value after " + a;
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      o.headless = true;
    } else if (a == "--watch-autoplay") {
      o.watchAutoplay = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.windowGiven = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
      o.vsyncGiven = true;
    } else if (a == "--mode" || a == "--level") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      // One branch serves both flags and only the upper bound differs: "--level 11" fails with
      // "bad value for --level: 11 (1 to 10)".
      const int top = a == "--mode" ? 3 : 10;
      if (!ParseNumber(v, n) || n < 1 || n > top) {
        error = "bad value for " + a + ": " + v + " (1 to " + std::to_string(top) + ")";
        return std::nullopt;
      }
      (a == "--mode" ? o.mode : o.level) = n;
    } else if (a == "--frames" || a == "--seconds" || a == "--seed" || a == "--width" || a == "--height" ||
               a == "--frame-cap") {
      if (!value(v)) return std::nullopt;
      bool ok = true;
      if (a == "--frames") {
        // Parsed into a local because o.frames is optional; 0 is a valid limit and differs from
        // the flag being absent.
        int64_t n = 0;
        ok = ParseNumber(v, n) && n >= 0;
        o.frames = n;
      } else if (a == "--seconds") {
        double s = 0;
        ok = ParseNumber(v, s) && s >= 0;
        o.seconds = s;
      } else if (a == "--seed") {
        // Takes the full unsigned 64-bit range, so the parse itself is the only check.
        ok = ParseNumber(v, o.seed);
      } else if (a == "--width") {
        ok = ParseNumber(v, o.width) && o.width > 0;
        o.windowGiven = true;
      } else if (a == "--height") {
        ok = ParseNumber(v, o.height) && o.height > 0;
        o.windowGiven = true;
      } else {
        // Zero is allowed here, unlike for the window size, because it means no cap.
        ok = ParseNumber(v, o.frameCap) && o.frameCap >= 0;
        o.frameCapGiven = true;
      }
      if (!ok) {
        error = "bad value for " + a + ": " + v;
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--clock") {
      if (!value(o.clockStart)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--scene-file") {
      if (!value(o.sceneFile)) return std::nullopt;
    } else if (a == "--screenshot-at-exit") {
      if (!value(o.screenshotAtExit)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--window") {
      o.replayWindow = true;
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return std::nullopt;
      o.headless = true;
    } else {
      error = "unknown option " + a + " (see --help)";
      return std::nullopt;
    }
  }
  // Tested after the loop so that --window may come before --replay.
  if (o.replayWindow && o.replay.empty()) {
    error = "--window goes with --replay FILE";
    return std::nullopt;
  }
  if (!o.replay.empty() && (o.autoplay || o.watchAutoplay || !o.scenario.empty())) {
    error = "--replay plays on its own (leave out --autoplay, --watch-autoplay and --scenario)";
    return std::nullopt;
  }
  return o;
}

}  // namespace fr::app
