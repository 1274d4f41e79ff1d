// Drops of a dragged hero (merge, swap, move) and the bonus level's merge line.
#include <memory>
#include <string>
#include <vector>

#include "board/DragMerge.h"
#include "data/UserHero.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/LineRenderer.h"
#include "framework/AudioAssistant.h"
#include "framework/ILiveContent.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;
using Units = std::vector<std::pair<ItemID, int2>>;

class DragMergeTest : public BoardTest {
protected:
    // Melee line A, B, C: C merges into nothing.
    static void ShortLines(std::vector<LevelData> levels) {
        // The levels are installed first and the copy below is taken from that database, so the
        // short merge order is added without losing them.
        UseLevels(std::move(levels));
        auto db = std::make_shared<GridCreator>(GridCreator::Instance());
        db->meelesMergeOrder = {A, B, C};
        GridCreator::SetInstance(db);
    }
    // An audio manager that knows the sound named after hero B, over the recording backend.
    engine::NullAudioBackend& SoundOfB() {
        // The recording backend is put in place before the audio objects are created, and the
        // caller reads its play counts through the returned reference.
        engine::NullAudioBackend& backend = engine::Audio::UseNullBackend();
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioAssistant>();
        audio->sounds.push_back({"B", "", "B", {std::make_shared<engine::AudioClip>("b", 0.2f)}, 0});
        audio->soundSources.emplace_back(audio->gameObject()->AddComponent<engine::AudioSource>());
        // The mix buffer belongs to the class, not to this object, so entries from an earlier test
        // could still be in it.
        AudioAssistant::mixBuffer.clear();
        return backend;
    }
    // Counts live items with this id, which is how a test sees that a merge effect was spawned.
    int Effects(ItemID id) const {
        return static_cast<int>(Kestor::GameCore::ILiveContent::GetAll<Zarnet::Item>([id](Zarnet::Item* i) {
                                    return i->id == id;
                                }).size());
    }
};

struct DropCase {
    const char* name;
    Units formation;
    int2 from;
    int2 to;  // the cell (or enemy cell) the pointer is released over
    // Must be listed in the order of the player cells, because it is compared entry by entry with
    // both the board and the saved formation.
    Units after;
    int meleeFx;
    // Also decides the expected sound: an empty list means hero B's sound must not play, otherwise
    // it must play exactly once.
    std::vector<ItemID> newHeroes;
};

class DropTable : public DragMergeTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTable, DropsLikeThePlayerExpects) {
    const DropCase& c = GetParam();
    ShortLines({Level(0, {{A, int2(2, 9)}})});
    SetFormation(c.formation);
    // Locks B before the level starts, so a merge that makes B counts as meeting a new hero and
    // asks for the popup.
    if (UserHero* b = User::Instance().GetHero(B)) b->unlocked = false;
    // The audio objects are set up before the level and the drop, so a sound asked for by either
    // is recorded.
    engine::NullAudioBackend& backend = SoundOfB();
    MakeLevel();
    DragTo(c.from, CellPoint(c.to));
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(backend.PlayCount("b"), c.newHeroes.empty() ? 0 : 1);
    // Rebuilds the board from the cells and leaves out a unit whose destruction is already
    // requested, since it may still sit in its cell.
    Units board;
    for (const auto& s : Slot::allPlayerSlots)
        if (MainCharacter* u = s->content(); u && !u->IsDestroyRequested())
            board.emplace_back(u->id, s->position());
    EXPECT_EQ(board, c.after);
    EXPECT_EQ(Effects(Merge_fx_meele), c.meleeFx);
    EXPECT_EQ(popups.newHeroes, c.newHeroes);
    // Every drop onto another cell saves the formation as the board stands.
    const DoiHinh& saved = User::Instance().doiHinh();
    // Turns the two parallel lists back into pairs, so the saved formation can be compared with
    // the same expected list as the board.
    Units savedUnits;
    for (size_t i = 0; i < saved.quanIDs.size(); ++i)
        savedUnits.emplace_back(saved.quanIDs[i], saved.quanSlots[i]);
    EXPECT_EQ(savedUnits, c.after);
}

