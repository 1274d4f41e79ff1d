#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

// Every test starts from an empty world and leaves one behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    // Steps n frames of dt seconds.
    static void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
};
