/*
 * Makes one forbidden engine call per table entry and checks that it is refused, that the world is
 * unharmed and that checked builds log exactly one misuse line. MisuseTest builds a fresh World,
 * captures the log, runs the entry's misuse, lets two frames pass and then runs the entry's after
 * check. Builds without ROWFALL_CHECKS must refuse the same calls silently, and entries that go
 * through stale pointers are skipped there. Dereferencing an absent Ref cannot be refused that
 * way, so death tests cover it separately.
 */
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

// Kept outside the probes because it is read after they are gone.
int destroyedProbes = 0;

struct Probe : Component {
    void OnDestroy() override { ++destroyedProbes; }
};

// Never ends by itself, so a routine started by mistake would still be counted after the two
// frames the test runs.
Routine Idle() {
    for (;;) co_yield nullptr;
}

// A small world every case starts from: parent > child, each with a probe, and a stale pointer to a
// component whose object was destroyed at once (no object is created after it, so its address stays free).
struct World {
    // Members are initialised in the order they are declared: the child needs the parent's
    // transform, and the probes need both objects.
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* probe = parent->AddComponent<Probe>();
    Probe* childProbe = child->AddComponent<Probe>();
    GameObject* staleObject = nullptr;
    Probe* staleProbe = nullptr;
    Transform* staleTransform = nullptr;
    World() {
        staleObject = GameObject::Create("gone");
        staleProbe = staleObject->AddComponent<Probe>();
        staleTransform = staleObject->transform();
        GameObject::DestroyImmediate(staleObject);
        // Destroying the stale object has just run its probe's OnDestroy. Counting restarts here
        // so that the cases see only what their own misuse destroys.
        destroyedProbes = 0;
    }
};

// One row of the table: the call to refuse, the text its log line must hold and the check to run
// afterwards. The name also becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct MisuseCase {
    const char* name;
    const char* reason;  // fragment the misuse line carries
    std::function<void(World&)> misuse;
    // The program goes on: the refused call left the world as it was.
    std::function<void(World&)> after;
    // Goes through a stale raw pointer: only the live-object registry of checked builds refuses it.
    bool stale = false;
};

void HierarchyUnchanged(World& w) {
    EXPECT_EQ(w.child->transform()->parent(), w.parent->transform());
    EXPECT_EQ(w.parent->transform()->parent(), nullptr);
    // Catches a refused SetParent that had already listed the child a second time or taken it off
    // the list.
    EXPECT_EQ(w.parent->transform()->childCount(), 1);
}

void NothingDestroyed(World& w) {
    EXPECT_FALSE(w.parent->IsDestroyRequested());
    EXPECT_FALSE(w.probe->IsDestroyRequested());
    // Read after two frames, so a destroy that was only put off to the end of a frame would show
    // here too.
    EXPECT_EQ(destroyedProbes, 0);
}

void NoRoutine(World&) {
    EXPECT_EQ(Engine::coroutineCount(), 0u);
}

// Rows that leave out the last value are not stale and run in every build. A row that calls
// through a stale pointer must end in true, or a build without the registry would run it on freed
// memory.
const MisuseCase kCases[] = {
    {"SetParentUnderOwnChild", "would make a cycle",
     [](World& w) { w.parent->transform()->SetParent(w.child->transform()); }, HierarchyUnchanged},
    {"SetParentToItself", "would make a cycle",
     [](World& w) { w.child->transform()->SetParent(w.child->transform()); }, HierarchyUnchanged},
    {"SetParentToDestroyedParent", "the new parent was destroyed",
     [](World& w) { w.child->transform()->SetParent(w.staleTransform); }, HierarchyUnchanged, true},
    {"DestroyNull", "Destroy of a null object", [](World&) { GameObject::Destroy(nullptr); },
     NothingDestroyed},
    {"DestroyImmediateNull", "DestroyImmediate of a null object",
     [](World&) { GameObject::DestroyImmediate(nullptr); }, NothingDestroyed},
    {"DestroyTwice", "'parent' destroyed twice",
     [](World& w) {
         // The first request is valid and only marks the parent, which lives until the frame ends;
         // the second is the misuse. The count of 2 afterwards is one OnDestroy for the parent's
         // probe and one for the child's.
         GameObject::Destroy(w.parent);
         GameObject::Destroy(w.parent);
     },
     [](World&) { EXPECT_EQ(destroyedProbes, 2) << "each probe's OnDestroy ran once"; }},
    {"DestroyComponentOfDestroyedObject", "'child' destroyed twice",
     [](World& w) {
         // The request on the parent covers its child as well, so asking for the child's probe
         // afterwards already counts as a second time.
         GameObject::Destroy(w.parent);
         GameObject::Destroy(w.childProbe);
     },
     [](World&) { EXPECT_EQ(destroyedProbes, 2); }},
    {"DestroyThroughStalePointer", "Destroy through a stale pointer",
     [](World& w) { GameObject::Destroy(w.staleProbe); }, NothingDestroyed, true},
    {"DestroyImmediateThroughStalePointer", "DestroyImmediate through a stale pointer",
     [](World& w) { GameObject::DestroyImmediate(w.staleObject); }, NothingDestroyed, true},
    {"RoutineOnNullOwner", "StartCoroutine with a null owner",
     [](World&) { EXPECT_FALSE(Engine::StartCoroutine(nullptr, Idle())); }, NoRoutine},
    {"ListenerWithNullOwner", "AddListener with a null owner",
     [](World&) {
         Event<> e;
         bool called = false;
         auto sub = e.AddListener(static_cast<Object*>(nullptr), [&] { called = true; });
         // A refused listener must be missing from the event too, not just have an inactive
         // subscription, so the event is fired to prove it.
         e.Invoke();
         EXPECT_FALSE(sub.active());
         EXPECT_FALSE(called);
     },
     NothingDestroyed},
    {"ListenerOnDestroyedOwner", "AddListener on a destroyed owner",
     [](World& w) {
         Event<> e;
         bool called = false;
         auto sub = e.AddListener(w.staleProbe, [&] { called = true; });
         e.Invoke();
         EXPECT_FALSE(sub.active());
         EXPECT_FALSE(called);
     },
     NothingDestroyed, true},
    {"RoutineOnDestroyedOwner", "StartCoroutine on a destroyed owner",
     [](World& w) { EXPECT_FALSE(Engine::StartCoroutine(w.staleProbe, Idle())); }, NoRoutine, true},
#if !defined(__SANITIZE_ADDRESS__)
    // Member calls through a stale pointer: the sanitizer build reports these itself, at the call.
    {"SetEnabledOnDestroyedComponent", "SetEnabled on a destroyed component",
     [](World& w) { w.staleProbe->SetEnabled(false); }, NothingDestroyed, true},
    {"StartCoroutineOnDestroyedComponent", "StartCoroutine on a destroyed component",
     [](World& w) { EXPECT_FALSE(w.staleProbe->StartCoroutine(Idle())); }, NoRoutine, true},
    {"AddComponentOnDestroyedObject", "AddComponent<Probe> on a destroyed object",
     [](World& w) { EXPECT_EQ(w.staleObject->AddComponent<Probe>(), nullptr); }, NothingDestroyed, true},
    {"SetParentOfDestroyedTransform", "SetParent on a destroyed transform",
     [](World& w) { w.staleTransform->SetParent(w.parent->transform()); }, HierarchyUnchanged, true},
#endif
};

}  // namespace

