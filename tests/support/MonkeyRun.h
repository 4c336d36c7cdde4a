#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "support/MonkeyKeys.h"
#include "support/MonkeyViews.h"

// Plays monkey keys through the whole editor, headless, and checks it after
// every pass of its main loop (MonkeyChecks.h). The run stands in a fresh
// temporary folder holding copies of the shipped data files; when the
// monkey quits, the editor is started again on the keys left.
namespace Monkey {

struct Outcome {
    std::string fault;         // empty when every check held
    std::size_t keysUsed = 0;  // the keys delivered until the fault or the end
    Views views;
};

// The keys of each life of the editor start after its first blinks.
constexpr long long startMs = 1000;

Outcome play(const Keys& keys);

// Plays a script of the key notation, such as a shortened failing one, with
// the same checks; the first quit ends it.
Outcome playScript(const std::string& script);

// A shorter part of failing keys that still fails the same check: chunks
// are taken out, halving their size, while time is left.
Keys shrink(const Keys& keys, const Outcome& failure, std::chrono::seconds budget);

}  // namespace Monkey
