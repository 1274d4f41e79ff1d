#pragma once
// The members a debug options panel shows: named actions and properties, each under a category.
// A property is read and written as a whole number (a flag as 0 or 1, an item as its identifier)
// and says which values it takes; text from the command line or the panel goes through Parse.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace debugtools {

enum class OptionKind { Action, Bool, Int, Item };

// What a member needs before it can run: the profile loaded, or the game scene standing.
enum class OptionNeeds { Profile, GameScene };

struct OptionMember {
    std::string name;
    std::string category;
    OptionKind kind = OptionKind::Action;
    OptionNeeds needs = OptionNeeds::GameScene;
    bool loadsScene = false;           // the game scene loads again after it
    std::function<void()> invoke;      // actions
    std::function<int()> get;          // properties
    std::function<void(int)> set;      // properties; called with accepted values only
    std::function<bool(int)> accepts;  // empty: every value
    std::string expects;               // the accepted values, in words
};

class OptionRegistry {
public:
    void AddAction(std::string name, std::string category, OptionNeeds needs, std::function<void()> invoke);
    void AddProperty(OptionMember member);

    const std::vector<OptionMember>& members() const { return members_; }
    const OptionMember* Find(std::string_view name) const;
    // Comma-separated, in registration order.
    std::string Names() const;
    // The categories in order of first appearance.
    std::vector<std::string> Categories() const;

    // The value of a property as text: "true"/"false", a number, or an item's name.
    static std::string ValueText(const OptionMember& member);
    // Reads text as a value of the property; false, with the reason, when it is not one it takes.
    static bool Parse(const OptionMember& member, std::string_view text, int& value, std::string* why);
    // Parse, then set.
    static bool SetFromText(const OptionMember& member, std::string_view text, std::string* why);
    static bool Accepts(const OptionMember& member, int value) {
        return !member.accepts || member.accepts(value);
    }

private:
    std::vector<OptionMember> members_;
};

}  // namespace debugtools
