#pragma once
// Typed reads and writes of named values by section and key. Reads of a missing value
// give the caller's default; nothing is reported.
#include <cstdint>

#include "core/Types.h"

class IPersistentParams {
public:
    virtual ~IPersistentParams() = default;

    virtual void WriteQuad(const CString& section, const CString& key, int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual void WritePair(const CString& section, const CString& key, int32_t a, int32_t b) = 0;
    virtual void WriteCString(const CString& section, const CString& key, const CString& value) = 0;
    virtual void WriteText(const CString& section, const CString& key, const char* value) = 0;
    virtual void WriteChar(const CString& section, const CString& key, signed char value) = 0;
    virtual void WriteLong(const CString& section, const CString& key, int32_t value) = 0;
    virtual void WriteInt(const CString& section, const CString& key, int32_t value) = 0;
    virtual void ReadQuad(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t* c, int32_t* d,
                          int32_t defA, int32_t defB, int32_t defC, int32_t defD) = 0;
    virtual void ReadPair(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t defA,
                          int32_t defB) = 0;
    virtual void ReadCString(const CString& section, const CString& key, CString& value, const char* def) = 0;
    // out must have room for 1,024 bytes.
    virtual void ReadText(const CString& section, const CString& key, char* out, const char* def) = 0;
    virtual void ReadChar(const CString& section, const CString& key, signed char* value, signed char def) = 0;
    virtual void ReadLong(const CString& section, const CString& key, int32_t* value, int32_t def) = 0;
    virtual void ReadInt(const CString& section, const CString& key, int32_t* value, int32_t def) = 0;

    // The primitives: only these touch the storage.
    virtual void PutLong(const CString& section, const CString& key, int32_t value) = 0;
    virtual void PutString(const CString& section, const CString& key, const CString& value) = 0;
    virtual void GetLong(const CString& section, const CString& key, int32_t* value, int32_t def) = 0;
    virtual void GetString(const CString& section, const CString& key, CString& value, const char* def) = 0;

    // Writes report nothing themselves: a caller that must not report success over a
    // lost change (a read-only or vanished file, a full disk) asks here after them.
    // True when a write failed since the last call; the call clears it.
    virtual bool TakeWriteFailure() { return false; }
};
