/*
 * Draws the registered options with ImGui and passes edits back through their callbacks. The panel
 * is rebuilt each frame from current values, so changes made elsewhere show up by themselves. What
 * must outlast a frame, the text being typed for an item and its last refusal, is kept in a static
 * map by option name.
 */
#include "debug/DebugPanel.h"

#include <array>
#include <map>
#include <string>

#include <imgui.h>

#include "engine/platform/DebugPanelContent.h"

namespace debugtools {
namespace {

// Per item property: the text being typed and the last refusal.
struct ItemField {
    // ImGui edits this buffer in place; 48 bytes hold 47 characters and the closing zero.
    std::array<char, 48> text{};
    std::string why;
};

std::map<std::string, ItemField>& ItemFields() {
    static std::map<std::string, ItemField> fields;
    return fields;
}

void DrawMember(const OptionMember& m) {
    // Item fields share the label "##value", so without an ID per option ImGui would take two of
    // them for the same widget.
    ImGui::PushID(m.name.c_str());
    switch (m.kind) {
        case OptionKind::Action:
            if (ImGui::Button(m.name.c_str()) && m.invoke) m.invoke();
            break;
        case OptionKind::Bool: {
            // A local copy: the box changes the property through set alone, and the next frame
            // reads it again.
            bool on = m.get && m.get() != 0;
            if (ImGui::Checkbox(m.name.c_str(), &on) && m.set) m.set(on ? 1 : 0);
            break;
        }
        case OptionKind::Int: {
            int v = m.get ? m.get() : 0;
            // Set when the field is left or Enter pressed: a level loads on every write.
            if (ImGui::InputInt(m.name.c_str(), &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue) &&
                OptionRegistry::Accepts(m, v) && m.set)
                m.set(v);
            break;
        }
        case OptionKind::Item: {
            ItemField& field = ItemFields()[m.name];
            ImGui::Text("%s: %s", m.name.c_str(), OptionRegistry::ValueText(m).c_str());
            if (ImGui::InputText("##value", field.text.data(), field.text.size(),
                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
                // Cleared before the attempt, so an accepted value also removes the previous
                // refusal.
                field.why.clear();
                OptionRegistry::SetFromText(m, field.text.data(), &field.why);
            }
            if (!field.why.empty()) ImGui::TextWrapped("%s", field.why.c_str());
            break;
        }
    }
    // Must balance the PushID above, which is why the cases leave by break and not by return.
    ImGui::PopID();
}

}  // namespace

void DebugPanel::Draw(const OptionRegistry& options) {
    for (const std::string& category : options.Categories()) {
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const OptionMember& m : options.members())
            if (m.category == category) DrawMember(m);
    }
}

void DebugPanel::Install(const OptionRegistry& options) {
    const OptionRegistry* shown = &options;
    // Captures a pointer, not a copy, so options registered after this call appear too.
    engine::DebugPanelContent::Set([shown] { Draw(*shown); });
}

}  // namespace debugtools
