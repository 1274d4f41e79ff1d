/*
 * Builds CharacterData from the inside out: Variant and Effect make one animation and one effect,
 * Group collects variants under an id, and Unit puts the groups together with its base stats. A
 * test hands such units to InstallRegistry inside a manager, or gives InstallGrid the merge
 * orders. Both replace instances that are shared by all tests of the process, and TearDown resets
 * them, so a fixture that overrides TearDown has to call this one as well.
 */
#pragma once
// Small unit records built in code, and a fixture that installs them as the registry and level
// database and puts the real assets back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CharacterData.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ProfileLevel.h"
#include "data/SpriteManager.h"

namespace fixtures {

inline AnimData Variant(std::string name, float length = 1.0f, float event = 0.0f) {
    AnimData d;
    d.name = std::move(name);
    // Reads the name back from the record, because the parameter has been moved from by now.
    d.anim = {d.name, length};
    d.animEventNormal = d.animEvent = event;
    d.duration = length;
    return d;
}

inline AnimEffect Effect(float delay, std::string bone = "hand_r") {
    AnimEffect e;
    e.bone = std::move(bone);
    e.delayNormal = e.delay = delay;
    e.fxItems = {ItemID::Attack_fx_1};
    return e;
}

inline AnimInfo Group(AnimID id, std::vector<AnimData> variants) {
    AnimInfo info;
    info.id = id;
    info.animDatas = std::move(variants);
    return info;
}

// A unit with two idles and three attacks (the first with an effect) and the other groups units read.
inline CharacterData Unit(ItemID id, int mergeOrder, int baseHP, int baseAtk) {
    CharacterData d;
    d.id = id;
    d.mergeOrder = mergeOrder;
    // Base, maximum and current hit points start equal, so a raised maximum and its effect on the
    // current value are easy to see.
    d.baseHP = d.maxHp = baseHP;
    d.hp.SetValue(baseHP);
    d.baseAtk = baseAtk;
    AnimData swing = Variant("attack_1", 1.0f, 0.3f);
    swing.effects = {Effect(0.4f)};
    d.animInfos = {Group(AnimID::Idle, {Variant("idle_1"), Variant("idle_2")}),
                   Group(AnimID::Attack, {swing, Variant("attack_2"), Variant("attack_3")}),
                   Group(AnimID::Run, {Variant("run")}),
                   Group(AnimID::Hit, {Variant("hit")}),
                   Group(AnimID::Die, {Variant("die")}),
                   Group(AnimID::Victory, {Variant("victory")})};
    return d;
}

class DataTest : public ::testing::Test {
protected:
    void TearDown() override {
        CharacterDataManager::SetInstance(nullptr);
        GridCreator::SetInstance(nullptr);
        SpriteManager::SetInstance(nullptr);
        ProfileLevel::SetSource({});
    }

    // The registry is const once installed, so fill it completely before passing it in.
    static void InstallRegistry(CharacterDataManager registry) {
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
    }

    static void InstallGrid(std::vector<ItemID> melee, std::vector<ItemID> ranged,
                            std::vector<std::pair<int, std::vector<ItemID>>> lineUps = {}) {
        auto grid = std::make_shared<GridCreator>();
        grid->meelesMergeOrder = std::move(melee);
        grid->rangesMergeOrder = std::move(ranged);
        grid->listPlayerQuanID = std::move(lineUps);
        // Published last, after the three lists are in place.
        GridCreator::SetInstance(grid);
    }
};

}  // namespace fixtures
