#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

// The name of a case of a parameterized test, made of the letters and digits
// of its `what`: INSTANTIATE_TEST_SUITE_P(Suite, Table, cases, CaseName{}).
std::string lettersAndDigits(std::string_view text);

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return lettersAndDigits(info.param.what);
    }
};
