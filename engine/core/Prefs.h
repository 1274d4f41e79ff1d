#pragma once
// Small key-value settings kept between runs in "prefs.json" in the data folder. Every change is
// written at once, atomically: a crash mid-write leaves the previous file whole.
#include <filesystem>
#include <string>

namespace engine {

// A key holds one value of one kind; reading it as another kind gives the default.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now; false (and logged) when it could not be written.
    static bool Save();
    // Forgets what is in memory and reads the file of the current data folder again.
    static void Reload();
    static std::filesystem::path filePath();
};

}  // namespace engine
