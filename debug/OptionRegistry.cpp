/*
 * Holds the debug options in the order they were added and converts their values between text and
 * int. Flags, numbers and items all travel as int, and the option's kind decides how that int is
 * read or shown. Command-line parsing and the panel's item fields share the same text conversion
 * and so refuse the same input. Callbacks may be missing and are tested before use.
 */
#include "debug/OptionRegistry.h"

#include <charconv>

#include "data/ItemIDNames.h"

namespace debugtools {

void OptionRegistry::AddAction(std::string name, std::string category, OptionNeeds needs,
                               std::function<void()> invoke) {
    OptionMember m;
    m.name = std::move(name);
    m.category = std::move(category);
    m.kind = OptionKind::Action;
    m.needs = needs;
    m.invoke = std::move(invoke);
    members_.push_back(std::move(m));
}

void OptionRegistry::AddProperty(OptionMember member) {
    members_.push_back(std::move(member));
}

const OptionMember* OptionRegistry::Find(std::string_view name) const {
    // With a repeated name the first one added wins. Commands keep the returned pointer, so the
    // registry must outlive them.
    for (const OptionMember& m : members_)
        if (m.name == name) return &m;
    return nullptr;
}

std::string OptionRegistry::Names() const {
    std::string out;
    for (const OptionMember& m : members_) out += (out.empty() ? "" : ", ") + m.name;
    return out;
}

std::vector<std::string> OptionRegistry::Categories() const {
    std::vector<std::string> out;
    for (const OptionMember& m : members_) {
        bool seen = false;
        // Categories come out in order of first appearance, not sorted, which gives the panel its
        // section order.
        for (const std::string& c : out) seen = seen || c == m.category;
        if (!seen) out.push_back(m.category);
    }
    return out;
}

std::string OptionRegistry::ValueText(const OptionMember& member) {
    // An option that cannot be read, such as an action, shows as empty text.
    if (!member.get) return "";
    const int v = member.get();
    switch (member.kind) {
        case OptionKind::Bool:
            return v != 0 ? "true" : "false";
        case OptionKind::Item:
            return ItemIDName(static_cast<ItemID>(v));
        default:
            return std::to_string(v);
    }
}

namespace {

bool Number(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be a number in int range: "-5" passes, while "5x", "+5" and " 5" fail.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Use value after a true result only: a refused number may already have been written to it, as
// "5x" leaves 5 behind. The reason is optional, and a null why drops it.
bool OptionRegistry::Parse(const OptionMember& member, std::string_view text, int& value, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    bool read = false;
    switch (member.kind) {
        case OptionKind::Action:
            return fail(member.name + " is an action and takes no value");
        case OptionKind::Bool:
            // The spelling must match exactly, so "True" is refused.
            if (text == "true" || text == "on" || text == "1" || text == "false" || text == "off" ||
                text == "0") {
                value = text == "true" || text == "on" || text == "1" ? 1 : 0;
                read = true;
            }
            break;
        case OptionKind::Int:
            read = Number(text, value);
            break;
        case OptionKind::Item:
            // A name is tried first and a plain number second, so items can be given either way.
            if (const auto id = ParseItemID(text)) {
                value = static_cast<int>(*id);
                read = true;
            } else {
                read = Number(text, value);
            }
            break;
    }
    // Readable text can still be refused here, when the option does not accept the value.
    if (!read || !Accepts(member, value))
        return fail(member.name + " expects " + member.expects + ", got '" + std::string(text) + "'");
    return true;
}

bool OptionRegistry::SetFromText(const OptionMember& member, std::string_view text, std::string* why) {
    int value = 0;
    if (!Parse(member, text, value, why)) return false;
    // Reached after a successful parse, so refused text never touches the property. Without a
    // setter the call still returns true.
    if (member.set) member.set(value);
    return true;
}

}  // namespace debugtools
