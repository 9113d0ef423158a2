// The INI file through the Windows profile functions; a bare name lives in the Windows
// directory.
#include <windows.h>

#include "config/IniPersistentParams.h"
#include "config/IniText.h"

// Returned unchanged: the profile functions themselves look for a bare name in the Windows
// directory.
CString CIniPersistentParams::ResolveFileName(const CString& fileName) { return fileName; }

bool CIniPersistentParams::StoreString(const CString& section, const CString& key, const CString& value)
{
    // A nonzero result counts as stored. The value is first cut at its first line break and quoted
    // when a read would change it.
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), IniWritableValue(value).c_str(),
                                      m_fileName.c_str()) != FALSE;
}

void CIniPersistentParams::GetString(const CString& section, const CString& key, CString& value, const char* def)
{
    char buffer[kIniReadLimit + 1] = {};
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), def != nullptr ? def : "", buffer,
                                                  sizeof buffer, m_fileName.c_str());
    // The length is clamped to kIniReadLimit, the buffer size less its NUL, matching the native
    // keeper's limit.
    value.assign(buffer, length < kIniReadLimit ? length : kIniReadLimit);
}
