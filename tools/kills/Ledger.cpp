#include "tools/kills/Ledger.h"

#include <algorithm>
#include <regex>

#include "data/UserData.h"

namespace kills {

std::optional<LevelLine> ParseLevelLine(const std::string& text) {
    static const std::regex pattern(R"(level (\d+) (win|lose) reward (\d+) gold (\d+) frames (\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return std::nullopt;
    return LevelLine{std::stoi(m[1]), m[2] == "win", std::stoll(m[4])};
}

std::int64_t SpentAtPrice(std::int64_t price) {
    const std::int64_t n = std::max<std::int64_t>(0, (price - UserData::BaseGold) / UserData::GoldInc);
    return n * UserData::BaseGold + UserData::GoldInc * n * (n - 1) / 2;
}

Snapshot Take(const UserData& profile) {
    Snapshot s;
    if (auto it = profile.items.find(ItemID::PlayingLevel); it != profile.items.end()) s.level = it->second;
    if (auto it = profile.items.find(ItemID::Gold); it != profile.items.end()) s.gold = it->second;
    s.spent = SpentAtPrice(profile._goldBuyMeele) + SpentAtPrice(profile._goldBuyRange);
    return s;
}

std::string Ledger::Check(const std::optional<Snapshot>& disk, const std::vector<LevelLine>& lines) {
    if (!disk) {
        if (last_) return "the profile was there before this run and is gone or unreadable now";
        if (!lines.empty()) return "levels were played but no profile reads";
        return {};
    }
    const Snapshot& now = *disk;
    std::string error;
    const int before = last_ ? last_->level : 0;
    if (!lines.empty()) {
        const LevelLine& line = lines.back();
        // A reported level was reached, so the one before it was won (a bonus level's win does not
        // move the index on).
        floor_ = std::max(floor_, line.level - 1);
        // The wheel's reward is saved before the line is printed; later purchases keep the worth.
        const std::int64_t spentBefore = last_ ? last_->spent : 0;
        if (now.worth() < line.gold + spentBefore)
            error = "worth " + std::to_string(now.worth()) + " is below the " +
                    std::to_string(line.gold + spentBefore) + " reported at level " +
                    std::to_string(line.level);
    }
    if (now.level < std::max(floor_, before))
        error = "level " + std::to_string(now.level) + " went back from " +
                std::to_string(std::max(floor_, before));
    // Without an earlier profile or a line there is nothing to be ahead of.
    const int top = lines.empty() ? before : std::max(before, lines.back().level);
    if ((last_ || !lines.empty()) && now.level > top + 1)
        error = "level " + std::to_string(now.level) + " is past the level in progress " +
                std::to_string(top + 1);
    if (last_ && now.worth() < last_->worth())
        error = "worth fell from " + std::to_string(last_->worth()) + " to " + std::to_string(now.worth());
    floor_ = std::max(floor_, now.level);
    last_ = now;
    return error;
}

}  // namespace kills
