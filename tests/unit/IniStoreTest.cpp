// The store against the platform's INI keeper: the profile functions under Windows, our
// own natively. Every case here holds on both.
#include "IniStoreTest.h"

#include <cstring>

namespace {

// The section most cases share; some cases use sections of their own to keep their keys apart.
const char* const kSection = "drukarka fiskalna";

TEST_F(IniStoreTest, ReadsOfAMissingFileGiveTheDefaultsAndCreateNoFile)
{
    CIniPersistentParams& store = Store();
    int32_t number = 0;
    // The file does not exist yet, so every reader must fall back to the default it was given.
    store.ReadInt(kSection, "aktualna drukarka", &number, 7);
    EXPECT_EQ(7, number);
    CString text;
    store.ReadCString(kSection, "Port", text, "COM2");
    EXPECT_EQ("COM2", text);
    int32_t a = 0, b = 0, c = 0, d = 0;
    store.ReadQuad(kSection, "Okno", &a, &b, &c, &d, 1, 2, 3, 4);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), (std::vector<int32_t>{a, b, c, d}));
    signed char ch = 0;
    store.ReadChar(kSection, "Znak", &ch, -3);
    EXPECT_EQ(-3, ch);
    // Only reads were made, so the file must still be absent.
    EXPECT_FALSE(Exists());
}

TEST_F(IniStoreTest, MissingSectionOrKeyInAnExistingFileGivesTheDefault)
{
    // Written as raw bytes with CRLF line ends, so the parser reads a file it did not write
    // itself.
    WriteBytes("virodov.ini", "[Ogolne]\r\nPort=COM3\r\n");
    CIniPersistentParams& store = Store();
    CString text;
    store.ReadCString("Ogolne", "Brak", text, "domyslny");
    EXPECT_EQ("domyslny", text);
    // A key that exists under another section does not count; the section has to match as well.
    store.ReadCString("Brak", "Port", text, "domyslny");
    EXPECT_EQ("domyslny", text);
    // Trailing blanks of a default go, as the profile functions do it.
    store.ReadCString("Brak", "Port", text, "COM2  ");
    EXPECT_EQ("COM2", text);
}

TEST_F(IniStoreTest, EachWriterStoresItsTextAndReadsBack)
{
    CIniPersistentParams& store = Store();
    store.WriteInt(kSection, "int", -1);
    store.WriteLong(kSection, "long", 5000);
    store.WriteChar(kSection, "char", static_cast<signed char>(-5));
    store.WritePair(kSection, "pair", 10, 20);
    store.WriteQuad(kSection, "quad", 0, 0, 640, 480);
    store.WriteText(kSection, "text", "COM2");
    store.WriteCString(kSection, "cstring", "Kasa \xB3\xF3\xBF");
    // The extremes check that no digit or sign is lost: INT32_MIN takes eleven characters.
    store.WriteInt(kSection, "min", INT32_MIN);
    store.WriteInt(kSection, "max", INT32_MAX);

    const std::pair<const char*, const char*> texts[] = {
        {"int", "-1"},         {"long", "5000"},         {"char", "-5"},
        {"pair", "10 20"},     {"quad", "0 0 640 480"},  {"text", "COM2"},
        {"cstring", "Kasa \xB3\xF3\xBF"}, {"min", "-2147483648"}, {"max", "2147483647"},
    };
    // Each writer is checked through its raw stored text first, then through the matching typed
    // reader below.
    for (const auto& [key, expected] : texts) {
        CString text;
        store.ReadCString(kSection, key, text, "");
        EXPECT_EQ(expected, text) << key;
    }

    int32_t number = 0, a = 0, b = 0, c = 0, d = 0;
    store.ReadInt(kSection, "int", &number, 0);
    EXPECT_EQ(-1, number);
    store.ReadLong(kSection, "long", &number, 0);
    EXPECT_EQ(5000, number);
    store.ReadInt(kSection, "min", &number, 0);
    EXPECT_EQ(INT32_MIN, number);
    signed char ch = 0;
    store.ReadChar(kSection, "char", &ch, 0);
    EXPECT_EQ(-5, ch);
    store.ReadPair(kSection, "pair", &a, &b, 0, 0);
    EXPECT_EQ(10, a);
    EXPECT_EQ(20, b);
    store.ReadQuad(kSection, "quad", &a, &b, &c, &d, 9, 9, 9, 9);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 640, 480}), (std::vector<int32_t>{a, b, c, d}));
    char buffer[1024];
    store.ReadText(kSection, "cstring", buffer, "");
    EXPECT_STREQ("Kasa \xB3\xF3\xBF", buffer);
}

