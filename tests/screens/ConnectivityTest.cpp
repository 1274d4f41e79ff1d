// Play with the remote "check_internet" on: one GET of the configured probe address decides whether
// the battle starts; any failure, or no address at all, shows the connection notice and hands the
// buttons back. The probe is a local one-request server.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardScene.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "services/FirebaseRemote.h"
#include "services/ServiceSettings.h"
#include "tests/screens/GameSceneFixture.h"
#include "tests/support/OneShotServer.h"

namespace screens_test {
namespace {

using enum ItemID;
using support::OneShotServer;

// Content-Length must match the body, 2 for "ok", or the client would wait for more or cut it
// short. The same goes for the 4 of "busy" below.
constexpr const char* kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
// A complete, well-formed answer, so the transfer itself succeeds and only the status can tell the
// game that it is offline.
constexpr const char* kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy";

class ConnectivityTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Requests go through curl over a real socket, which is how they reach the local server.
        // Set after the base SetUp, so that it has the last word on the transport.
        engine::WebRequest::SetTransport(engine::CurlTransfer);
        FirebaseRemote::ResetInstance();
        TutorialDone();
        SetFormation({{A, int2(1, 2)}});
    }
    void TearDown() override {
        // Drops the fetched "check_internet", so it cannot decide how Play behaves in a later
        // test.
        FirebaseRemote::ResetInstance();
        GameSceneTest::TearDown();
    }

    // The remote values of this launch, fetched: "check_internet" as given.
    static void FetchRemote(bool checkInternet) {
        // The values and the outcome are scripted before the fetch starts, and the wait makes the
        // result visible to the next line. A failed ASSERT leaves only this helper, not the test
        // that called it.
        FirebaseRemote& r = FirebaseRemote::Instance();
        r.source().SetServiceValues({{"check_internet", checkInternet}});
        r.source().Script(engine::FetchOutcome::Success);
        r.FetchDataAsync();
        r.source().WaitForFetch();
        ASSERT_TRUE(r.FetchDone);
        ASSERT_EQ(r.GetCheckInternet(), checkInternet);
    }
    // Writes the settings file into the test's folder. The stream is a temporary, so the file is
    // flushed and closed when the statement ends. Tests call this before they build the scene; one
    // that never calls it has no probe address.
    void ProbeAt(const std::string& url) const {
        std::ofstream(dir / ServiceSettings::kFile)
            << nlohmann::json{{"probe_url", url}, {"probe_timeout", 2}}.dump();
    }

    // The game scene with the notice popup among its templates and a popup manager over it.
    void MakeSceneWithPopups() {
        screen = GameSceneLayout::BuildScreen();
        std::vector<Kestor::GameCore::Content::Item> extra;
        extra.emplace_back(PopupNotice::CreateTemplate());
        manager = BoardScene::Build(screen, &popups, std::move(extra)).manager;
        engine::Canvas* canvas = UiKit::ScreenCanvas("PopupCanvas", 20);
        auto* go = engine::GameObject::Create<engine::RectTransform>("Popups", canvas->transform());
        notices = go->AddComponent<PopupManager>();
        notices->canvas = canvas;
        Frames(1, 1.0 / 60.0);
    }
    // Play, then the probe's answer handed over by the frame loop.
    void PlayAndAnswer() {
        // Click may fail fatally, which ends only Click, hence the check after it.
        // WaitForTransfers waits for the network, but the answer reaches the game in the frame
        // that follows, so both steps are needed. With no request under way the wait has nothing
        // to do and the helper still works.
        Click(screen->btnPlay);
        if (HasFatalFailure()) return;
        engine::WebRequest::WaitForTransfers();
        Frames(1, 1.0 / 60.0);
        EXPECT_EQ(engine::WebRequest::pending(), 0u);
    }
    bool Interactable() const { return screen->btnGroup->interactable(); }
    // Null unless the notice is open at this moment, so a popup that was closed earlier does not
    // count as shown.
    PopupNotice* Notice() const {
        return notices->IsPopupActive(PopupID::PopupNotice)
                   ? notices->GetPopup<PopupNotice>(PopupID::PopupNotice)
                   : nullptr;
    }
    // The whole offline outcome: still preparing, notice open with its texts, Play usable again.
    // The notice is an ASSERT because its labels are read right after.
    void ExpectOffline(const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(manager->state(), GameState::Prepare);
        PopupNotice* n = Notice();
        ASSERT_NE(n, nullptr) << "the connection notice shows";
        EXPECT_EQ(TextOf(n->txtTitle), "Connection Error");
        EXPECT_EQ(TextOf(n->txtContent), "Plase check your internet connection to continue playing");
        EXPECT_TRUE(Interactable()) << "Play can be pressed again";
    }

