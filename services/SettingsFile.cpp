/*
 * Loads one settings file as a JSON object or as nothing. Parse goes from cheap checks to costly
 * ones, so an oversized file is refused before it is read, and it returns the reason for a refusal
 * as text. Read stays silent for an absent path and passes any reason to SetFileAside.
 */
#include "services/SettingsFile.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/FileAside.h"

namespace fs = std::filesystem;

namespace SettingsFile {
namespace {

// Why the file cannot be used; empty when it can (the object is then in `out`).
std::string Parse(const fs::path& file, nlohmann::json& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return "not a file";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return ec.message();
    if (size > kMaxBytes) return std::to_string(size) + " bytes, more than a settings file may be";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be opened";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) return "not JSON";
    if (!out.is_object()) return "not a JSON object";
    return {};
}

}  // namespace

std::optional<nlohmann::json> Read(const fs::path& file) {
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as present and is set
    // aside.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    nlohmann::json j;
    const std::string why = Parse(file, j);
    if (why.empty()) return j;
    engine::SetFileAside(file, why + "; the settings are ignored");
    return std::nullopt;
}

}  // namespace SettingsFile
