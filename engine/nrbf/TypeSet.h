#pragma once
// A set of classes, each named by its full name and its library (empty for the system library).
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine::nrbf {

class TypeSet {
public:
    // Returns false when the class was already in the set.
    bool Add(std::string_view name, std::string_view library) {
        return keys_.insert(Key(name, library)).second;
    }
    bool Contains(std::string_view name, std::string_view library) const {
        return keys_.count(Key(name, library)) != 0;
    }
    size_t Size() const { return keys_.size(); }

private:
    static std::string Key(std::string_view name, std::string_view library) {
        std::string key(name);
        key += '\n';
        key += library;
        return key;
    }
    std::unordered_set<std::string> keys_;
};

}  // namespace engine::nrbf
