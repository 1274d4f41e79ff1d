#pragma once
// Names table cases after what their PrintTo says, so ctest lists "Die_told_Win" instead of the
// bytes of the case.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rowfall::test {

struct ParamName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        std::string name;
        for (char c : testing::PrintToString(info.param)) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u)) {
                name += c;
            } else if (c == '-' && name.empty()) {
                name += "minus";
            } else if (c == '.') {
                name += 'p';
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        // Two cases that print alike still need names of their own.
        return (name.empty() ? "case" : name) + "_" + std::to_string(info.index);
    }
};

}  // namespace rowfall::test
