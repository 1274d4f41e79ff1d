/*
 * Maps layer ids to engine layer names and puts a layer number on a whole object tree; the id
 * overload resolves its number once, then hands over to the recursive int overload.
 */
#include "framework/MyLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

const std::map<LayerID, std::string>& MyLayer::layerDic() {
    static const std::map<LayerID, std::string> table{
        {LayerID::Character, "Character"},
        {LayerID::Enemy, "Enemy"},
    };
    return table;
}

std::string MyLayer::Get(LayerID id) {
    const auto& table = layerDic();
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}

void MyLayer::SetLayerRecursive(engine::GameObject* o, int layer) {
    if (!o) return;
    o->SetLayer(layer);
    for (engine::Transform* child : o->transform()->children()) SetLayerRecursive(child->gameObject(), layer);
}

void MyLayer::SetLayerRecursive(engine::GameObject* o, LayerID layer) {
    const std::string name = Get(layer);
    const int number = name.empty() ? -1 : engine::LayerMask::NameToLayer(name);
    // A negative number, from an id without a name or from the lookup itself, ends the call before
    // any object is touched.
    if (number < 0) return;
    SetLayerRecursive(o, number);
}
