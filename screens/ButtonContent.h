#pragma once
// A notice button's description: what a tap does and the caption.
#include <functional>
#include <string>

struct ButtonContent {
    ButtonContent(std::function<void()> a, std::string c) : action(std::move(a)), content(std::move(c)) {}
    std::function<void()> action;
    std::string content;
};
