#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "seam/Environment.h"

// An environment holding only the variables given, for the parts that read
// it through the seam.
class FakeEnvironment : public Environment {
public:
    FakeEnvironment(std::initializer_list<std::pair<const std::string, std::string>> values) : values_(values) {}

    std::optional<std::string> get(const std::string& name) const override
    {
        const auto found = values_.find(name);
        if (found == values_.end() || found->second.empty())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::string> values_;
};
