#pragma once

#include <string>
#include <string_view>

#include "app/Launch.h"

// Standard output for Launch::run in a test: what it writes is added to
// `text`.
inline Launch::Output collectedIn(std::string& text)
{
    return [&text](std::string_view written) { text += written; };
}
