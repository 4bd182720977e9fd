// SPDX-License-Identifier: MIT
#pragma once
// Permissions bind root only through another user: the tests run as root on some machines, so a
// check of what a player cannot read runs its work as nobody there.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tessaron::testing {

// `work`'s result, from a child process that runs as nobody when the test runs as root; -1 when
// the child did not end by itself, 100 when it could not become nobody.
inline int asOrdinaryUser(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(work());
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace tessaron::testing
