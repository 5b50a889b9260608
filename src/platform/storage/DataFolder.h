#pragma once
#include <string>

// The persistent data folder: save files and settings live here. Chosen, first match wins, from
// SetOverride (the app's --data-dir), $PLAYTOWN_DATA_DIR, $XDG_DATA_HOME/playtown, and
// ~/.local/share/playtown.
class DataFolder {
 public:
  // The folder's path, created (with its parents) on first use; a folder that cannot be created
  // is logged once and its path still returned, so the later file operation reports the failure.
  static std::string Path();
  // Replaces the folder for the rest of the process (until the process-state reset).
  static void SetOverride(const std::string& path);
  // `folder` and `name` joined with the path separator.
  static std::string PathJoin(const std::string& folder, const std::string& name);
};
