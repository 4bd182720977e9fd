// SPDX-License-Identifier: MIT
#pragma once
// A desktop that has none of the tools the association runs.
#include <string>
#include <vector>

#include "shell/FileLink.h"

namespace tessaron {

class NoTools final : public ToolRunner {
public:
    void run(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace tessaron
