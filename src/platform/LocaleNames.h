#pragma once

#include <string_view>

namespace LocaleNames {

// Whether characters are written as UTF-8 in the locale the environment
// names for them: LC_ALL, else LC_CTYPE, else LANG, the first one set, in
// the form language_TERRITORY.codeset@modifier ("C.UTF-8", "en_US.utf8").
// Only the names are read: no locale is loaded.
bool namesUtf8(std::string_view all, std::string_view ctype, std::string_view lang);

// The same of this process's environment.
bool environmentNamesUtf8();

}  // namespace LocaleNames
