#include "board/LevelPrefab.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/Content.h"
#include "framework/GameEvent.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitTemplate.h"

namespace {

constexpr std::array<LevelPrefab::Band, 6> kBands{{
    {7, 11, 0, 1.0f},
    {17, 21, 4, 1.0f},
    {27, 31, 13, 1.0f},
    {37, 41, 23, 1.0f},
    {47, 51, 33, 1.0f},
    {52, 59, 35, 2.0f},
}};

bool Uses(const DoiHinh& d, int2 cell) {
    return std::find(d.quanSlots.begin(), d.quanSlots.end(), cell) != d.quanSlots.end();
}

}  // namespace

const LevelPrefab::Band& LevelPrefab::BandOf(int wave) {
    return kBands[static_cast<size_t>(std::clamp(wave, 0, kLastWave))];
}

int LevelPrefab::WaveOfRow(int row) {
    for (int w = 0; w <= kLastWave; ++w)
        if (row >= kBands[static_cast<size_t>(w)].minY && row <= kBands[static_cast<size_t>(w)].maxY)
            return w;
    return -1;
}

void LevelPrefab::SpawnEnemyData(const LevelData& data) {
    data_ = data;
    level = data.level;
    allEnemy = static_cast<int>(data.doiHinh.quanIDs.size());
    SpawnWave(0);
    SpawnDoiHinh(User::Instance().doiHinh());
}

void LevelPrefab::SpawnWave(int wave) {
    listEnemyInWave.clear();
    const auto& cells = data_.doiHinh.quanSlots;
    maxYWave = 0;
    for (const int2& c : cells) maxYWave = std::max(maxYWave, c.y);
    if (wave > kLastWave) {
        --Wave;
        noWaveLeft_ = true;
    } else {
        const Band& band = BandOf(wave);
        offSetY = band.offSetY;
        for (size_t i = 0; i < cells.size() && i < data_.doiHinh.quanIDs.size(); ++i)
            if (cells[i].y >= band.minY && cells[i].y <= band.maxY)
                listEnemyInWave.emplace_back(data_.doiHinh.quanIDs[i], cells[i]);
        if (wave > 0 && listEnemyInWave.empty()) {
            --Wave;
            noWaveLeft_ = true;
        } else {
            EnemyInWave += static_cast<int>(listEnemyInWave.size());
            ListSpawn(wave);
        }
    }
    if (const int w = WaveOfRow(maxYWave); w >= 0) allWaveInLevel = w + 1;
    ShowWaveInterstitial(Wave);
}

void LevelPrefab::ShowWaveInterstitial(int wave) {
    const FirebaseRemote& remote = FirebaseRemote::Instance();
    if (User::Instance().Get(ItemID::PlayingLevel) < remote.LevelWaveShowInter()) return;
    // Also when an empty band undid the step: the wave that stays is not shown twice.
    if (lastWaveShowInter >= wave) return;
    if (IGameManager::CurrentState() != GameState::Playing) return;
    const std::optional<std::vector<int>> waves = remote.GetWaveShowInter();
    if (!waves || std::find(waves->begin(), waves->end(), wave) == waves->end()) return;
    engine::Debug::Log("Show inter wave " + std::to_string(wave));
    if (auto* ads = MyGame::AdsManager::Instance())
        ads->TryToShowInterstitial("Wave_" + std::to_string(wave));
    lastWaveShowInter = wave;
}

void LevelPrefab::ListSpawn(int wave) {
    const float scale = BandOf(wave).scale;
    for (const auto& [id, cell] : listEnemyInWave) {
        const int2 at(cell.x, cell.y - offSetY);
        MainCharacter* unit = SpawnContent(id, at, scale);
        // Later waves join a running battle at once; brought in before it, they wait for its start
        // like every other unit, so a level still ends by deaths.
        if (unit && wave > 0 && IGameManager::CurrentState() == GameState::Playing)
            unit->ChangeState(MainCharacter::State::Start, MainCharacter::State::None, nullptr, nullptr);
    }
}

void LevelPrefab::SpawnNextWave() {
    if (allEnemy <= 0 || noWaveLeft_) return;
    ++Wave;
    SpawnWave(Wave);
}

