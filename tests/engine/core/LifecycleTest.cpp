/*
 * Runs engine frames over small probe components and compares which callbacks arrive, in what
 * order and in which frame. Recorder and its subclasses append to one shared list, calls, which
 * the fixture clears before a test, while the focus and pointer probes keep a list of their own. A
 * test builds its objects in frame 0, advances with Frames(n) and then compares the recorded text,
 * so an expected entry such as "late.Start@1" fixes both order and time.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// One list for all recorders, so the order between different objects shows. It outlives a test and
// must be emptied before the next.
std::vector<std::string> calls;

// Entries read label.Callback@frame, but OnDisable and OnDestroy leave the frame out. A subclass
// that overrides a callback has to call the base one to stay in the list, as Spawner does.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void Awake() override { calls.push_back(label + ".Awake@" + std::to_string(Time::frameCount())); }
    void OnEnable() override { calls.push_back(label + ".OnEnable@" + std::to_string(Time::frameCount())); }
    void Start() override { calls.push_back(label + ".Start@" + std::to_string(Time::frameCount())); }
    void Update() override { calls.push_back(label + ".Update@" + std::to_string(Time::frameCount())); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
// A type of its own because execution order is set per type: -100 puts it ahead of Recorder and
// Spawner, which have none set here.
struct Early : Recorder {
    using Recorder::Recorder;
};
// Spawns a Late-ordered object during its first Update.
struct Spawner : Recorder {
    using Recorder::Recorder;
    // Without this flag a new child would be made in every Update and the expected list would not
    // hold for frame 2.
    bool spawned = false;
    void Update() override {
        Recorder::Update();
        if (!spawned) {
            spawned = true;
            GameObject::Create("child")->AddComponent<Recorder>("made");
        }
    }
};
struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};
// Takes its own object down before throwing, so the log line cannot name it.
struct VanishingThrower : Component {
    // The component goes away with its object while its own Update is still running, so no member
    // may be touched after the destroy; the throw uses only a literal.
    void Update() override {
        GameObject::DestroyImmediate(gameObject());
        throw std::runtime_error("gone");
    }
};
}  // namespace

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        ExecutionOrder::Set<Early>(-100);
    }
};

TEST_F(LifecycleTest, ExecutionOrderThenCreationAndNewObjectsStartNextFrame) {
    // The late object is created first on purpose. Awake and OnEnable run inside AddComponent and
    // so follow creation, while Start and Update follow execution order and put early first.
    GameObject::Create("a")->AddComponent<Spawner>("late");
    GameObject::Create("b")->AddComponent<Early>("early");
    Frames(2);
    const std::vector<std::string> expected = {
        "late.Awake@0",  "late.OnEnable@0", "early.Awake@0",  "early.OnEnable@0",
        "early.Start@1", "late.Start@1",    "early.Update@1", "late.Update@1",
        "made.Awake@1",  "made.OnEnable@1",  // made during Update: no Start or Update in frame 1
        "made.Start@2",  "early.Update@2",  "late.Update@2",  "made.Update@2",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnActivationAndDestroyCallsDisableThenDestroy) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off before the child exists, so AddComponent meets an object that is inactive
    // through its parent and holds Awake back.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // Both calls happen inside SetActive, still in frame 1. Start would be due in frame 2, but the
    // destroy request below comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake@1", "c.OnEnable@1"}));
    calls.clear();
    GameObject::Destroy(parent);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    Frames(1);
    // Marked for destruction: no Start or Update any more.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithNameAndFrameGoesOn) {
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>("g");
    Frames(1);
    EXPECT_TRUE(log.Contains("Exception in Update of bad: boom"));
    // The good object is created after the bad one and updates after it, so this last entry shows
    // that the exception did not cut the frame short.
    EXPECT_EQ(calls.back(), "g.Update@1");
}

TEST_F(LifecycleTest, ExceptionAfterTheOwnerDestroyedItselfIsLoggedWithoutItsName) {
    LogCapture log;
    GameObject::Create("vanishing")->AddComponent<VanishingThrower>();
    GameObject::Create("good")->AddComponent<Recorder>("g");
    Frames(2);
    // The name is empty, hence nothing between "of " and the colon. Two frames give one line
    // because the thrower no longer exists in the second.
    EXPECT_EQ(log.Count("Exception in Update of : gone"), 1u);
    EXPECT_EQ(calls.back(), "g.Update@2");
}

TEST_F(LifecycleTest, GetComponentMatchesSubclassesAndSkipsInactiveChildrenUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", root->transform());
    kid->AddComponent<Early>("e");
    // The child holds an Early, which is found through its base Recorder.
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    // Find by name still reaches the child while it is inactive, unlike the plain component
    // search.
    EXPECT_EQ(root->transform()->Find("kid"), kid->transform());
}

namespace {
struct FocusProbe : Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};
}  // namespace

TEST_F(LifecycleTest, ApplicationFocusAndPauseReachActiveComponents) {
    auto* on = GameObject::Create("on")->AddComponent<FocusProbe>();
    auto* off = GameObject::Create("off")->AddComponent<FocusProbe>();
    off->gameObject()->SetActive(false);
    // The Raise calls deliver at once, so no frame has to run before the lists are compared.
    Application::RaiseFocus(false);
    Application::RaisePause(true);
    Application::RaisePause(false);
    Application::RaiseFocus(true);
    EXPECT_EQ(on->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(off->seen.empty());
}

namespace {
// Polls Input from Update and notes the frame, which ties the script's frames to the engine's.
struct PointerProbe : Component {
    std::vector<std::string> seen;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) seen.push_back("down@" + std::to_string(Time::frameCount()));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up@" + std::to_string(Time::frameCount()));
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("back@" + std::to_string(Time::frameCount()));
    }
};
}  // namespace

TEST_F(LifecycleTest, ScriptedInputReachesUpdateOneFrameAtATime) {
    ScriptedInput script;
    // The leading NextFrame leaves frame 1 empty. Tap then presses in frame 2 and releases in
    // frame 3, and Back falls in frame 4; the fifth frame lies past the script and adds nothing.
    script.NextFrame().Tap(10, 20).NextFrame().Back();
    Input::SetSource(&script);
    auto* probe = GameObject::Create("probe")->AddComponent<PointerProbe>();
    Frames(5);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@2", "up@3", "back@4"}));
    // The script is a local, so it has to be detached before it goes out of scope.
    Input::SetSource(nullptr);
}
