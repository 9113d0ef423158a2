/*
 * Implements ScopedIni. The constructor records whether the INI in IniDirectory existed and what
 * bytes it held, then writes the test's content. The destructor writes those bytes back, or
 * deletes the file if there was none. PosnetConfiguration builds the text of an INI with one
 * current configuration on a given port.
 */
#include "TestIni.h"

#include "ComHost.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

std::string IniPath()
{
#ifdef _WIN32
    return IniDirectory() + "\\virodov.ini";
#else
    return IniDirectory() + "/virodov.ini";
#endif
}

bool ReadFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The whole file is read in binary, so CRLF line ends are restored byte for byte.
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void WriteFile(const std::string& path, const std::string& content)
{
    // trunc replaces the whole file. If the open fails, nothing is written and no error is
    // reported.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

const char kMissingPort[] = "COM250";

ScopedIni::ScopedIni(const std::string& content) : m_path(IniPath())
{
    // A missing or unreadable file leaves m_existed false, so the destructor removes the file
    // instead of restoring it.
    m_existed = ReadFile(m_path, m_before);
    Write(content);
}

ScopedIni::~ScopedIni()
{
    if (m_existed)
        WriteFile(m_path, m_before);
    else
        std::remove(m_path.c_str());
}

void ScopedIni::Write(const std::string& content) { WriteFile(m_path, content); }

std::string PosnetConfiguration(const std::string& port, const std::string& extra)
{
    // extra goes right after the Port line, inside the printer's parameter section, so it must
    // bring its own "\r\n" line ends.
    return "[drukarka fiskalna]\r\n"
           "aktualna drukarka=1\r\n"
           "drukarka1=Kasa,Posnet\r\n"
           "[drukarka1:Posnet Parametry]\r\n"
           "Port=" + port + "\r\n" + extra;
}
