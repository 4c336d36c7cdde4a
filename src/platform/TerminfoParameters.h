#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Terminfo {

// A capability of the terminfo language with its parameters put in
// (terminfo(5): "%p1%d", "%i", "%?...%t...%e...%;" and the rest), the
// padding marks ("$<5>") left out: what is written to the terminal. The
// parameters are numbers; "%s" writes one as its digits. Whatever the text,
// the result stays small and every mark that makes no sense is passed over.
std::string expand(std::string_view capability, std::initializer_list<int> parameters = {});

}  // namespace Terminfo
