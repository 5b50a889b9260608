#pragma once
#include <string>

// Points the persistent data folder at `path` for the rest of the process (--data-dir): the one
// place the backends reach the storage service's override.
void UseDataFolder(const std::string& path);
