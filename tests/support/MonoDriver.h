// Running a .NET interop driver under mono from a test: scratch folders, the command line and what the
// driver printed. The drivers share their command line in MonoDriver.cs.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mono_test {

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Single quotes for the shell; our paths never hold one, so one showing up is a fault, not something to
// escape.
inline std::string Quote(const std::string& s) {
    if (s.find('\'') != std::string::npos) ADD_FAILURE() << "unexpected quote in " << s;
    return "'" + s + "'";
}

// A fresh folder under the temp directory, one per process and test so parallel runs do not meet.
inline std::filesystem::path MakeScratchDir(const std::string& prefix, std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Exit status of `mono DRIVER VERB CASE FILE`; what it printed goes to `output`, by way of `log`.
inline int RunDriver(const std::string& mono, const std::string& driver, const std::string& verb,
                     const std::string& name, const std::filesystem::path& file,
                     const std::filesystem::path& log, std::string& output) {
    const std::string command = Quote(mono) + " " + Quote(driver) + " " + verb + " " + name + " " +
                                Quote(file.string()) + " > " + Quote(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> text = ReadBytes(log);
    output.assign(text.begin(), text.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mono_test
