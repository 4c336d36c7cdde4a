#pragma once

#include "seam/Environment.h"

// The environment of this process.
class ProcessEnvironment : public Environment {
public:
    std::optional<std::string> get(const std::string& name) const override;
};