// In the short line A, B, C two As make the next entry, B, at the cell of the drop, while two Cs
// have no next entry and both stay put. A different hero trades places instead. A release over (4,
// 3), an enemy cell, lands on (4, 2), the player cell one row nearer.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTable,
    ::testing::Values(
        DropCase{"AOnAMergesIntoB",
                 {{A, int2(0, 2)}, {A, int2(2, 2)}},
                 int2(0, 2),
                 int2(2, 2),
                 {{B, int2(2, 2)}},
                 1,
                 {B}},
        DropCase{"TheLastOfTheLineMovesNothing",
                 {{C, int2(0, 2)}, {C, int2(2, 2)}},
                 int2(0, 2),
                 int2(2, 2),
                 {{C, int2(0, 2)}, {C, int2(2, 2)}},
                 0,
                 {}},
        DropCase{"ADifferentHeroSwaps",
                 {{A, int2(0, 2)}, {H, int2(2, 0)}},
                 int2(0, 2),
                 int2(2, 0),
                 {{H, int2(0, 2)}, {A, int2(2, 0)}},
                 0,
                 {}},
        DropCase{"AnEmptyCellMoves", {{A, int2(0, 2)}}, int2(0, 2), int2(3, 1), {{A, int2(3, 1)}}, 0, {}},
        DropCase{"OverAnEnemyCellTheNearestPlayerCell",
                 {{A, int2(0, 2)}},
                 int2(0, 2),
                 int2(4, 3),
                 {{A, int2(4, 2)}},
                 0,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragMergeTest, ADropOnItsOwnCellSavesNothing) {
    ShortLines({Level(0, {{A, int2(2, 9)}})});
    // The formation is deliberately not in cell order: a save writes (0, 2) before (2, 2), as the
    // table above shows. If the drop saved, the last check would see the order change. The second
    // A also makes sure the hero is not merged with its twin.
    SetFormation({{A, int2(2, 2)}, {A, int2(0, 2)}});
    MakeLevel();
    int changes = 0;
    auto token = GameEvent::OnDoiHinhChanged.AddListener([&] { ++changes; });
    DragTo(int2(2, 2), CellPoint(int2(2, 2)));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(UnitAt(int2(2, 2))->id, A);
    // The hero returns to its resting place, slightly below the centre of its cell, and not to
    // where the pointer let go.
    EXPECT_EQ(UnitAt(int2(2, 2))->transform()->localPosition(), glm::vec3(0.0f, -0.2f, 0.0f));
    EXPECT_EQ(User::Instance().doiHinh().quanSlots, (std::vector<int2>{int2(2, 2), int2(0, 2)}));
}

TEST_F(DragMergeTest, AHeroMergedDuringTheBattleFights) {
    UseLevels({Level(0, {{A, int2(2, 11)}})});
    // Two separate pairs: the first makes a B that is then given back, the second makes a B during
    // the battle.
    SetFormation({{A, int2(0, 2)}, {A, int2(1, 2)}, {A, int2(3, 2)}, {A, int2(4, 2)}});
    MakeLevel();
    // A first B, then back to its pool: the next B comes from there.
    DragTo(int2(0, 2), CellPoint(int2(1, 2)));
    Frames(1, 1.0 / 60.0);
    UnitAt(int2(1, 2))->Kill();
    Frames(1, 1.0 / 60.0);
    // The same order as a press on Play: state first, then the event. The merge after it therefore
    // happens in a running battle.
    manager->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
    DragTo(int2(3, 2), CellPoint(int2(4, 2)));
    MainCharacter* merged = UnitAt(int2(4, 2));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->id, B);
    // The merged hero missed the start event, so it has to enter the battle by itself. A unit
    // reused from the pool must also not keep the state of its earlier life.
    Frames(2, 1.0 / 60.0);
    EXPECT_TRUE(merged->IsInState(State::Start)) << "it joins the running battle";
}

