/*
 * Rethrows the exception being handled to learn its type, then logs what() or a fixed phrase as
 * one error line.
 */
#include "engine/core/Guarded.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void LogCurrentException(std::string_view context) {
    std::string text = "Exception in ";
    text.append(context);
    try {
        // With no exception being handled, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        text.append(": ").append(e.what());
    } catch (...) {
        text.append(": unknown exception");
    }
    Debug::LogError(text);
}

}  // namespace engine::detail
