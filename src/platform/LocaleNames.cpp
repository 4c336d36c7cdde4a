/*
 * Decides from locale names alone whether text is UTF-8: the first non-empty name settles it, by
 * its codeset reduced to one spelling.
 */
#include "platform/LocaleNames.h"

#include <cstdlib>
#include <string>

namespace LocaleNames {
namespace {

// The codeset of a locale's name, in lower case without "-" and "_".
std::string codesetOf(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::string codeset;
    // Without an "@" the length wraps to a huge count, which substr cuts at the end;
    // "en_US.UTF-8@euro" takes 11 - 5 - 1 = 5 characters and gives "utf8".
    for (const char c : name.substr(dot + 1, name.find('@', dot) - dot - 1))
        if (c != '-' && c != '_')
            codeset += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return codeset;
}

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    // A string_view must not be built from null; unset thus counts as empty.
    return value != nullptr ? value : "";
}

}  // namespace

bool namesUtf8(std::string_view all, std::string_view ctype, std::string_view lang)
{
    // "C" before "en_US.UTF-8" gives false: later names are not consulted.
    for (const std::string_view name : {all, ctype, lang})
        if (!name.empty())
            return codesetOf(name) == "utf8";
    return false;
}

bool environmentNamesUtf8()
{
    return namesUtf8(environment("LC_ALL"), environment("LC_CTYPE"), environment("LANG"));
}

}  // namespace LocaleNames
