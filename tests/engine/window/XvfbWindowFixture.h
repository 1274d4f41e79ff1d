#pragma once
// A real SDL window on a private Xvfb server, drawn by the software renderer so the pixels are the
// same on every machine. Tests derive from it and call OpenWindow from SetUp; without Xvfb they
// are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlRenderBackend.h"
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

    // Draws three frames through the window and reads back the last; empty when the window closed or
    // the picture could not be read.
    std::optional<engine::RgbaImage> ShootThirdFrame(const std::string& name) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png");
        engine::RenderSystem::SetBackend(
            std::shared_ptr<engine::IRenderBackend>(&window_->backend(), [](engine::IRenderBackend*) {}));
        for (int i = 0; i < 3; ++i) {
            if (!window_->PumpEvents()) {
                ADD_FAILURE() << "the window closed";
                return std::nullopt;
            }
            if (i == 2) window_->Screenshot(shot.string());
            Frames(1, 1.0 / 60);
        }
        auto image = engine::LoadImage(shot);
        std::filesystem::remove(shot);
        return image;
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
