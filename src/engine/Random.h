// SPDX-License-Identifier: MIT
#pragma once
// The source of uniform numbers 0 <= r < 1 behind the deal and the record message.
#include <random>

namespace tessaron {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;  // 0 <= r < 1
};

// Seeded once from the system's entropy: "reseed from the clock" before a draw must not make
// draws taken within one clock tick repeat, so the generator simply runs on.
class SystemRandom final : public RandomSource {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    explicit SystemRandom(unsigned seed) : engine_(seed) {}
    double next() override { return std::generate_canonical<double, 53>(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace tessaron
