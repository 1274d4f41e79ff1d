#pragma once
// The fly effect's pieces, built in code: the flying icon and the floating text (content manager
// templates) and the service object with its own canvas and full-screen blocker.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FxClaimItem;

namespace FxClaimTemplates {

inline constexpr float kIconSize = 96.0f;

// An ItemMove with its icon.
engine::GameObject* ItemMoveTemplate(engine::Transform* parent = nullptr);
// The TextItem emitted by ItemID::textItem.
engine::GameObject* TextItemTemplate(engine::Transform* parent = nullptr);
// Both templates, for the game scene's content manager.
std::vector<engine::GameObject*> CreateAll(engine::Transform* parent = nullptr);
// The service in the scene: its canvas, the blocker (hidden) and the icon template it emits from
// (one registered with the content manager).
FxClaimItem* CreateService(engine::GameObject* itemMoveTemplate, engine::Transform* parent = nullptr);
// Every image the pieces name.
std::vector<std::string> Sprites();

}  // namespace FxClaimTemplates