TEST_F(IniStoreTest, NumbersAreReadLikeAtol)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The expectations follow atol: leading digits only, an optional sign, no hexadecimal, no
    // blank after the sign, leading zeros ignored. Out-of-range text ends at INT32_MAX or
    // INT32_MIN instead of wrapping. "\"42\"" gives 42 because the read strips the quotes.
    const Case cases[] = {
        {"12abc", 12},         {"abc", 0},        {"-7x", -7},     {"+8", 8},
        {"0x10", 0},           {"- 5", 0},        {"007", 7},      {"\"42\"", 42},
        {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
    };
    // Written by hand: values as they stand in the file, quotes included.
    std::string file = "[Liczby]\r\n";
    // Each case's text is also its key, so every case gets its own line and the failure message
    // names it.
    for (const Case& c : cases)
        file += std::string(c.text) + "=" + c.text + "\r\n";
    WriteBytes("virodov.ini", file);
    CIniPersistentParams& store = Store();
    for (const Case& c : cases) {
        // The default 99 differs from every expected value, so a reader that fell back to the
        // default fails the case.
        int32_t asInt = 99, asLong = 99;
        store.ReadInt("Liczby", c.text, &asInt, 99);
        store.ReadLong("Liczby", c.text, &asLong, 99);
        EXPECT_EQ(c.expected, asInt) << c.text;
        EXPECT_EQ(c.expected, asLong) << c.text;
    }
}

TEST_F(IniStoreTest, ReadCharKeepsTheLowByte)
{
    // Only the low eight bits survive: 200 - 256 = -56 and 300 - 256 = 44.
    const std::pair<const char*, signed char> cases[] = {{"-1", -1}, {"200", -56}, {"300", 44}, {"127", 127}};
    CIniPersistentParams& store = Store();
    for (const auto& [text, expected] : cases) {
        // Written as text, so the stored number can lie outside the char range, which WriteChar
        // could not produce.
        store.WriteText("Znaki", text, text);
        signed char ch = 0;
        store.ReadChar("Znaki", text, &ch, 1);
        EXPECT_EQ(expected, ch) << text;
    }
}

// Present but empty: absent for every number, the empty text for the string reads.
TEST_F(IniStoreTest, AnEmptyValueStaysAndCountsAsAbsentForNumbers)
{
    CIniPersistentParams& store = Store();
    store.WriteText(kSection, "Pusty", "");
    // The empty value is stored as a key, so the reads below exercise a present key rather than a
    // missing one.
    EXPECT_NE(std::string::npos, ReadBytes().find("Pusty=")) << "the key stays in the file";

    int32_t number = 0, a = 0, b = 0, c = 0, d = 0;
    store.ReadInt(kSection, "Pusty", &number, 5);
    EXPECT_EQ(5, number);
    signed char ch = 0;
    store.ReadChar(kSection, "Pusty", &ch, 6);
    EXPECT_EQ(6, ch);
    store.ReadPair(kSection, "Pusty", &a, &b, 7, 8);
    EXPECT_EQ(7, a);
    EXPECT_EQ(8, b);
    store.ReadQuad(kSection, "Pusty", &a, &b, &c, &d, 1, 2, 3, 4);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), (std::vector<int32_t>{a, b, c, d}));
    CString text;
    store.ReadCString(kSection, "Pusty", text, "domyslny");
    EXPECT_EQ("", text);
    char buffer[1024];
    store.ReadText(kSection, "Pusty", buffer, "domyslny");
    EXPECT_STREQ("", buffer);
}

