// The genuine Access files the tests read (the folder NORVANTA_ACCESS_FIXTURES, never copied into the project),
// and the way a test skips, naming the file, when one is not there.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace norvanta::test {

inline std::filesystem::path AccessFixture(const std::string& name) {
    return std::filesystem::path(NORVANTA_ACCESS_FIXTURES) / name;
}

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace norvanta::test

// Skips the running test when the fixture file is missing.
#define SKIP_WITHOUT_FIXTURE(file)                                                         \
    do {                                                                                   \
        if (!std::filesystem::exists(file))                                                \
            GTEST_SKIP() << "the Access test file " << (file).string() << " is not there"; \
    } while (false)
