/*
 * Turns a failed check into one log line and remembers it, so that a caller that cannot go on can
 * repeat it on stderr before aborting. The type names in those lines come from demangled type
 * information with the engine's own prefixes removed.
 */
#include "engine/core/Check.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::detail {
namespace {

// The line kept for StopAfterMisuse, which may run after the log's echo was turned off.
std::string& LastMisuse() {
    // One per thread, so a thread that stops repeats its own misuse and needs no lock.
    static thread_local std::string last;
    return last;
}

std::string_view ProjectPath(std::string_view file) {
#if defined(ROWFALL_SOURCE_DIR)
    constexpr std::string_view root = ROWFALL_SOURCE_DIR "/";
    if (file.substr(0, root.size()) == root) file.remove_prefix(root.size());
#endif
    return file;
}

}  // namespace

bool ReportMisuse(const char* file, int line, std::string_view type, std::string_view reason) {
    std::string text = "Misuse of ";
    text.append(type).append(": ").append(reason);
    text.append(" (").append(ProjectPath(file)).append(":").append(std::to_string(line)).append(")");
    Debug::LogError(text);
    LastMisuse() = std::move(text);
    return false;
}

void StopAfterMisuse() {
    const std::string& last = LastMisuse();
    std::fprintf(stderr, "Rowfall stops: going on after this misuse is not safe: %s\n",
                 last.empty() ? "(checks are off in this build)" : last.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    // "engine::Transform" reads as "Transform"; anonymous namespaces read as nothing.
    for (std::string_view prefix : {"engine::", "(anonymous namespace)::"}) {
        for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at)) {
            // Erases only whole qualifiers: "std::vector<engine::Transform>" becomes
            // "std::vector<Transform>", but "myengine::A" stays because 'y' precedes the match.
            const bool wordStart =
                at == 0 || !(std::isalnum(static_cast<unsigned char>(out[at - 1])) || out[at - 1] == '_');
            if (wordStart)
                out.erase(at, prefix.size());
            else
                at += prefix.size();
        }
    }
    return out;
}

std::string TypeNameOf(const Object* obj) {
    // typeid on the dereferenced object gives its dynamic type, so obj must still be alive.
    return obj ? TypeName(typeid(*obj)) : std::string("Object");
}

}  // namespace engine::detail
