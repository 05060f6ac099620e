/*
 * Gives each test its own empty folder tree and removes it afterwards, with helpers that write
 * files and build a small PNG header.
 */
#pragma once

// A throw-away folder tree for asset tests: resources/, remote/ and download/ under one temp folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Corvella::Engine::Testing {

class AssetTestFolder : public testing::Test {
protected:
    // The process id and the suite and test names keep tests that run side by side out of each
    // other's files. The initializer needs a running test for current_test_info(), which holds
    // because the fixture is constructed for one. It must stay above the three members built from
    // it.
    std::filesystem::path base = std::filesystem::temp_directory_path() /
                                 (std::string("tillora-assets-") + std::to_string(::getpid()) + "-" +
                                  testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path resources = base / "resources";
    std::filesystem::path remote = base / "remote";
    std::filesystem::path download = base / "download";

    void SetUp() override {
        // Clears what a run that ended before its TearDown may have left under the same name. A
        // missing folder is no error.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(resources);
        std::filesystem::create_directories(remote);
        std::filesystem::create_directories(download);
    }
    void TearDown() override { std::filesystem::remove_all(base); }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete when
        // Write returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The first 24 bytes of a PNG of the given size.
    static std::string Png(std::uint32_t w, std::uint32_t h) {
        // The length 16 is given because the text holds zero bytes, at which a plain C string
        // would end: 8 bytes of signature, 4 of chunk length, 4 of chunk type.
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t v : {w, h}) {
            // PNG stores numbers with the highest byte first, so a width of 256 becomes 00 00 01
            // 00.
            for (int i = 3; i >= 0; --i) {
                b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        }
        return b;
    }
};

} // namespace Corvella::Engine::Testing