class MisuseTest : public EngineTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, OneMisuseLinePerRefusedCallAndTheProgramGoesOn) {
#if defined(ROWFALL_CHECKS)
    // A constant rather than more preprocessor branches, so both outcomes below are compiled in
    // either build.
    const bool checks = true;
#else
    const bool checks = false;
    if (GetParam().stale) GTEST_SKIP() << "stale pointers go unseen without ROWFALL_CHECKS";
#endif
    // Built before the capture starts, so the log holds only what the misuse and the frames after
    // it write.
    World world;
    LogCapture log;
    GetParam().misuse(world);
    // Lets requested destroys take place and gives a wrongly accepted routine the chance to run
    // before the world is checked.
    Frames(2);
    // Checked in either build, since the call has to be refused even where nothing is logged.
    GetParam().after(world);

    std::vector<LogLine> misuses;
    for (const LogLine& line : log.Lines())
        if (line.text.find("Misuse of") != std::string::npos) misuses.push_back(line);
    if (!checks) {
        EXPECT_TRUE(misuses.empty()) << "refused in silence";
        return;
    }
    // Exactly one: a call that passes through several engine layers must not be reported by more
    // than one of them.
    ASSERT_EQ(misuses.size(), 1u) << (misuses.empty() ? std::string("no misuse line") : misuses.back().text);
    const std::string& text = misuses[0].text;
    EXPECT_EQ(misuses[0].level, LogLevel::Error);
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    // Type, reason, then where the check sits.
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"(Misuse of [A-Za-z<>:]+: .+ \(engine/core/\w+\.(cpp|h):\d+\))")))
        << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, MisuseTest, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Going on after reaching through a dead handle would touch freed memory, so the program stops and says why.
class MisuseDeathTest : public EngineTest {};

TEST_F(MisuseDeathTest, DereferencingAnAbsentRefStopsWithTheMisuse) {
    // In this style the child process starts the test program anew and runs this test up to the
    // death statement, so the objects below are built again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* go = GameObject::Create("doomed");
    Ref<Probe> dead(go->AddComponent<Probe>());
    GameObject::DestroyImmediate(go);
    // Never pointed at an object, which checked builds report with a different reason than a
    // destroyed one.
    Ref<Probe> empty;
#if defined(ROWFALL_CHECKS)
    // Only the child process dies, so the test goes on to the second dereference.
    EXPECT_DEATH(dead->SetEnabled(false),
                 "Rowfall stops: .*Misuse of Ref<Probe>: dereferenced after its object was destroyed "
                 "\\(engine/core/Ref.h:");
    EXPECT_DEATH((*empty).SetEnabled(false),
                 "Rowfall stops: .*Misuse of Ref<Probe>: dereferenced while empty");
#else
    // Without the checks the program still stops, but no reason is expected in its message.
    EXPECT_DEATH(dead->SetEnabled(false), "Rowfall stops");
    EXPECT_DEATH((*empty).SetEnabled(false), "Rowfall stops");
#endif
}
