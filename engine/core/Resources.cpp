/*
 * Turns asset paths into JSON files under a root directory and keeps parsed documents and typed
 * records in one process-wide cache. A typed load looks for its record through Find, falls back to
 * the shared document, converts it and hands the result to Store. The mutex is held only around
 * accesses to the root and the map, not while a file is read or parsed, so two threads may do the
 * same work and Store settles which result is kept.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Configuration files are small; anything this big is a mistake, not an asset.
constexpr std::uintmax_t kMaxAssetSize = 64u << 20;

struct ResourceState {
    std::mutex mutex;
    fs::path root;
    // The type in the key lets one path hold both its raw document and its records, and makes the
    // cast back from a void pointer valid.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Asset paths name files under the root; nothing may climb out of it.
void CheckPath(const std::string& path) {
    const fs::path p(path);
    bool ok = !path.empty() && p.is_relative() && !p.has_root_name();
    // Checked part by part: "units/tank" passes, while "units/../tank" is refused even though it
    // stays under the root.
    for (const auto& part : p) ok = ok && part != ".." && part != ".";
    if (!ok) throw ResourceError("bad asset path \"" + path + "\"");
}

}  // namespace

// The base is built first and copies detail, so moving it into detail_ afterwards is fine.
FieldError::FieldError(std::string field, std::string detail)
    : ResourceError(detail), field_(std::move(field)), detail_(std::move(detail)) {
    message_ = "field '" + field_ + "': " + detail_;
}

// A bad value starts with an empty field and gains one step per level: "" becomes "hp", then
// "[2].hp", then "units[2].hp".
void FieldError::Prefix(std::string_view outer) {
    if (field_.empty())
        field_ = std::string(outer);
    else if (field_.front() == '[')
        field_ = std::string(outer) + field_;
    else
        field_ = std::string(outer) + "." + field_;
    message_ = "field '" + field_ + "': " + detail_;
}

std::string resources_detail::JsonTypeName(const nlohmann::json& j) {
    return j.type_name();
}

fs::path Resources::root() {
    {
        ResourceState& s = State();
        // Scoped to this block. FileFor comes through here too, so neither may be called with the
        // mutex held: it is not recursive.
        std::lock_guard lock(s.mutex);
        if (!s.root.empty()) return s.root;
    }
    if (const char* env = std::getenv("ROWFALL_ASSETS"); env && *env) return env;
#ifdef ROWFALL_SOURCE_DIR
    return fs::path(ROWFALL_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

void Resources::SetRoot(const fs::path& root) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
    s.cache.clear();  // records of another tree
}

fs::path Resources::FileFor(const std::string& path) {
    return root() / (path + ".json");
}

void Resources::Clear() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

nlohmann::json Resources::LoadJson(const std::string& path) {
    CheckPath(path);
    const fs::path file = FileFor(path);
    std::error_code ec;
    // With the error code overload a failed query counts as not found instead of throwing a
    // filesystem exception.
    if (!fs::is_regular_file(file, ec)) throw ResourceError(file.string() + ": file not found");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw ResourceError(file.string() + ": " + ec.message());
    if (size > kMaxAssetSize)
        throw ResourceError(file.string() + ": too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError(file.string() + ": cannot open");
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Drops the unread tail if the file shrank after its size was taken.
    text.resize(static_cast<size_t>(in.gcount()));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError(file.string() + ": " + e.what());
    }
}

std::shared_ptr<const nlohmann::json> Resources::LoadJsonShared(const std::string& path) {
    const Key key{std::type_index(typeid(nlohmann::json)), path};
    if (auto hit = Find(key)) return std::static_pointer_cast<const nlohmann::json>(hit);
    // LoadJson throws before anything is stored, so a failed read is tried again next time.
    auto parsed = std::make_shared<const nlohmann::json>(LoadJson(path));
    return std::static_pointer_cast<const nlohmann::json>(Store(key, std::move(parsed)));
}

void Resources::ForgetJson(const std::string& path) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // Only the cache lets go; callers still holding the document keep it alive.
    s.cache.erase(Key{std::type_index(typeid(nlohmann::json)), path});
}

std::shared_ptr<const void> Resources::Find(const Key& key) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    return it == s.cache.end() ? nullptr : it->second;
}

std::shared_ptr<const void> Resources::Store(const Key& key, std::shared_ptr<const void> value) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // emplace leaves an existing entry alone, so the loser of a race gets the winner's value.
    return s.cache.emplace(key, std::move(value)).first->second;
}

}  // namespace engine
