// File names as the game writes them ("Data\data1.oil") turned into host paths.
#pragma once
#include <string>

// Replaces every backslash with a slash; the game's names are relative to the working directory.
std::string HostPath(const std::string& gamePath);
bool FileExists(const std::string& gamePath);