TEST_F(IniStoreTest, PairsAndQuadsGiveAllDefaultsOnAnyShortfall)
{
    struct Case {
        const char* text;
        std::vector<int32_t> pair;  // defaults 91 92
        std::vector<int32_t> quad;  // defaults 81 82 83 84
    };
    // Pairs take the first and the last field: "1 2 3" gives 1 and 3. Fewer than two fields for a
    // pair, or four for a quad, gives all defaults. A word that is not a number counts as 0, as "a
    // b" and "-1 x -3 4z" show.
    const Case cases[] = {
        {"7", {91, 92}, {81, 82, 83, 84}},
        {"1 2", {1, 2}, {81, 82, 83, 84}},
        {"1 2 3", {1, 3}, {81, 82, 83, 84}},
        {"1 2 3 4", {1, 4}, {1, 2, 3, 4}},
        {"1 2 3 4 5", {1, 5}, {1, 2, 3, 4}},
        {"-1 x -3 4z", {-1, 4}, {-1, 0, -3, 4}},
        {"a b", {0, 0}, {81, 82, 83, 84}},
    };
    CIniPersistentParams& store = Store();
    for (const Case& c : cases) {
        // The text is its own key, so each case lands on a separate line of one section.
        store.WriteText("Okna", c.text, c.text);
        int32_t a = 0, b = 0, qc = 0, qd = 0;
        store.ReadPair("Okna", c.text, &a, &b, 91, 92);
        EXPECT_EQ(c.pair, (std::vector<int32_t>{a, b})) << c.text;
        store.ReadQuad("Okna", c.text, &a, &b, &qc, &qd, 81, 82, 83, 84);
        EXPECT_EQ(c.quad, (std::vector<int32_t>{a, b, qc, qd})) << c.text;
    }
}

TEST_F(IniStoreTest, NamesAreMatchedWithoutLetterCase)
{
    const char* const key = "Stawka VAT mar\xBF" "a";  // the cp1250 byte of the Polish z with a dot
    CIniPersistentParams& store = Store();
    store.WriteCString("drukarka1:Elzab Parametry", key, "A");
    CString text;
    store.ReadCString("DRUKARKA1:elzab PARAMETRY", "stawka vat MAR\xBF" "A", text, "");
    EXPECT_EQ("A", text);

    // A write through other letter case replaces the same value.
    store.WriteCString("Drukarka1:ELZAB parametry", "STAWKA VAT MAR\xBF" "A", "B");
    // The first spelling reads B, so the write with other letter case reached the same entry.
    store.ReadCString("drukarka1:Elzab Parametry", key, text, "");
    EXPECT_EQ("B", text);
    const std::string file = ReadBytes();
    // The first "=B" must also be the last '=' in the file, which fails if a separate key holding
    // A is still there.
    EXPECT_EQ(file.find("=B"), file.rfind('=')) << "one key only:\n" << file;
}

TEST_F(IniStoreTest, ALongValueIsWrittenWholeAndReadBackCut)
{
    std::string value;
    // 5000 characters cycling through the alphabet, so any cut point shows up in the comparison.
    for (int i = 0; i < 5000; ++i)
        value += static_cast<char>('a' + i % 26);
    CIniPersistentParams& store = Store();
    store.WriteCString("Linie", "Linia naglowka nr 1", value);
    EXPECT_NE(std::string::npos, ReadBytes().find(value));

    CString text;
    store.ReadCString("Linie", "Linia naglowka nr 1", text, "");
    // Reads keep at most 1023 characters, which leaves room for the terminator in a 1024-byte
    // buffer.
    EXPECT_EQ(value.substr(0, 1023), text);
    char buffer[1024 + 16];
    // The buffer is filled with X and runs past 1024 bytes, so any byte written beyond the limit
    // would change buffer[1024].
    std::memset(buffer, 'X', sizeof buffer);
    store.ReadText("Linie", "Linia naglowka nr 1", buffer, "");
    EXPECT_EQ(value.substr(0, 1023), std::string(buffer));
    EXPECT_EQ('X', buffer[1024]) << "nothing written past 1,024 bytes";

    // The 5000-character default is used because the key is missing.
    store.ReadCString("Linie", "brak", text, value.c_str());
    EXPECT_EQ(value.substr(0, 1023), text) << "a long default is cut the same way";
}

