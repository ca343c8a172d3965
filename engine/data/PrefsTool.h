#pragma once
// The "prefs" shell command: inspects and edits the saved progress from the command line.
#include <ostream>
#include <string>
#include <vector>

namespace fr {

// Runs `prefs [--data-dir DIR] list | get KEY | set KEY int|float|string VALUE | delete KEY` with
// the words after "prefs". The save file is DIR/prefs.db, else Paths::DataDir()/prefs.db.
//  list    one "key<TAB>type<TAB>value" line per key, sorted by key (\, tab, CR and LF in keys
//          and strings are written as \\, \t, \r, \n so every key stays on one line); returns 0.
//  get     the value on its own line (strings unescaped) and 0; a missing key prints nothing, 1.
//  set     writes the key; bad int or float text (or a non-finite float) is reported on err, 2.
//  delete  removes the key and returns 0; a missing key prints nothing and returns 1.
// Floats are printed in the shortest form that reads back to the same value. A usage error
// prints the usage line on err and returns 2; a save that did not reach the file returns 1.
// Only set creates a save file that does not exist yet. list and get change no file: a damaged
// save file is reported on err ("prefs: save file F is corrupt: ...; nothing was changed"), 1.
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fr
