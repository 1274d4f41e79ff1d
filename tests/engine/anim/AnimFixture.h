#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

// Every test starts from an empty world and leaves one behind; time is stepped by hand.
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
};
