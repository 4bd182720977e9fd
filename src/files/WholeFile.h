// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessaron {

// Opens one of the player's files for reading without waiting on it: a pipe or a device in its
// place would hold the open or the reads for good, and a folder is no file. The descriptor of
// a regular file (links followed), or -1 with errno set: EISDIR for a folder, ENODEV for
// anything else that is not a regular file, the system's own for a failed open.
int openRegularFile(const std::filesystem::path& path);

// A small text file of the player's (the desktop's defaults, the daily results), read whole;
// nothing for a file that is missing, unreadable or not a regular file.
std::optional<std::string> readWhole(const std::filesystem::path& path);

// The new text replaces the old one whole or not at all: readers never see half a file. Makes the
// folder when it is missing.
bool writeWhole(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tessaron
