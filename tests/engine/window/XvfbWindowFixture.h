#pragma once
// A real SDL window on a private Xvfb server, drawn by the software renderer so the pixels are the
// same on every machine. Tests derive from it and call OpenWindow from SetUp; without Xvfb they
// are skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/window/SdlWindow.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/window/XvfbDisplay.h"

class XvfbWindowFixture : public EngineTest {
protected:
    // After it, check IsSkipped() and HasFatalFailure() before going on.
    void OpenWindow(int width, int height) {
        const auto program = XvfbDisplay::Find();
        if (!program) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        xvfb_ = std::make_unique<XvfbDisplay>(*program, 640, 800);
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.renderDriver = "software";
        window_ = engine::SdlWindow::Open(options);
        ASSERT_TRUE(window_) << "no window on " << xvfb_->name() << ": " << SDL_GetError();
    }

    void TearDown() override {
        engine::RenderSystem::SetBackend(nullptr);
        window_.reset();  // before the server goes
        xvfb_.reset();
        engine::SpriteLibrary::Clear();
        EngineTest::TearDown();
    }

    std::unique_ptr<XvfbDisplay> xvfb_;
    std::unique_ptr<engine::SdlWindow> window_;
};
