// Reading a receipt file: every failure is an error text, never a crash, and nothing
// larger than the cap is taken in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a new directory under the system temp path, named by a steady_clock tick count,
// and TearDown removes it with everything in it.
class InputFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_dir = fs::temp_directory_path() / ("host-input-" + std::to_string(stamp));
        fs::create_directory(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        fs::remove_all(m_dir, ignored);
    }
    std::string File(const std::string& name, size_t bytes)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(m_dir / name, std::ios::binary) << std::string(bytes, 'x');
        return (m_dir / name).string();
    }

    fs::path m_dir;
};

TEST_F(InputFile, AnyFailureIsAnErrorText)
{
    fs::create_directory(m_dir / "folder");
    const struct {
        const char* what;
        std::string path;
        bool read;
        const char* error;  // a piece of it
    } cases[] = {
        {"a file", File("small.txt", 100), true, ""},
        {"exactly the cap", File("cap.txt", kMaxInputBytes), true, ""},
        {"one byte more", File("large.txt", kMaxInputBytes + 1), false, "larger than 1024 KiB"},
        {"a directory", (m_dir / "folder").string(), false, "cannot read"},
        {"missing", (m_dir / "none.txt").string(), false, "cannot read"},
    };
    for (const auto& c : cases) {
        // content is preset so that a successful read must replace it with exactly the file's byte
        // count.
        std::string content = "old", error;
        EXPECT_EQ(c.read, ReadWholeFile(c.path, &content, &error)) << c.what;
        // An empty piece is found at position 0, so successful cases put no demand on error.
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.what << ": " << error;
        EXPECT_EQ(c.read ? fs::file_size(c.path) : content.size(), content.size()) << c.what;
    }
}

}  // namespace