// One file written by hand, the way people edit INI files.
TEST_F(IniStoreTest, AHandWrittenFileIsParsedLikeTheProfileFunctionsDoIt)
{
    // Each line tests one parser rule: blanks and tabs around names and values, a line without
    // '=', a key before any section, keys that differ only in letter case, quotes of several
    // shapes, and a second section whose name differs only in case.
    WriteBytes("virodov.ini",
               "orphan=before any section\r\n"
               "[Ogolne]\r\n"
               "  Port  =   COM3   \r\n"
               "\tTabbed\t=\tvalue with  inner  spaces\t\r\n"
               "line without an equals sign\r\n"
               "Dup=first\r\n"
               "dup=second\r\n"
               "Empty=\r\n"
               "Equals=a=b\r\n"
               "Double=\"  padded  \"\r\n"
               "Single='quoted'\r\n"
               "Unbalanced=\"open\r\n"
               "Mixed=\"mixed'\r\n"
               "Lone=\"\r\n"
               "Inner=say \"hi\"\r\n"
               "\r\n"
               "[Inne]\r\n"
               "Port=COM9\r\n"
               "[OGOLNE]\r\n"
               "Late=from the second section of the same name\r\n"
               "Port=COM7\r\n");
    struct Probe {
        const char* section;
        const char* key;
        const char* expected;
    };
    const char* const kDefault = "<default>";
    // A duplicate key gives its first value, and a later section with the same name is not
    // searched. One matching pair of quotes is stripped, while unbalanced, mixed or lone quotes
    // stay. Blanks around the requested names are ignored as well.
    const Probe probes[] = {
        {"Ogolne", "Port", "COM3"},
        {"  Ogolne ", " Port  ", "COM3"},
        {"Ogolne", "Tabbed", "value with  inner  spaces"},
        {"Ogolne", "line without an equals sign", kDefault},
        {"Ogolne", "Dup", "first"},
        {"Ogolne", "Empty", ""},
        {"Ogolne", "Equals", "a=b"},
        {"Ogolne", "Double", "  padded  "},
        {"Ogolne", "Single", "quoted"},
        {"Ogolne", "Unbalanced", "\"open"},
        {"Ogolne", "Mixed", "\"mixed'"},
        {"Ogolne", "Lone", "\""},
        {"Ogolne", "Inner", "say \"hi\""},
        {"Ogolne", "orphan", kDefault},
        {"Ogolne", "Late", kDefault},
        {"Inne", "Port", "COM9"},
    };
    CIniPersistentParams& store = Store();
    for (const Probe& p : probes) {
        CString text;
        store.ReadCString(p.section, p.key, text, kDefault);
        EXPECT_EQ(p.expected, text) << "[" << p.section << "] " << p.key;
    }
}

TEST_F(IniStoreTest, DamagedFilesGiveWhatCanBeParsedAndStillTakeWrites)
{
    // Each case supplies raw bytes, probes with expected values (null meaning the default), and
    // one write to make afterwards.
    const std::vector<BadFileCase> cases = BadFileCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const BadFileCase& c = cases[i];
        SCOPED_TRACE(c.what);
        // Each case gets its own file, so one damaged file cannot affect the next.
        const std::string name = "bad" + std::to_string(i) + ".ini";
        WriteBytes(name, c.bytes);
        CIniPersistentParams& store = Store(name);
        const auto checkProbes = [&] {
            for (const BadFileCase::Probe& p : c.probes) {
                // The written key is skipped in both rounds because its value changes; it is
                // checked on its own after the write.
                if (std::string(p.section) == c.write.section && std::string(p.key) == c.write.key)
                    continue;  // the write changes it
                CString text;
                store.ReadCString(p.section, p.key, text, "<default>");
                EXPECT_EQ(p.expected != nullptr ? p.expected : "<default>", text) << p.section << "/" << p.key;
            }
        };
        // Probing before and after the write shows that the write keeps whatever could be parsed
        // from the damaged file.
        checkProbes();
        store.WriteCString(c.write.section, c.write.key, c.write.expected);
        checkProbes();
        CString text;
        store.ReadCString(c.write.section, c.write.key, text, "<default>");
        EXPECT_EQ(c.write.expected, text);
    }
}

