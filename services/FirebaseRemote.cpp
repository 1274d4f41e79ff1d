#include "services/FirebaseRemote.h"

#include <cstdlib>

FirebaseRemote& FirebaseRemote::Instance() {
    static FirebaseRemote remote;
    return remote;
}

int FirebaseRemote::GetIntValue(const std::string&, std::int64_t valueDefault) const {
    return static_cast<int>(valueDefault);
}

float FirebaseRemote::GetFloatValue(const std::string&, double valueDefault) const {
    return static_cast<float>(valueDefault);
}

std::string FirebaseRemote::GetStringValue(const std::string&, const std::string& valueDefault) const {
    return valueDefault;
}

bool FirebaseRemote::GetBooleanValue(const std::string&, bool valueDefault) const {
    return valueDefault;
}

std::optional<std::vector<int>> FirebaseRemote::GetWaveShowInter() const {
    const std::string text = GetStringValue("wave_show_inter", "");
    if (text.empty()) return std::nullopt;
    std::vector<int> waves;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // A piece that is not a number reads as 0, as an empty one does.
        waves.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return waves;
}
