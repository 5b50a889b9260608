#include "platform/backend/DataFolderLink.h"

#include <cstdlib>

// The data folder reads PLAYTOWN_DATA_DIR when it is first used; DataFolder::SetOverride(path)
// takes this line's place once the storage service is in.
void UseDataFolder(const std::string& path) { setenv("PLAYTOWN_DATA_DIR", path.c_str(), 1); }
