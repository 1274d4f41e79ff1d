#include "data/ScheduleData.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// A whole number with optional surrounding spaces and sign; anything else, or an overflow, is 0.
std::int64_t ParseField(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

void ScheduleData::Init() {
    std::int64_t fields[4] = {0, 0, 0, 0};
    std::string_view rest = strPeriod;
    for (int i = 0; i < 4; ++i) {
        const size_t colon = rest.find(':');
        fields[i] = ParseField(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    // Each field fits in 32 bits, so the sum stays far inside 64 bits.
    const std::int64_t seconds = fields[0] * 86400 + fields[1] * 3600 + fields[2] * 60 + fields[3];
    totalPeriodSeconds = static_cast<double>(seconds);
    onePeriodSeconds = totalPeriodSeconds / static_cast<double>(timeUpCount);
}

std::vector<ScheduleData> DefaultScheduleDatas() {
    std::vector<ScheduleData> datas(4);
    // Nothing claims a daily reward yet; the first one is open at once.
    datas[0].id = ScheduleID::DailyReward;
    datas[0].strPeriod = "1:0:0:0";
    datas[0].forceFinishFirstTime = true;
    datas[0].isFinishWhenNewDay = true;
    // Runs from the first start: only its running out gives the shop its five videos back.
    datas[1].id = ScheduleID::AdsWatchToday;
    datas[1].strPeriod = "1:0:0:0";
    datas[1].autoStart = true;
    datas[1].isFinishWhenNewDay = true;
    // The wait between two shop videos.
    datas[2].id = ScheduleID::AdsWatchDelay;
    datas[2].strPeriod = "0:0:5:0";
    // Double speed lasts fifteen minutes of play.
    datas[3].id = ScheduleID::x2SpeedTimer;
    datas[3].strPeriod = "0:0:15:0";
    datas[3].onlyOnline = true;
    return datas;
}
