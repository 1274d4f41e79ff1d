#pragma once
// One record per file: written whole in the MS-NRBF save format after every change, read back whole
// at start-up. Reading is forgiving (a missing or unreadable file reads as absent, with the reason in
// the log); writing is strict (a failure throws to the caller), except through SaveDataOrKeep.
//
// A write goes to "<file>.tmp" in the same folder, is flushed to disk and then renamed over the file,
// so a crash or a failed write at any point leaves the previous file as it was. Every write is done
// when SaveData returns: there is no background writer, and a failure reaches the change that saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nrbf/Serializer.h"
#include "framework/Texture2D.h"

class DataPersistent {
public:
    // The persistent data folder, "/", then the key; or the key itself as the path.
    static std::filesystem::path ResolvePath(const std::string& path, bool saveInPersistentFolder);

    // Null data touches nothing.
    template <engine::nrbf::Root T>
    static void SaveData(const std::string& path, const T* data, bool saveInPersistentFolder) {
        if (!data) return;
        const std::filesystem::path file = ResolvePath(path, saveInPersistentFolder);
        WriteFile(file, engine::nrbf::Serialize(*data));
        engine::Debug::Log("Saving " + file.string() + " success!");
    }
    template <engine::nrbf::Root T>
    static void SaveData(const std::string& path, const T& data, bool saveInPersistentFolder) {
        SaveData(path, &data, saveInPersistentFolder);
    }

    // For the game's own records, which must not stop the game when the disk does: a write that fails
    // (full, broken or read-only disk) leaves the previous file as it was, logs one error line when the
    // file starts failing and one line when it is written again, and returns false. The record stays
    // in memory, so the next save that works writes the latest state.
    template <engine::nrbf::Root T>
    static bool SaveDataOrKeep(const std::string& path, const T& data, bool saveInPersistentFolder) {
        return WriteOrKeep(ResolvePath(path, saveInPersistentFolder), engine::nrbf::Serialize(data));
    }

    // Absent when the file is missing, unreadable or malformed (the reason is logged), and when its
    // root is of another class (not logged).
    // A temporary file left by an interrupted write is removed.
    template <engine::nrbf::Root T>
    static std::optional<T> ReadDataExist(const std::string& path, bool saveInPersistentFolder) {
        const std::filesystem::path file = ResolvePath(path, saveInPersistentFolder);
        Settle(file);
        try {
            const std::vector<uint8_t> bytes = ReadFile(file, kMaxRecordBytes);
            return engine::nrbf::Deserialize<T>(bytes);
        } catch (const std::exception& e) {
            engine::Debug::Log(e.what());
            return std::nullopt;
        }
    }

    // A missing file is not an error; any other failure throws.
    static void ClearData(const std::string& path, bool saveInPersistentFolder);

    static void SaveTexture2D(const std::string& path, const Texture2D& texture, bool saveInPersistentFolder);
    // A texture of width by height that then takes the image's own size; absent (logged) on any error.
    static std::optional<Texture2D> ReadTexture2D(const std::string& path, int width, int height,
                                                  bool saveInPersistentFolder);

    // Moves a file that could not be read out of the way, to "<file>.corrupt" (or ".corrupt.N"), so
    // that writing a fresh record never destroys it. The new name, or absent when there was no file
    // or it could not be moved (logged either way).
    static std::optional<std::filesystem::path> SetAside(const std::string& path,
                                                         bool saveInPersistentFolder);

    // The whole file; throws std::runtime_error (with the runtime's message) when it is missing,
    // unreadable or larger than maxBytes.
    static std::vector<uint8_t> ReadFile(const std::filesystem::path& file, size_t maxBytes);
    // Temporary file, flush, rename; throws std::system_error and leaves no temporary file behind.
    static void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

    static constexpr size_t kMaxRecordBytes = engine::nrbf::Limits{}.maxStreamBytes;
    static constexpr size_t kMaxImageBytes = 64u << 20;

private:
    static bool WriteOrKeep(const std::filesystem::path& file, std::span<const uint8_t> bytes);
    // Removes the file's temporary file left by a write that was killed.
    static void Settle(const std::filesystem::path& file);
};