MainCharacter* LevelPrefab::SpawnContent(ItemID id, int2 pos, float scale) {
    Slot* cell = SlotAt(pos);
    if (!cell) return nullptr;
    auto* unit = Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(id));
    if (!unit) return nullptr;
    cell->SetContent(unit);
    unit->Setup(id, AnimID::Idle);
    unit->transform()->SetLocalScale(glm::vec3(scale));
    return unit;
}

Slot* LevelPrefab::SlotAt(int2 pos) const {
    for (const auto& s : allSlots)
        if (Slot* cell = s.get(); cell && cell->position() == pos) return cell;
    return nullptr;
}

size_t LevelPrefab::PutBackDead(DoiHinh& doiHinh, const std::vector<std::pair<ItemID, int2>>& dead,
                                const std::vector<int2>& meleeCells, const std::vector<int2>& rangedCells) {
    constexpr size_t kPlayerCells = 15;
    size_t back = 0;
    for (const auto& [id, cell] : dead) {
        if (doiHinh.quanIDs.size() >= kPlayerCells) break;
        int2 to = cell;
        bool found = !Uses(doiHinh, cell);
        auto firstFree = [&](const std::vector<int2>& list) {
            for (const int2& c : list)
                if (!Uses(doiHinh, c)) {
                    to = c;
                    return true;
                }
            return false;
        };
        if (!found && ItemType::IsMeele(id)) found = firstFree(meleeCells);
        if (!found && ItemType::IsRange(id)) found = firstFree(rangedCells);
        for (int x = 0; !found && x < GridCreator::Width(); ++x)
            for (int y = 0; !found && y < Slot::Area_Y; ++y)
                if (!Uses(doiHinh, int2(x, y))) {
                    to = int2(x, y);
                    found = true;
                }
        if (!found) break;
        doiHinh.quanIDs.push_back(id);
        doiHinh.quanSlots.push_back(to);
        engine::Debug::Log(doiHinh.ToString());
        ++back;
    }
    return back;
}

void LevelPrefab::SpawnDoiHinh(DoiHinh& doiHinh) {
    listPosM.clear();
    listPosR.clear();
    for (const auto& s : allSlots) {
        const Slot* cell = s.get();
        if (!cell) continue;
        if (cell->position().y == 2) listPosM.push_back(cell->position());
        if (cell->position().y == 0 || cell->position().y == 1) listPosR.push_back(cell->position());
    }
    User& user = User::Instance();
    if (!user.GetListDeadHeroID().empty()) {
        const auto dead = user.GetListDeadHeroID();
        const size_t back = PutBackDead(doiHinh, dead, listPosM, listPosR);
        for (size_t i = 0; i < back; ++i) user.RemoveHeroDead(dead[i].first, dead[i].second);
    }
    for (size_t i = 0; i < doiHinh.quanIDs.size() && i < doiHinh.quanSlots.size(); ++i)
        SpawnContent(doiHinh.quanIDs[i], doiHinh.quanSlots[i], 1.0f);
    engine::Debug::Log(doiHinh.ToString());
}

void LevelPrefab::SaveDoiHinh(DoiHinh& doiHinh, CharacterSide side) {
    doiHinh.quanIDs.clear();
    doiHinh.quanSlots.clear();
    for (const auto& s : allSlots) {
        const Slot* cell = s.get();
        if (!cell || cell->side() != side || !cell->content()) continue;
        doiHinh.quanIDs.push_back(cell->content()->id);
        doiHinh.quanSlots.push_back(cell->position());
    }
    if (side == CharacterSide::Player) {
        User::Instance().Save();
        GameEvent::OnDoiHinhChanged.Invoke();
    }
    engine::Debug::Log(doiHinh.ToString());
}

bool LevelPrefab::GetLevelError(const LevelData& data) {
    bool error = false;
    for (const int2& c : data.doiHinh.quanSlots)
        if ((c.y >= 12 && c.y <= 16) || (c.y >= 22 && c.y <= 26) || (c.y >= 32 && c.y <= 36) ||
            (c.y >= 42 && c.y <= 46) || c.y == 52)
            error = true;
    if (error) engine::Debug::LogError("Loi doi hinh enemy level " + std::to_string(data.level));
    return error;
}
