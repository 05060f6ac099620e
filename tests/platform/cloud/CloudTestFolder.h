#pragma once

// A fresh folder per test for the stand-in's database file, removed at the end.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace Corvella::Testing {

class CloudTestFolder {
public:
    CloudTestFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tillora_cloud_" + std::string(info ? info->name() : "x") + "_" + std::to_string(::getpid()) + "_" +
                 std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~CloudTestFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    CloudTestFolder(const CloudTestFolder&) = delete;
    CloudTestFolder& operator=(const CloudTestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Corvella::Testing
