// Whether the terminal is written UTF-8 or plain ASCII, read from the names
// of the environment's locale as the C library ranks them.
#include <gtest/gtest.h>

#include "platform/LocaleNames.h"

namespace {

TEST(LocaleNames, TheFirstLocaleSetNamesTheCodeset)
{
    struct Case {
        const char* all;
        const char* ctype;
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {
        {"C.UTF-8", "", "", true},
        {"", "en_US.utf8", "", true},
        {"", "", "de_DE.UTF-8@euro", true},
        {"", "", "sr_RS.utf-8@latin", true},
        {"C", "en_US.UTF-8", "en_US.UTF-8", false},  // LC_ALL ranks first
        {"", "C", "en_US.UTF-8", false},             // then LC_CTYPE
        {"", "", "en_US", false},                    // no codeset named: not UTF-8
        {"", "", "ja_JP.eucJP", false},
        {"", "", "POSIX", false},
        {"", "", "", false},
        {"", "", "en_US.UTF-16", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all) + " / " + c.ctype + " / " + c.lang);
        EXPECT_EQ(LocaleNames::namesUtf8(c.all, c.ctype, c.lang), c.utf8);
    }
}

}  // namespace