    PopupManager* notices = nullptr;
};

enum class Probe { Answers200, Answers503, NobodyListens };

// online tells whether the battle must start; if not, the connection notice must show instead.
struct ProbeCase {
    const char* name;
    Probe probe;
    bool online;
};

class ProbeTest : public ConnectivityTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, OnlyA2xxAnswerStartsTheBattle) {
    const ProbeCase& c = GetParam();
    FetchRemote(true);
    // Lives to the end of the test, because it has to be there when Play sends the request. Stays
    // empty when nobody is to listen.
    std::optional<OneShotServer> server;
    if (c.probe == Probe::NobodyListens) {
        std::string url;
        {
            // Opened only to get a local address. It is gone at the end of this block, so the
            // probe later goes to a port where it no longer listens; the address is copied out
            // first.
            OneShotServer gone("");
            url = gone.url();
        }
        ProbeAt(url);
    } else {
        server.emplace(c.probe == Probe::Answers200 ? kOk : kBusy);
        ProbeAt(server->url("/generate_204"));
    }
    MakeSceneWithPopups();
    int starts = 0;
    // The listener writes to starts, which is declared before the subscription and so outlives it.
    engine::Subscription s = GameEvent::OnStartGame.AddListener([&] { ++starts; });

    Click(screen->btnPlay);
    // Checked before any frame runs. Answers are handed over by the frame loop, so even a very
    // quick server cannot have changed the state yet.
    EXPECT_EQ(manager->state(), GameState::Prepare) << "the battle waits for the answer";
    EXPECT_FALSE(Interactable()) << "no second Play while the check runs";
    EXPECT_EQ(starts, 0);
    engine::WebRequest::WaitForTransfers();
    Frames(1, 1.0 / 60.0);

    if (server) {
        // rfind with position 0 matches only at the start, so this tests that the request begins
        // with this line.
        EXPECT_EQ(server->request().rfind("GET /generate_204 HTTP/1.1\r\n", 0), 0u);
    }
    if (c.online) {
        EXPECT_EQ(manager->state(), GameState::Playing);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(Notice(), nullptr);
    } else {
        ExpectOffline(c.name);
        EXPECT_EQ(starts, 0);
    }
}

// Two ways to be offline: an answer with a status outside 2xx, and no answer at all. Both must end
// in the same notice.
INSTANTIATE_TEST_SUITE_P(Answers, ProbeTest,
                         ::testing::Values(ProbeCase{"Answers200", Probe::Answers200, true},
                                           ProbeCase{"Answers503", Probe::Answers503, false},
                                           ProbeCase{"NobodyListens", Probe::NobodyListens, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectivityTest, WithNoProbeConfiguredPlayIsOfflineAndSaysWhyOnce) {
    FetchRemote(true);
    MakeSceneWithPopups();
    // Captures from before the first press, so the count at the end covers both presses.
    engine::LogCapture log;
    PlayAndAnswer();
    ExpectOffline("first press");
    // Closes the first notice and gives it 60 frames, one second of game time, to go away.
    // Otherwise the second check could pass on the notice left from the first press.
    notices->CloseCurrentPopup();
    Frames(60, 1.0 / 60.0);
    PlayAndAnswer();
    ExpectOffline("second press");
    // Two presses and two notices, but one log line.
    EXPECT_EQ(log.Count("no connectivity probe configured"), 1u);
}

TEST_F(ConnectivityTest, WithTheCheckOffNoRequestIsMade) {
    // The probe is configured and would answer, so the remote switch alone accounts for the
    // missing request.
    OneShotServer server(kOk);
    ProbeAt(server.url());
    FetchRemote(false);
    MakeSceneWithPopups();
    Click(screen->btnPlay);
    // Playing straight after the click, with no frame run in between: the battle waits for nothing
    // when the check is off.
    EXPECT_EQ(manager->state(), GameState::Playing);
    EXPECT_EQ(engine::WebRequest::pending(), 0u);
}

}  // namespace
}  // namespace screens_test
