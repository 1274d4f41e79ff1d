#pragma once
// What a killed run may leave behind. Every save is a whole file renamed into place, so after any
// kill the profile must read, and it may lose at most the level that was being played: the level
// index never falls below what the run reported or an earlier kill left, and the player's worth
// (gold, plus the gold the bought heroes cost) never falls, since a purchase only turns gold into a
// hero.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UserData;

namespace kills {

// A level line of the scripted player: "level 3 win reward 120 gold 632 frames 2140".
struct LevelLine {
    int level = 0;
    bool won = false;
    std::int64_t gold = 0;
};

// Absent when the text is not a level line.
std::optional<LevelLine> ParseLevelLine(const std::string& text);

// The part of the profile on disk that the rules look at.
struct Snapshot {
    int level = 0;  // the last level won
    std::int64_t gold = 0;
    std::int64_t spent = 0;  // the gold the bought heroes cost, from their current prices
    std::int64_t worth() const { return gold + spent; }
};

Snapshot Take(const UserData& profile);
// The gold paid for heroes of one kind whose next one costs price.
std::int64_t SpentAtPrice(std::int64_t price);

class Ledger {
public:
    // The profile after a kill (absent when there is no readable file) and the level lines the
    // killed run printed. Empty when the rules hold, else what went wrong.
    std::string Check(const std::optional<Snapshot>& disk, const std::vector<LevelLine>& lines);

    const std::optional<Snapshot>& last() const { return last_; }

private:
    std::optional<Snapshot> last_;
    int floor_ = 0;  // the level index the profile may no longer fall below
};

}  // namespace kills
