/*
 * Gives a test a scratch folder named after it, and reads and writes whole files as raw bytes.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder per test, removed afterwards; the process id keeps parallel runs apart.
class TempFolder {
public:
    TempFolder() {
        // This is null outside a running test, so a TempFolder has to be made inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("crateworks-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // Names of parameterised tests contain slashes, which would otherwise split the name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, as a destructor must
        // not throw.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
