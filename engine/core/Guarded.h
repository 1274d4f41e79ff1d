#pragma once
// One way to keep a throwing callback from taking the frame down: run it, log what escapes.
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::detail {

// Logs the exception being handled as "Exception in <context>: <what>". Call it only inside a catch.
void LogCurrentException(std::string_view context);

// Runs fn and logs whatever escapes it; returns false when it threw. context is the text, or a
// callable giving it, so a name is only built when something went wrong.
template <class Context, class Fn>
bool RunGuarded(Context&& context, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<Context&>)
            LogCurrentException(context());
        else
            LogCurrentException(context);
        return false;
    }
}

}  // namespace engine::detail
