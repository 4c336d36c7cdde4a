#pragma once

#include <optional>
#include <string>

// An environment variable set (or, with nothing, unset) while the object
// lives; the earlier value comes back after.
class EnvironmentSetting {
public:
    EnvironmentSetting(std::string name, const std::optional<std::string>& value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};
