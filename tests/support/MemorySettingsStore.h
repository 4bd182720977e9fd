// SPDX-License-Identifier: MIT
#pragma once
// A settings store in memory that remembers the order of the writes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/Settings.h"

namespace tessaron {

class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<std::string> get(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, const std::string& text) override {
        values[key] = text;
        writes.push_back(key);
    }

    std::map<std::string, std::string> values;
    std::vector<std::string> writes;  // keys in the order they were written
};

}  // namespace tessaron
