/*
 * Tests the store of named texts: setting, reading and clearing values, and expanding ##name##
 * tokens, including replacements that form new tokens, names that refer to themselves and
 * expansion that would grow without limit. The last test uses the single process-wide store from
 * TheVariableMap.
 */
#include <gtest/gtest.h>

#include "core/VariableMap.h"

namespace {

class VariableMapTest : public testing::Test {
protected:
    // Takes the text by value, so the caller's string is untouched; a nonzero return fails the
    // test, but the copy is still returned.
    CString Substituted(CString text) const
    {
        EXPECT_EQ(0, map.SubstituteVariables(text));
        return text;
    }

    VariableMap map;
};

TEST_F(VariableMapTest, SetGetAndClear)
{
    CString value = "old";
    // Reading an unset name still returns 0 and replaces the old value with an empty one.
    EXPECT_EQ(0, map.GetVariable("x", value));
    EXPECT_EQ("", value);
    EXPECT_EQ(0, map.SetVariable("x", "1"));
    map.SetVariable("x", "2");
    map.GetVariable("x", value);
    EXPECT_EQ("2", value);
    // Names are case-sensitive: only lowercase x was set.
    map.GetVariable("X", value);
    EXPECT_EQ("", value);
    map.ClearVariables();
    map.GetVariable("x", value);
    EXPECT_EQ("", value);
}

TEST_F(VariableMapTest, SubstitutesTokens)
{
    map.SetVariable("numer_dokumentu", "FV 12/2004");
    map.SetVariable("kasjer", "Ewa");
    map.SetVariable("n", "7");
    map.SetVariable("abc", "X");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Dokument: ##numer_dokumentu##", "Dokument: FV 12/2004"},
        {"Nr: ##n## ##n##", "Nr: 7 7"},
        {"##brak##", ""},
        {"##Kasjer##|##kasjer##", "|Ewa"},  // names keep their case
        {"###abc##", "#X"},
        {"##1abc##", "##1abc##"},  // a digit may not start the name
        {"##abc_1##", ""},
        {"##ab c##", "##ab c##"},
        {"##abc#", "##abc#"},
        {"####", "####"},
        {"no tokens here", "no tokens here"},
        {"", ""},
        {"\xB9##abc##\xFF", "\xB9X\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.out, Substituted(c.in));
    }
}

TEST_F(VariableMapTest, StartsAgainAfterEachReplacement)
{
    map.SetVariable("a", "##b##");
    map.SetVariable("b", "B");
    // [##a##] becomes [##b##], which is scanned again and becomes [B]. In <###u###u##> the token
    // is ##u## starting at the second #; u is unset, so removing it leaves <##u##>, which then
    // becomes <>.
    EXPECT_EQ("[B]", Substituted("[##a##]"));
    // Removing a token can rebuild it from what was around it; it goes again.
    EXPECT_EQ("<>", Substituted("<###u###u##>"));
}

TEST_F(VariableMapTest, SelfReferenceEnds)
{
    map.SetVariable("x", "##x##");
    // Each of these would loop forever under plain repeated replacement; the expected texts fix
    // where substitution stops, e.g. ##a## goes to ##b## and back to ##a##.
    EXPECT_EQ("a##x##b", Substituted("a##x##b"));
    map.SetVariable("a", "##b##");
    map.SetVariable("b", "##a##");
    EXPECT_EQ("##a##", Substituted("##a##"));
    map.SetVariable("g", "##g####g##");  // doubles the text on each pass
    EXPECT_EQ("##g####g##", Substituted("##g##"));
    map.SetVariable("h", "(##h## ##x##)");
    EXPECT_EQ("(##h## ##x##)", Substituted("##h##"));
}

TEST_F(VariableMapTest, GrowthIsBounded)
{
    // Each name expands into two of the next one: 2^20 copies if nothing stopped it.
    for (int i = 0; i < 20; ++i)
        map.SetVariable("v" + std::to_string(i), "##v" + std::to_string(i + 1) + "####v" + std::to_string(i + 1) + "##");
    CString text = "##v0##";
    map.SubstituteVariables(text);
    // v20 is never set, so the text fully expanded would be empty, but the text in between doubles
    // on each level; only a change and at most 65536 bytes are required.
    EXPECT_LE(text.size(), 65536u);
    EXPECT_NE("##v0##", text);
}

TEST(TheVariableMap, IsOneStoreForTheProcess)
{
    // Cleared before and after because the store is shared by the whole test process.
    TheVariableMap().ClearVariables();
    TheVariableMap().SetVariable("numer_dokumentu", "5");
    CString value;
    TheVariableMap().GetVariable("numer_dokumentu", value);
    EXPECT_EQ("5", value);
    EXPECT_EQ(&TheVariableMap(), &TheVariableMap());
    TheVariableMap().ClearVariables();
    TheVariableMap().GetVariable("numer_dokumentu", value);
    EXPECT_EQ("", value);
}

}  // namespace
