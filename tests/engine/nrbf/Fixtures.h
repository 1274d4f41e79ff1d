/*
 * Loads a whole fixture into memory from a path under ROWFALL_SOURCE_DIR, a macro the build has to
 * define.
 */
#pragma once
// The streams under tests/fixtures/nrbf, written by mono's BinaryFormatter.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace nrbf_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ROWFALL_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    // Throws, because an empty vector would look like an empty stream and blame the reader.
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nrbf_test
