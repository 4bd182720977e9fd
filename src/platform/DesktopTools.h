// SPDX-License-Identifier: MIT
#pragma once
// Runs the desktop's cache tools (update-mime-database and the like) when they are installed.
#include "shell/FileLink.h"

namespace tessaron {

class DesktopTools final : public ToolRunner {
public:
    // Started detached with an argument list: no shell, no waiting, nothing reported.
    void run(const std::string& program, const std::vector<std::string>& args) override;
};

}  // namespace tessaron