// A line break would let a value add keys or sections to the file.
TEST_F(IniStoreTest, AValueEndsAtALineBreak)
{
    CIniPersistentParams& store = Store();
    // Both CRLF and a bare LF appear, so either kind of break must end the value.
    store.WriteCString("Linie", "Linia stopki nr 1", "first\r\n[Inne]\r\nPort=COM9\nrest");
    CString text;
    store.ReadCString("Linie", "Linia stopki nr 1", text, "");
    EXPECT_EQ("first", text);
    store.ReadCString("Inne", "Port", text, "<default>");
    // The section that the value tried to add must not exist afterwards.
    EXPECT_EQ("<default>", text);
}

TEST_F(IniStoreTest, NullPointersAreHarmless)
{
    CIniPersistentParams& store = Store();
    // A null text is stored as the empty text rather than skipped: the read below gets "" and not
    // the default "d".
    store.WriteText(kSection, "Tekst", nullptr);
    CString text = "x";
    store.ReadCString(kSection, "Tekst", text, "d");
    EXPECT_EQ("", text);
    // A null default also gives the empty text.
    store.ReadCString(kSection, "Brak", text, nullptr);
    EXPECT_EQ("", text);
    // These calls only need to return; no output is checked.
    store.ReadText(kSection, "Tekst", nullptr, "d");
    store.ReadInt(kSection, "Tekst", nullptr, 1);
    store.ReadChar(kSection, "Tekst", nullptr, 1);
    store.ReadPair(kSection, "Tekst", nullptr, nullptr, 1, 2);
    store.ReadQuad(kSection, "Tekst", nullptr, nullptr, nullptr, nullptr, 1, 2, 3, 4);
}

// A read trims blanks and one pair of quotes: such values are written so that they read
// back as given, and writing one again leaves the file as it was.
TEST_F(IniStoreTest, AValueReadsBackExactlyAndASecondWriteChangesNothing)
{
    // The cases mix leading and trailing blanks and tabs, matched and mismatched quotes, an inner
    // blank, the empty string, and a lone quote with blanks around it.
    const char* const values[] = {"z ", " z", "\tz\t", "\"q\"", "'q'", "\"q'", "a b", "", "\"", " \" "};
    CIniPersistentParams& store = Store();
    for (const char* value : values) {
        store.WriteCString(kSection, "k", value);
        // The whole file is compared after a second identical write, so the writer must choose the
        // same stored form both times.
        const std::string once = ReadBytes();
        store.WriteCString(kSection, "k", value);
        EXPECT_EQ(once, ReadBytes()) << "[" << value << "]";
        CString text = "unread";
        store.ReadCString(kSection, "k", text, "default");
        // A default of "default" would show that the key was missing, even for the empty value.
        EXPECT_EQ(value, text) << "[" << value << "]";
    }
}

TEST_F(IniStoreTest, AWriteThatFailsIsReported)
{
    // A directory named like an INI file, so writes to it cannot succeed.
    std::filesystem::create_directory(m_dir / "folder.ini");
    CIniPersistentParams& folder = Store("folder.ini");
    CIniPersistentParams& file = Store();
    EXPECT_FALSE(file.TakeWriteFailure()) << "nothing written yet";
    folder.WriteInt(kSection, "k", 1);
    file.WriteInt(kSection, "k", 1);
    // TakeWriteFailure reports a failure once and then clears it, and a failing store does not
    // mark the other store.
    EXPECT_TRUE(folder.TakeWriteFailure());
    EXPECT_FALSE(folder.TakeWriteFailure()) << "taken once";
    EXPECT_FALSE(file.TakeWriteFailure());
}

}  // namespace
