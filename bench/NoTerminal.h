#pragma once

#include <optional>

#include "seam/Terminal.h"

// A terminal that is never asked for anything in the benchmarks: the work
// measured draws into the text screen only.
class NoTerminal : public Terminal {
public:
    void present(const TextScreen&) override {}
    std::optional<KeyEvent> next(TimePoint) override { return std::nullopt; }
    TimePoint now() const override { return {}; }
};
