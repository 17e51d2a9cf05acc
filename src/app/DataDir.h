#pragma once
// The folder that holds the player's files (save.db, and later analytics.jsonl and screenshots).

#include <string>

namespace app {

// The default folder from the two environment values (either may be null): $XDG_DATA_HOME/drillville
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/drillville when HOME is set and not
// empty, else an empty string (no default can be found). A relative XDG_DATA_HOME is ignored, as the XDG
// base directory rules ask.
std::string DefaultDataDir(const char* xdgDataHome, const char* home);

// DefaultDataDir from this process's environment.
std::string DefaultDataDirFromEnvironment();

// Creates the folder with its parents when missing. Returns false, with the reason in `error`, when it
// cannot be created or the path is something other than a folder.
bool EnsureDataDir(const std::string& dir, std::string& error);

} // namespace app
