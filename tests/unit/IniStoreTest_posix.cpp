// The native keeper only: its edits leave every other byte as it was, and a write either
// replaces the whole file or leaves it alone.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IniStoreTest.h"

namespace {

TEST_F(IniStoreTest, EditsLeaveEveryOtherByteAsItWas)
{
    // Each case writes one value into a file holding `before` and compares the whole file with
    // `after`, so a byte changed anywhere outside the edited span fails the case.
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // LF endings, comments, blank lines, odd spacing and a comment at the end of a section.
    const std::string hand =
        "; ustawienia\n"
        "\n"
        "[Ogolne]\n"
        "  Port  =   COM1   ; not a comment\n"
        "Nazwa = \"Kasa 1\"\n"
        "; koniec sekcji\n"
        "\n"
        "[Inne]\n"
        "x=1\n";
    // In the first case the section and key differ in letter case from the file, so lookups fold
    // ASCII case. The "blanks kept" case shows that only the value text is swapped, while the
    // spacing around it stays.
    const Case cases[] = {
        {"replace in place", hand, "ogolne", "PORT", "COM3", [&] {
             // 22 is the length of "COM1   ; not a comment". The value, its trailing blanks and
             // the ";" text are all replaced, while "  Port  =   " and the line break stay.
             std::string s = hand;
             return s.replace(s.find("COM1   ; not a comment"), 22, "COM3");
         }()},
        {"replace a quoted value", hand, "Ogolne", "Nazwa", "Kasa 2", [&] {
             std::string s = hand;
             // 8 is the length of "\"Kasa 1\"" including both quotes, and the new value is written
             // back without quotes.
             return s.replace(s.find("\"Kasa 1\""), 8, "Kasa 2");
         }()},
        {"add after the section's last key", hand, "Ogolne", "Nowy", "5", [&] {
             std::string s = hand;
             // The new key lands right after the last key line, before the section's closing
             // comment and blank line, not just before "[Inne]".
             return s.insert(s.find("; koniec"), "Nowy=5\n");
         }()},
        {"add a section at the end", hand, "Trzecia", "k", "v", hand + "[Trzecia]\nk=v\n"},
        {"CRLF kept", "[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
        {"section without keys", "[A]\n[B]\n", "A", "k", "1", "[A]\nk=1\n[B]\n"},
        {"first of duplicate sections", "[A]\nk=1\n[a]\nj=1\n", "A", "j", "2", "[A]\nk=1\nj=2\n[a]\nj=1\n"},
        {"first of duplicate keys", "[A]\nk=1\nK=2\n", "A", "k", "3", "[A]\nk=3\nK=2\n"},
        {"blanks kept around a value", "[A]\nk =  1  \n", "A", "k", "", "[A]\nk =    \n"},
        {"UTF-8 mark before the first section", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
        {"only ASCII letters fold", "[A]\nmar\xAF" "a=1\n", "A", "mar\xBF" "a", "2",
         "[A]\nmar\xAF" "a=1\nmar\xBF" "a=2\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case gets its own file name, so no store ever opens a file another case already
        // wrote.
        const std::string name = "edit" + std::to_string(i) + ".ini";
        WriteBytes(name, c.before);
        Store(name).WriteCString(c.section, c.key, c.value);
        EXPECT_EQ(c.after, ReadBytes(name)) << c.what;
    }
}

TEST_F(IniStoreTest, DamagedFilesKeepTheirBytesThroughAWrite)
{
    // The expected bytes here include the NUL and 0xFF bytes at their original places. The write
    // probe's expected field holds the value being written.
    const std::vector<BadFileCase> cases = BadFileCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const BadFileCase& c = cases[i];
        const std::string name = "bad" + std::to_string(i) + ".ini";
        WriteBytes(name, c.bytes);
        Store(name).WriteCString(c.write.section, c.write.key, c.write.expected);
        EXPECT_EQ(c.bytesAfterWrite, ReadBytes(name)) << c.what;
    }
}

TEST_F(IniStoreTest, ANewFileHasWindowsLineEndings)
{
    CIniPersistentParams& store = Store();
    store.WriteInt("drukarka fiskalna", "aktualna drukarka", 1);
    store.WriteCString("drukarka fiskalna", "drukarka1", "Kasa,Elzab");
    // A file the store creates uses CRLF endings, while edits to an existing file keep whatever
    // endings it already has, as the LF and lone CR cases show.
    EXPECT_EQ("[drukarka fiskalna]\r\naktualna drukarka=1\r\ndrukarka1=Kasa,Elzab\r\n", ReadBytes());
}

TEST_F(IniStoreTest, NamesThatCannotBeWrittenLeaveTheFileAlone)
{
    // The names are an empty or blank section, an empty key, and names holding a line break, "=",
    // a leading ";" or brackets. None of them could be read back as the same name.
    const std::pair<const char*, const char*> names[] = {
        {"", "k"}, {"  ", "k"}, {"A", ""}, {"A\r\n[B]", "k"}, {"A", "k\nj"}, {"A", "k=j"}, {"A", ";k"}, {"A", "[k]"},
    };
    CIniPersistentParams& store = Store();
    for (const auto& [section, key] : names) {
        store.WriteCString(section, key, "v");
        // The file's absence is checked after every write, because one accepted write through this
        // shared store would create it for all later pairs.
        EXPECT_FALSE(Exists()) << "[" << section << "] " << key;
    }
}

TEST_F(IniStoreTest, WritesLeaveNoTemporaryFileAndKeepThePermissions)
{
    WriteBytes("virodov.ini", "[A]\nk=1\n");
    ASSERT_EQ(0, chmod(PathOf("virodov.ini").c_str(), 0640));
    CIniPersistentParams& store = Store();
    for (int i = 0; i < 5; ++i)
        store.WriteInt("A", "k" + std::to_string(i), i);
    // Five separate replacing writes must leave no extra name in the directory.
    EXPECT_EQ(std::vector<std::string>{"virodov.ini"}, DirectoryNames());
    struct stat info {};
    ASSERT_EQ(0, stat(PathOf("virodov.ini").c_str(), &info));
    // The file-type bits are masked off, so the comparison sees only the 0640 mode set before the
    // writes.
    EXPECT_EQ(0640u, info.st_mode & 07777);
}

// The file is replaced by a new one on every change, so an unchanged inode shows that a
// write of the same value did not touch the file.
TEST_F(IniStoreTest, WritingTheSameValueAgainLeavesTheFileUntouched)
{
    CIniPersistentParams& store = Store();
    store.WriteInt("A", "k", 1);
    struct stat before {}, after {};
    ASSERT_EQ(0, stat(PathOf("virodov.ini").c_str(), &before));
    // Only the letter case of section and key changes and the value stays the same, so the inode
    // must not change.
    store.WriteInt("a", "K", 1);
    ASSERT_EQ(0, stat(PathOf("virodov.ini").c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
    // A different value forces a replacement file, which shows up as a new inode.
    store.WriteInt("A", "k", 2);
    ASSERT_EQ(0, stat(PathOf("virodov.ini").c_str(), &after));
    EXPECT_NE(before.st_ino, after.st_ino);
}

TEST_F(IniStoreTest, AFailedWriteLeavesTheOriginalIntactInAReadOnlyDirectory)
{
    // Root ignores the directory's missing write bit, so the failure this case needs would not
    // happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only directory; the file size limit case covers the failure";
    const std::string original = "[A]\nk=1\n";
    WriteBytes("virodov.ini", original);
    CIniPersistentParams& store = Store();
    // With the directory not writable, no temporary file can be created beside the target. The
    // mode is put back right after the write so the checks and TearDown can work.
    ASSERT_EQ(0, chmod(m_dir.c_str(), 0555));
    store.WriteInt("A", "k", 2);
    chmod(m_dir.c_str(), 0755);
    EXPECT_EQ(original, ReadBytes());
    EXPECT_EQ(std::vector<std::string>{"virodov.ini"}, DirectoryNames());
}

// The temporary file cannot be written whole: the file size limit stops it part way.
TEST_F(IniStoreTest, AFailedWriteLeavesTheOriginalIntactWhenTheTemporaryIsCutShort)
{
    const std::string original = "[A]\nk=1\n";
    WriteBytes("virodov.ini", original);
    CIniPersistentParams& store = Store();

    rlimit saved {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Once SIGXFSZ is ignored, a write past rlim_cur fails with an error instead of ending the
    // process. A 5000-character value cannot fit under the 1000-byte limit. The old limit and
    // handler are restored right after the write.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    store.WriteCString("A", "k", std::string(5000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(original, ReadBytes());
    EXPECT_EQ(std::vector<std::string>{"virodov.ini"}, DirectoryNames());
    CString text;
    // The store itself must also still read back "1" after the failed write.
    store.ReadCString("A", "k", text, "");
    EXPECT_EQ("1", text);
}

TEST_F(IniStoreTest, ABareNameIsTheFileInTheCurrentDirectoryAtConstruction)
{
    // getcwd with a null buffer allocates the string, hence the free below. The directory is
    // changed only around construction, so the later write shows the path was fixed at that
    // moment.
    char* previous = getcwd(nullptr, 0);
    ASSERT_NE(nullptr, previous);
    ASSERT_EQ(0, chdir(m_dir.c_str()));
    CIniPersistentParams store("virodov.ini");
    ASSERT_EQ(0, chdir(previous));
    free(previous);

    EXPECT_EQ(PathOf("virodov.ini"), store.GetFileName());
    store.WriteInt("A", "k", 3);
    EXPECT_EQ("[A]\r\nk=3\r\n", ReadBytes());
}

TEST_F(IniStoreTest, ALinkedFileIsWrittenThroughTheLink)
{
    WriteBytes("real.ini", "[A]\nk=1\n");
    // virodov.ini is a symbolic link to real.ini. After the write the link must still be a link
    // and real.ini must hold the new value.
    ASSERT_EQ(0, symlink(PathOf("real.ini").c_str(), PathOf("virodov.ini").c_str()));
    Store().WriteInt("A", "k", 2);
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "virodov.ini"));
    EXPECT_EQ("[A]\nk=2\n", ReadBytes("real.ini"));
}

// The rename could replace any file in a writable directory; a read-only one is refused, as
// the Windows profile functions refuse it, also for root. A replaced file keeps its mode,
// owner and group.
TEST_F(IniStoreTest, AReadOnlyFileIsRefusedAndAReplacedOneKeepsItsOwner)
{
    const std::string original = "[A]\nk=1\n";
    WriteBytes("virodov.ini", original);
    ASSERT_EQ(0, chmod(PathOf("virodov.ini").c_str(), 0444));
    CIniPersistentParams& store = Store();
    // The store must report the refusal through TakeWriteFailure. The second check expects false
    // after the successful write.
    store.WriteInt("A", "k", 2);
    EXPECT_TRUE(store.TakeWriteFailure());
    EXPECT_EQ(original, ReadBytes());

    ASSERT_EQ(0, chmod(PathOf("virodov.ini").c_str(), 0660));
    // chown to uid and gid 1 succeeds only with privilege, so without it the remaining checks are
    // skipped.
    if (chown(PathOf("virodov.ini").c_str(), 1, 1) != 0)
        GTEST_SKIP() << "only root may give a file away";
    store.WriteInt("A", "k", 3);
    EXPECT_FALSE(store.TakeWriteFailure());
    struct stat info {};
    ASSERT_EQ(0, stat(PathOf("virodov.ini").c_str(), &info));
    EXPECT_EQ(1u, info.st_uid);
    EXPECT_EQ(1u, info.st_gid);
    // The replacement file must carry the original owner, group and mode.
    EXPECT_EQ(0660u, info.st_mode & 07777);
    EXPECT_EQ("[A]\nk=3\n", ReadBytes());
}

}  // namespace
