/*
 * Checks what image encoding and web requests do when the platform module cannot be loaded and
 * when a fake one is provided. Both tests reach the module indirectly, through ImageCodec::Current
 * and WebRequest::Get, once PlatformModule::InstallOnDemand has connected them to it. The module,
 * the transport and the engine are static state, so the fixture puts them back between tests. A
 * web answer is read only after WaitForTransfers and one Engine::Step.
 */
#include "engine/platform/PlatformModule.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Stands in for the SDL module: counts what the executable asks of it.
class FakePlatform final : public PlatformModule {
public:
    std::unique_ptr<GameWindow> OpenWindow(const WindowOptions&, std::string* whyNot) override {
        if (whyNot) *whyNot = "no display here";
        return nullptr;
    }
    std::unique_ptr<IAudioBackend> OpenAudio(std::string*) override { return nullptr; }
    std::shared_ptr<const ImageCodec> Images() override { return codec; }
    WebResponse Fetch(const std::string& url, double, const std::atomic<bool>&) override {
        ++fetches;
        WebResponse r;
        r.result = WebResponse::Result::Success;
        r.body = "fetched " + url;
        return r;
    }

    // Echoes its arguments in the result, so a test can tell that this codec answered: a 3 by 2
    // image encodes to the bytes {3, 2}, and five bytes decode to a width of 5.
    class Codec final : public ImageCodec {
    public:
        std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>&) const override {
            return {static_cast<uint8_t>(width), static_cast<uint8_t>(height)};
        }
        DecodedImage Decode(std::span<const uint8_t> bytes) const override {
            return {static_cast<int>(bytes.size()), 1, {}};
        }
    };
    std::shared_ptr<const ImageCodec> codec = std::make_shared<Codec>();
    int fetches = 0;
};

class PlatformModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        PlatformModule::Provide(nullptr);
    }
    void TearDown() override {
        PlatformModule::Provide(nullptr);
        WebRequest::SetTransport({});
        Engine::Reset();
    }
};

// No library sits next to the test executable: every use says why, once the load has failed.
TEST_F(PlatformModuleTest, AMissingLibraryIsNamedByEveryUse) {
    std::string error;
    EXPECT_EQ(PlatformModule::Get(&error), nullptr);
    EXPECT_NE(error.find(PlatformModule::kFileName), std::string::npos) << error;
    std::string again;
    // The second call must give the same text as the first, so a failed load keeps its reason for
    // later callers.
    EXPECT_EQ(PlatformModule::Get(&again), nullptr);
    EXPECT_EQ(again, error);

    PlatformModule::InstallOnDemand();
    try {
        ImageCodec::Current().EncodePng(1, 1, {0, 0, 0, 0});
        ADD_FAILURE() << "encoded without a codec";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(PlatformModule::kFileName), std::string::npos) << e.what();
    }
    // Starts with a default answer that the callback overwrites. A missing module has to arrive
    // here as a ConnectionError carrying the reason, not as an exception like the codec's.
    WebResponse answer;
    WebRequest::Get("http://127.0.0.1:9/", 1.0, [&](const WebResponse& r) { answer = r; });
    WebRequest::WaitForTransfers();
    Engine::Step(0.02);
    EXPECT_EQ(answer.result, WebResponse::Result::ConnectionError);
    EXPECT_NE(answer.error.find(PlatformModule::kFileName), std::string::npos) << answer.error;
}

TEST_F(PlatformModuleTest, AProvidedModuleServesImagesAndFetchesOnDemand) {
    FakePlatform fake;
    // Installing comes before providing on purpose: the hooks must look the module up when they
    // are used, not when they are installed.
    PlatformModule::InstallOnDemand();
    PlatformModule::Provide(&fake);
    EXPECT_EQ(PlatformModule::Get(), &fake);
    EXPECT_EQ(ImageCodec::Current().EncodePng(3, 2, {}), (std::vector<uint8_t>{3, 2}));
    const std::vector<uint8_t> bytes(5);
    EXPECT_EQ(ImageCodec::Current().Decode(bytes).width, 5);

    WebResponse answer;
    WebRequest::Get("http://example.test/probe", 1.0, [&](const WebResponse& r) { answer = r; });
    WebRequest::WaitForTransfers();
    Engine::Step(0.02);
    EXPECT_EQ(fake.fetches, 1);
    EXPECT_EQ(answer.result, WebResponse::Result::Success);
    EXPECT_EQ(answer.body, "fetched http://example.test/probe");
}

}  // namespace
}  // namespace engine
