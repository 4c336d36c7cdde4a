#pragma once

#include <optional>
#include <string>

// The seam to the environment variables, which only sound reads
// (FRETLY_AUDIO, FRETLY_SOUNDFONT, FRETLY_FLUIDSYNTH).
class Environment {
public:
    virtual ~Environment() = default;

    // The variable's value; nothing when it is not set or empty.
    virtual std::optional<std::string> get(const std::string& name) const = 0;
};
