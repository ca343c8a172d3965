#pragma once
// Runs the firerig binary (optionally under a virtual X display) in a private folder and
// collects its exit code and console output.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace app_window {

struct Run {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// A fresh folder below the system's temporary folder, removed by the destructor.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("firerig-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `prefix FIRERIG_BINARY args` with the XDG folders and the data folder inside `home`.
// A home without a settings file of its own draws the scene at full scale, so the pictures do not
// depend on how fast the machine draws.
inline Run RunFirerig(const std::filesystem::path& home, const std::string& prefix, const std::string& args) {
  const std::string h = home.string();
  const std::filesystem::path settings = home / "config" / "firerig" / "settings.json";
  if (!std::filesystem::exists(settings)) {
    std::filesystem::create_directories(settings.parent_path());
    if (FILE* f = fopen(settings.c_str(), "w")) {
      fputs("{\"render.scale\": 1}", f);
      fclose(f);
    }
  }
  std::string cmd = "cd '" + h + "' && env XDG_DATA_HOME='" + h + "/data' XDG_CONFIG_HOME='" + h +
                    "/config' XDG_STATE_HOME='" + h + "/state' " + prefix + " '" + FIRERIG_BINARY + "' --data-dir '" +
                    h + "/data' " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  Run run;
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The "[error]" lines of a run's output other than the sound device's (the virtual display has
// none) and the content pack's note that its start-up delivery had no follow-up task (every start
// that delivers the pack writes it, by design, at error level).
inline std::vector<std::string> UnexpectedErrors(const std::string& output) {
  std::vector<std::string> errors;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[error]", 0) == 0 && line.rfind("[error] Audio device could not be opened", 0) != 0 &&
        line != "[error] After Download Task Is Null")
      errors.push_back(line);
  return errors;
}

// The prefix that runs a program on a private virtual 1280×720 display. Xvfb picks a free
// display number itself (-displayfd), so runs in parallel never race for one.
inline std::string Xvfb(const std::filesystem::path& home) {
  const std::filesystem::path script = home / "with-xvfb.sh";
  if (!std::filesystem::exists(script)) {
    FILE* f = fopen(script.c_str(), "w");
    if (!f) return "false";
    fputs(
        "#!/bin/sh\n"
        "dir=$(mktemp -d)\n"
        "Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp >\"$dir/display\" 2>\"$dir/log\" &\n"
        "xvfb=$!\n"
        "i=0\n"
        "while [ ! -s \"$dir/display\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done\n"
        "if [ ! -s \"$dir/display\" ]; then echo 'Xvfb did not start:'; cat \"$dir/log\"; kill $xvfb; rm -rf \"$dir\"; exit 125; fi\n"
        "DISPLAY=:$(cat \"$dir/display\") \"$@\"\n"
        "rc=$?\n"
        "kill $xvfb; wait $xvfb 2>/dev/null; rm -rf \"$dir\"\n"
        "exit $rc\n",
        f);
    fclose(f);
  }
  return "sh '" + script.string() + "'";
}

}  // namespace app_window
