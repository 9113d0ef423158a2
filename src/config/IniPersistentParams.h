#pragma once
// The parameter store over one INI file. No cache: every call goes to the file at once.
// The typed operations are shared; only PutString and GetString differ per platform
// (the Windows profile functions, or our own keeper of the same semantics).
#include "config/IPersistentParams.h"

class CIniPersistentParams : public IPersistentParams {
public:
    // A bare name is the product's "virodov.ini": Windows looks for it in the Windows
    // directory, the native keeper in the current directory at construction.
    explicit CIniPersistentParams(const CString& fileName);

    const CString& GetFileName() const { return m_fileName; }

    void WriteQuad(const CString& section, const CString& key, int32_t a, int32_t b, int32_t c, int32_t d) override;
    void WritePair(const CString& section, const CString& key, int32_t a, int32_t b) override;
    void WriteCString(const CString& section, const CString& key, const CString& value) override;
    void WriteText(const CString& section, const CString& key, const char* value) override;
    void WriteChar(const CString& section, const CString& key, signed char value) override;
    void WriteLong(const CString& section, const CString& key, int32_t value) override;
    void WriteInt(const CString& section, const CString& key, int32_t value) override;
    void ReadQuad(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t* c, int32_t* d,
                  int32_t defA, int32_t defB, int32_t defC, int32_t defD) override;
    void ReadPair(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t defA,
                  int32_t defB) override;
    void ReadCString(const CString& section, const CString& key, CString& value, const char* def) override;
    void ReadText(const CString& section, const CString& key, char* out, const char* def) override;
    void ReadChar(const CString& section, const CString& key, signed char* value, signed char def) override;
    void ReadLong(const CString& section, const CString& key, int32_t* value, int32_t def) override;
    void ReadInt(const CString& section, const CString& key, int32_t* value, int32_t def) override;

    void PutLong(const CString& section, const CString& key, int32_t value) override;
    void PutString(const CString& section, const CString& key, const CString& value) override;
    void GetLong(const CString& section, const CString& key, int32_t* value, int32_t def) override;
    void GetString(const CString& section, const CString& key, CString& value, const char* def) override;
    bool TakeWriteFailure() override;

private:
    // The platform's write of one value; false when the file was not changed as asked.
    bool StoreString(const CString& section, const CString& key, const CString& value);
    // Where the platform keeps a file of this name (per platform, chosen once).
    static CString ResolveFileName(const CString& fileName);

    CString m_fileName;
    bool m_writeFailed = false;
};
