#pragma once
// Stores over files of their own in a fresh temporary directory. Under Windows the path
// is a full one, so the profile functions never touch the Windows directory; the same
// cases run against them and against the native keeper.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/IniPersistentParams.h"

class IniStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path base = fs::temp_directory_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; m_dir.empty(); ++attempt) {
            const fs::path candidate = base / ("ini-test-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            if (fs::create_directory(candidate))
                m_dir = candidate;
        }
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Every file name is used once per test: the Windows profile functions cache files.
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    CIniPersistentParams& Store(const std::string& name = "virodov.ini")
    {
        m_stores.push_back(std::make_unique<CIniPersistentParams>(PathOf(name)));
        return *m_stores.back();
    }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }

    std::string ReadBytes(const std::string& name = "virodov.ini") const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::string& name = "virodov.ini") const { return std::filesystem::exists(m_dir / name); }

    std::vector<std::string> DirectoryNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path m_dir;

private:
    std::vector<std::unique_ptr<CIniPersistentParams>> m_stores;
};

// Files that are damaged or not text at all. Reads give what can be parsed; a write adds
// its value and (natively, byte for byte) leaves the rest of the file as it was.
struct BadFileCase {
    const char* what;
    std::string bytes;
    struct Probe {
        const char* section;
        const char* key;
        const char* expected;  // nullptr: the default
    };
    std::vector<Probe> probes;
    Probe write;  // expected is the value written
    std::string bytesAfterWrite;
};

inline std::vector<BadFileCase> BadFileCases()
{
    using namespace std::string_literals;
    std::string noise;
    for (int byte = 0; byte < 256; ++byte)
        noise += static_cast<char>(byte);
    return {
        {"empty file", "", {{"A", "k", nullptr}}, {"A", "k", "v"}, "[A]\r\nk=v\r\n"},
        {"no final line break", "[A]\r\nk=1", {{"A", "k", "1"}}, {"A", "j", "2"}, "[A]\r\nk=1\r\nj=2\r\n"},
        {"header without ] in the middle",
         "[A]\r\nk=1\r\n[B\r\nm=2\r\n",
         {{"A", "k", "1"}, {"A", "m", "2"}, {"B", "m", nullptr}},
         {"B", "m", "3"},
         "[A]\r\nk=1\r\n[B\r\nm=2\r\n[B]\r\nm=3\r\n"},
        {"file cut inside a header", "[A]\nk=1\n[B", {{"A", "k", "1"}}, {"B", "k", "2"}, "[A]\nk=1\n[B\n[B]\nk=2\n"},
        {"NUL bytes",
         "[A]\r\nk=1\r\n\0\0\0junk\0\r\nj=ab\0cd\r\n"s,
         {{"A", "k", "1"}, {"A", "j", "ab"}},
         {"A", "k", "5"},
         "[A]\r\nk=5\r\n\0\0\0junk\0\r\nj=ab\0cd\r\n"s},
        {"0xFF bytes",
         "[A]\r\n\xFF\xFF\xFF\r\nk=\xFF\xFE\r\n",
         {{"A", "k", "\xFF\xFE"}},
         {"A", "n", "1"},
         "[A]\r\n\xFF\xFF\xFF\r\nk=\xFF\xFE\r\nn=1\r\n"},
        {"every byte value", noise, {{"A", "k", nullptr}}, {"A", "k", "1"}, noise + "\n[A]\nk=1\n"},
        {"lone CR line endings", "[A]\rk=1\r", {{"A", "k", "1"}}, {"A", "j", "2"}, "[A]\rk=1\rj=2\r"},
    };
}
