#pragma once
// Loud misuse checks. ENGINE_CHECK(cond, type, reason) is `cond`; when it is false it also writes one
// error line naming the type, the reason and the file and line of the check:
//   Misuse of Transform: SetParent would make a cycle (engine/core/Transform.cpp:92)
// The caller refuses the call when going on is safe, or calls StopAfterMisuse() when it is not.
// `type` and `reason` are only evaluated on failure, so they may build strings.
//
// ROWFALL_CHECKS (set by CMake in every configuration except Release and MinSizeRel) turns the
// lines and the live-object registry on; without it the conditions still guard the calls, silently.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {

// Writes the misuse line; always returns false so the macro reads as the failed condition.
bool ReportMisuse(const char* file, int line, std::string_view type, std::string_view reason);
// Ends the program after a misuse it cannot go on from, repeating the last misuse line on stderr.
[[noreturn]] void StopAfterMisuse();

// Readable type names for the misuse lines.
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}
std::string TypeNameOf(const Object* obj);

}  // namespace detail
}  // namespace engine

#if defined(ROWFALL_CHECKS)
#define ENGINE_CHECK(cond, type, reason) \
    (static_cast<bool>(cond) || ::engine::detail::ReportMisuse(__FILE__, __LINE__, (type), (reason)))
#else
#define ENGINE_CHECK(cond, type, reason) static_cast<bool>(cond)
#endif
