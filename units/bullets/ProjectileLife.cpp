/*
 * Settles a projectile's live time and places the effect that marks where it ended.
 */
#include "units/bullets/ProjectileLife.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/ILiveContentPoolable.h"
#include "framework/Item.h"
#include "units/EmitItem.h"

void EnsureLiveTime(ILiveContentPoolable& projectile) {
    // Both are needed: a positive live time with autoKill off is kept as it is, and only the
    // switch is turned on.
    if (projectile.autoKill && projectile.liveTime > 0) return;
    projectile.autoKill = true;
    if (!(projectile.liveTime > 0)) projectile.liveTime = kDefaultProjectileLiveTime;
}

Zarnet::Item* EmitDestroyEffect(ItemID effect, const glm::vec3& position, bool replaceNone) {
    if (effect == ItemID::None && replaceNone)
        effect =
            engine::Random::Range(0, 100) >= 50 ? ItemID::Bullet_Destroy_fx_2 : ItemID::Bullet_Destroy_fx_1;
    Zarnet::Item* fx = EmitItem(effect);
    if (fx) fx->transform()->SetPosition(position);
    return fx;
}
