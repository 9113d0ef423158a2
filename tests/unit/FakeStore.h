/*
 * Implements the persistent-parameter interface over a map keyed by lower-cased section and key,
 * so names match without letter case as in an INI file. Every typed writer turns its value into
 * text and goes through PutString, and every typed reader goes through GetString. Those two are
 * where each access is appended to writes or reads, so tests can check which keys were touched and
 * in what order. Numbers are parsed from the stored text, and an empty text gives the default.
 */
#pragma once
// An in-memory store with the INI file's rules (names without case, defaults on a miss,
// empty numbers read as absent) that logs which keys were read and written, in order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "config/IPersistentParams.h"

class FakeStore : public IPersistentParams {
public:
    struct Access {
        CString section, key;
        // Compares names exactly as written, letter case included, unlike the store's own lookups.
        bool operator==(const Access& o) const { return section == o.section && key == o.key; }
    };

    std::vector<Access> reads, writes;

    // Set writes straight into the map without logging, so a test can seed values that never show
    // up among the writes.
    void Set(const CString& section, const CString& key, const CString& value) { m_values[Id(section, key)] = value; }
    bool Has(const CString& section, const CString& key) const { return m_values.count(Id(section, key)) != 0; }
    CString Get(const CString& section, const CString& key) const
    {
        auto it = m_values.find(Id(section, key));
        return it == m_values.end() ? CString() : it->second;
    }
    size_t Size() const { return m_values.size(); }
    void ClearLog()
    {
        reads.clear();
        writes.clear();
    }
    // Keys of the section that were read (written), in order.
    std::vector<CString> KeysRead(const CString& section) const { return KeysOf(reads, section); }
    std::vector<CString> KeysWritten(const CString& section) const { return KeysOf(writes, section); }

    void WriteQuad(const CString& s, const CString& k, int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        char text[64];
        // The widest text is four 11-character numbers such as -2147483648 plus three spaces, 47
        // characters in all, well inside 64 bytes.
        std::snprintf(text, sizeof text, "%d %d %d %d", a, b, c, d);
        PutString(s, k, text);
    }
    void WritePair(const CString& s, const CString& k, int32_t a, int32_t b) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d %d", a, b);
        PutString(s, k, text);
    }
    void WriteCString(const CString& s, const CString& k, const CString& v) override { PutString(s, k, v); }
    void WriteText(const CString& s, const CString& k, const char* v) override { PutString(s, k, v); }
    void WriteChar(const CString& s, const CString& k, signed char v) override { PutLong(s, k, v); }
    void WriteLong(const CString& s, const CString& k, int32_t v) override { PutLong(s, k, v); }
    void WriteInt(const CString& s, const CString& k, int32_t v) override { PutLong(s, k, v); }
    void ReadQuad(const CString& s, const CString& k, int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t da,
                  int32_t db, int32_t dc, int32_t dd) override
    {
        CString text;
        GetString(s, k, text, "");
        // Any shortfall restores all four defaults, even over outputs sscanf already filled: "1 2
        // 3" matches three numbers and so yields da, db, dc and dd.
        if (std::sscanf(text.c_str(), "%d %d %d %d", a, b, c, d) != 4) {
            *a = da, *b = db, *c = dc, *d = dd;
        }
    }
    void ReadPair(const CString& s, const CString& k, int32_t* a, int32_t* b, int32_t da, int32_t db) override
    {
        CString text;
        GetString(s, k, text, "");
        if (std::sscanf(text.c_str(), "%d %d", a, b) != 2) {
            *a = da, *b = db;
        }
    }
    void ReadCString(const CString& s, const CString& k, CString& v, const char* def) override { GetString(s, k, v, def); }
    void ReadText(const CString& s, const CString& k, char* out, const char* def) override
    {
        CString text;
        GetString(s, k, text, def);
        // Copies at most 1023 characters and then terminates, so out must hold 1024 bytes and a
        // longer value is cut.
        std::strncpy(out, text.c_str(), 1023);
        out[1023] = '\0';
    }
    void ReadChar(const CString& s, const CString& k, signed char* v, signed char def) override
    {
        int32_t wide = 0;
        // The value is read at full width first. Narrowing then keeps the low byte on
        // two's-complement targets, so 200 reads back as -56.
        GetLong(s, k, &wide, def);
        *v = static_cast<signed char>(wide);
    }
    void ReadLong(const CString& s, const CString& k, int32_t* v, int32_t def) override { GetLong(s, k, v, def); }
    void ReadInt(const CString& s, const CString& k, int32_t* v, int32_t def) override { GetLong(s, k, v, def); }

    void PutLong(const CString& s, const CString& k, int32_t v) override { PutString(s, k, std::to_string(v)); }
    void PutString(const CString& s, const CString& k, const CString& v) override
    {
        writes.push_back({s, k});
        Set(s, k, v);
    }
    void GetLong(const CString& s, const CString& k, int32_t* v, int32_t def) override
    {
        CString text;
        GetString(s, k, text, "");
        *v = text.empty() ? def : static_cast<int32_t>(std::atol(text.c_str()));
    }
    void GetString(const CString& s, const CString& k, CString& v, const char* def) override
    {
        reads.push_back({s, k});
        // Has and Get both lower-case the names, so the value is found whatever the letter case of
        // s and k. A missing key yields def.
        v = Has(s, k) ? Get(s, k) : CString(def);
    }

private:
    // Lowers ASCII letters only; bytes above 127 are left as they are.
    static CString Lower(CString text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    static std::pair<CString, CString> Id(const CString& s, const CString& k) { return {Lower(s), Lower(k)}; }
    static std::vector<CString> KeysOf(const std::vector<Access>& log, const CString& section)
    {
        std::vector<CString> keys;
        for (const Access& a : log)
            if (Lower(a.section) == Lower(section))
                keys.push_back(a.key);
        return keys;
    }

    std::map<std::pair<CString, CString>, CString> m_values;
};
