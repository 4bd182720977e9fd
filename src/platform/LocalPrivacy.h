// SPDX-License-Identifier: MIT
#pragma once
// Where the single-copy socket and its lock may live, and who may talk to it: only places and
// peers of the user's own. Another local user who could write the place could listen first and
// receive the names of the files the player opens, or hold the lock and delay every start.
#include <sys/types.h>

#include <string>

namespace tessaron {

// Makes `path` (mode 0700) when it is missing. True when it is a folder that only its user can
// reach: a folder itself (lstat: not a link to one), owned by this user, closed to group and others.
bool ensurePrivateFolder(const std::string& path);

// $XDG_RUNTIME_DIR when it is private; otherwise a folder "tessaron-<uid>" of the user's own in
// the temporary folder, when that one is private; otherwise empty (the program then runs alone).
// A folder whose path is longer than `maxLength` bytes is passed over like one that is not
// private: a socket's path must fit its address.
std::string privateRuntimeFolder(size_t maxLength = std::string::npos);

// True when the process at the other end of the connected local socket `fd` runs as `uid`.
bool peerIsUser(int fd, uid_t uid);

}  // namespace tessaron
