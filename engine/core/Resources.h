#pragma once
// Configuration assets: "<root>/<path>.json" read into typed records, once per path and type.
// Records read themselves with an ADL from_json(const nlohmann::json&, T&); ReadField names the
// field that is missing or of the wrong kind, and Load adds the file, so a bad asset reads as
// "<file>: field 'units[2].hp': ...".
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field inside a record; its path grows as the error climbs out of nested records.
class FieldError : public ResourceError {
public:
    FieldError(std::string field, std::string detail);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& field() const { return field_; }
    const std::string& detail() const { return detail_; }
    // "name" before "hp" gives "name.hp"; before "[2].hp" gives "name[2].hp".
    void Prefix(std::string_view outer);

private:
    std::string field_, detail_, message_;
};

namespace resources_detail {

std::string JsonTypeName(const nlohmann::json& j);

template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
    try {
        j.get_to(out);
    } catch (const nlohmann::json::exception& e) {
        throw FieldError("", e.what());
    }
}

template <class U>
void ReadValue(const nlohmann::json& j, std::vector<U>& out) {
    if (!j.is_array()) throw FieldError("", "expected an array, found " + JsonTypeName(j));
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            ReadValue(j[i], out[i]);
        } catch (FieldError& e) {
            e.Prefix("[" + std::to_string(i) + "]");
            throw;
        }
    }
}

}  // namespace resources_detail

// Reads the required field `name` of the object j into out.
template <class T>
void ReadField(const nlohmann::json& j, std::string_view name, T& out) {
    if (!j.is_object())
        throw FieldError(std::string(name), "expected an object, found " + resources_detail::JsonTypeName(j));
    auto it = j.find(name);
    if (it == j.end()) throw FieldError(std::string(name), "missing");
    try {
        resources_detail::ReadValue(*it, out);
    } catch (FieldError& e) {
        e.Prefix(name);
        throw;
    }
}

// As ReadField, but an absent field leaves out as it is; false then.
template <class T>
bool ReadOptionalField(const nlohmann::json& j, std::string_view name, T& out) {
    if (j.is_object() && j.find(name) == j.end()) return false;
    ReadField(j, name, out);
    return true;
}

class Resources {
public:
    // Shared and read-only: every Load of the same path and type returns the same record.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path);
    // The parsed file, uncached.
    static nlohmann::json LoadJson(const std::string& path);
    // The parsed file, parsed once per path: the records and every other reader of one asset share
    // the document (the unit data is read by the registry, the attack catalogue and the art).
    static std::shared_ptr<const nlohmann::json> LoadJsonShared(const std::string& path);

    // ROWFALL_ASSETS if set, else the source tree's assets/; SetRoot overrides (empty: back to that).
    static std::filesystem::path root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path FileFor(const std::string& path);
    static void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::shared_ptr<const void> Find(const Key& key);
    // Keeps the first record stored under a key (two loaders may race) and returns it.
    static std::shared_ptr<const void> Store(const Key& key, std::shared_ptr<const void> value);
    // A document that did not make a record is dropped with the failure, so a mended file is read.
    static void ForgetJson(const std::string& path);
};

template <class T>
std::shared_ptr<const T> Resources::Load(const std::string& path) {
    const Key key{std::type_index(typeid(T)), path};
    if (auto hit = Find(key)) return std::static_pointer_cast<const T>(hit);
    const std::shared_ptr<const nlohmann::json> j = LoadJsonShared(path);
    auto record = std::make_shared<T>();
    try {
        j->get_to(*record);
    } catch (const FieldError& e) {
        ForgetJson(path);
        throw ResourceError(FileFor(path).string() + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        ForgetJson(path);
        throw ResourceError(FileFor(path).string() + ": " + e.what());
    }
    return std::static_pointer_cast<const T>(Store(key, std::move(record)));
}

}  // namespace engine
