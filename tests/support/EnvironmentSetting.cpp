/*
 * Remembers a variable's value, replaces it, and puts it back on destruction.
 */
#include "support/EnvironmentSetting.h"

#include <cstdlib>

namespace {

void put(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace

EnvironmentSetting::EnvironmentSetting(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name))
{
    // Copied before put changes the environment. If the variable was unset, before_ stays empty
    // and the destructor unsets it again.
    if (const char* before = std::getenv(name_.c_str()))
        before_ = before;
    put(name_, value);
}

EnvironmentSetting::~EnvironmentSetting()
{
    put(name_, before_);
}
