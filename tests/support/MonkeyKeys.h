#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The monkey's random typing: key presses of every kind the editor knows,
// drawn from a seed so that a run can be played again exactly. Besides
// single keys it types the short sequences that open and leave each screen
// and dialogue (a file command with a name and its answers, the chord tools,
// help, options, freestyle text), so that every one of them is reached.
namespace Monkey {

struct Key {
    std::string token;  // one key in the notation of KeyNotation.h
    int gapMs;          // the time since the key before; 0 types it together with that one
};

using Keys = std::vector<Key>;

Keys randomKeys(std::uint32_t seed, std::size_t count);

// The keys as a script, the first pressed at `startMs` plus its gap.
std::string script(const Keys& keys, long long startMs);

}  // namespace Monkey