TEST_F(DragMergeTest, OnePressInPrepareReachesTheDragOnce) {
    UseLevels({Level(0, {{A, int2(2, 9)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    // OnClickMergeline serves as the witness: it is expected once for each press that gets through
    // to the drag.
    int presses = 0;
    auto token = GameEvent::OnClickMergeline.AddListener([&] { ++presses; });
    // The input's hub event and the frame loop, in the same frame.
    GameEvent::OnMouseDown.Invoke();
    // The second report of the same press has to be ignored, or the count would be 2.
    manager->OnMouseDown();
    EXPECT_EQ(presses, 1);
}

struct LineCase {
    const char* name;
    int heroes;  // equal melee heroes A on the line, in column then row order
    // None stands for a line that is cancelled and leaves the heroes as they were.
    ItemID result;
    float scale;
};

class MergeLineTable : public DragMergeTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MergeLineTable, TurnsTheLineIntoOneHero) {
    const LineCase& c = GetParam();
    LevelBonusData bonus;
    std::vector<int2> cells;
    // Fills the player rows from row 2 downwards, five columns each. With 7 heroes, indexes 0 to 4
    // give (0, 2) to (4, 2), then index 5 gives (0, 1) and index 6 gives (1, 1).
    for (int i = 0; i < c.heroes; ++i) cells.emplace_back(i % 5, 2 - i / 5);
    for (const int2& cell : cells) {
        bonus.levelBonusDoiHinh.quanIDs.push_back(A);
        bonus.levelBonusDoiHinh.quanSlots.push_back(cell);
    }
    // An enemy beyond the hero rows gives the bonus battle someone to fight.
    bonus.levelBonusDoiHinh.quanIDs.push_back(Boss_meo_1);
    bonus.levelBonusDoiHinh.quanSlots.emplace_back(2, 9);
    UseLevels({Level(0, {{A, int2(2, 9)}})}, {bonus});
    MakeLevel(true);
    ASSERT_TRUE(manager->isLevelBonus);
    manager->drag.Press(CellAt(cells.front()));
    // The pointer visits the cells in order, the first one included, and the result is expected at
    // the last cell visited.
    for (const int2& cell : cells) manager->drag.Hold(CellPoint(cell));
    manager->drag.Release();
    MainCharacter* last = UnitAt(cells.back());
    if (c.result == None) {
        EXPECT_EQ(last->id, A) << "a cancelled line changes nothing";
        // Ten steps of 0.1 s are twice the 0.5 s delay, so a battle wrongly scheduled by the
        // cancelled line would have started by now.
        Frames(10, 0.1);
        EXPECT_EQ(manager->state(), GameState::Prepare);
        return;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, c.result);
    EXPECT_FLOAT_EQ(last->transform()->localScale().x, c.scale);
    // Writing i + 1 < size leaves out the last cell, which holds the result; the others must be
    // empty.
    for (size_t i = 0; i + 1 < cells.size(); ++i) EXPECT_EQ(UnitAt(cells[i]), nullptr);
    // Four steps reach 0.4 s, just short of the delay, and the next two reach 0.6 s, just past it.
    // The test itself never presses Play, so the single start comes from the controller.
    Frames(4, 0.1);
    EXPECT_EQ(manager->state(), GameState::Prepare) << "0.5 s later, not at once";
    Frames(2, 0.1);
    EXPECT_EQ(manager->state(), GameState::Playing);
    EXPECT_EQ(screen.plays, 1);
}

// A line of n heroes gives entry n - 1 of the melee order: 3 give entry 2, which is C, and 7 give
// entry 6, which is G. A single cell is no line, and 12 heroes ask for an entry past the end, so
// both cancel.
INSTANTIATE_TEST_SUITE_P(Lines, MergeLineTable,
                         ::testing::Values(LineCase{"ThreeGiveMergeOrderTwo", 3, C, 1.2f},
                                           LineCase{"SevenAreCappedInSize", 7, G, 1.6f},
                                           LineCase{"OneCellCancels", 1, None, 1.0f},
                                           LineCase{"LongerThanTheLineCancels", 12, None, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragMergeTest, ABonusBattleStartsOnceAndNothingReturnsFromItsEnd) {
    LevelBonusData bonus;
    bonus.levelBonusDoiHinh.quanIDs = {A, A, A, A, Boss_meo_1};
    bonus.levelBonusDoiHinh.quanSlots = {int2(0, 2), int2(1, 2), int2(3, 2), int2(4, 2), int2(2, 9)};
    UseLevels({Level(0, {{A, int2(2, 9)}})}, {bonus});
    MakeLevel(true);
    // Draws a line of two cells, holding over the starting cell first, as a real pointer would.
    auto line = [&](int2 a, int2 b) {
        manager->drag.Press(CellAt(a));
        manager->drag.Hold(CellPoint(a));
        manager->drag.Hold(CellPoint(b));
        manager->drag.Release();
    };
    line(int2(0, 2), int2(1, 2));
    line(int2(3, 2), int2(4, 2));  // inside the 0.5 s before the battle
    // One second in all, well past the delay, so a second scheduled start would show up in the
    // count.
    Frames(10, 0.1);
    EXPECT_EQ(screen.plays, 1);
    EXPECT_EQ(UnitAt(int2(3, 2))->id, A) << "the second line was refused";
    // Tries to leave the finished battle and to win it again. The final state alone proves little,
    // as the last call asks for Win anyway; the event and wheel counts below show whether anything
    // was repeated.
    manager->SetState(GameState::Win);
    manager->SetState(GameState::Playing);
    manager->SetState(GameState::Win);
    EXPECT_EQ(manager->state(), GameState::Win);
    int starts = 0;
    // Adds one for each matching call. SetUp cleared the list, so only this test's calls are
    // counted.
    for (const auto& call : FirebaseManager::Calls()) starts += call.event == "level_start";
    EXPECT_EQ(starts, 1);
    // Four seconds give the reward wheel time to open, and a repeated one time to show itself.
    Frames(40, 0.1);
    EXPECT_EQ(popups.wheels.size(), 1u);
}

}  // namespace
}  // namespace board_test
