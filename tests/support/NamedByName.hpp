#pragma once

#include <string>

namespace velmor::test {

// Names each case of a parameterised test after its `name` field:
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::ValuesIn(CASES), test::NamedByName());
struct NamedByName {
    template <typename Info>
    std::string operator()(const Info& testCase) const {
        return std::string(testCase.param.name);
    }
};

}  // namespace velmor::test
