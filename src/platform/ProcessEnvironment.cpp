/*
 * Looks a variable up in this process's environment, an empty value counting as unset.
 */
#include "platform/ProcessEnvironment.h"

#include <cstdlib>

std::optional<std::string> ProcessEnvironment::get(const std::string& name) const
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}
