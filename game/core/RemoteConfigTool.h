#pragma once
// The "remote-config" shell command: lists the remotely tuned values in force at the next launch.
#include <ostream>
#include <string>
#include <vector>

namespace game {

// Runs `remote-config [--data-dir DIR]` with the words after "remote-config". Prints one
// "KEY=VALUE (default|fetched)" line per registered key in registration order, reading the activated
// values saved in DIR (else Paths::DataDir()); booleans print as true/false, integers in plain
// decimal. Returns 0; a usage error prints the usage line on err and returns 2.
int RunRemoteConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
