/*
 * Drops spaces, punctuation and other characters that a GoogleTest parameter name cannot hold.
 */
#include "support/CaseName.h"

#include <cctype>

std::string lettersAndDigits(std::string_view text)
{
    std::string name;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}
