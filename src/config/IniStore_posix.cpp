// The native keeper of the INI file: the whole file is read for every call and a
// change is written to a temporary file beside it, then renamed over it, so the file
// is never left half written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "config/IniPersistentParams.h"
#include "config/IniText.h"

namespace {

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const CString& path, CString& text)
{
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            close(fd);
            return ReadResult::Failed;
        }
    }
    close(fd);
    return ReadResult::Read;
}

bool WriteAll(int fd, const CString& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// A symbolic link is followed, so that the link itself stays in place.
CString TargetOf(const CString& path)
{
    struct stat info;
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}

// O_EXCL with a name of our own rather than mkstemp: the file gets the permissions the
// umask gives a new file, not 0600.
int CreateTemporary(const CString& target, CString& temporary)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The rename would replace a file whatever its mode: a file this process may not write,
// or one nobody may write (read-only, also for root, as on Windows), is refused.
bool MayReplace(const CString& target)
{
    struct stat info;
    if (stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    return (info.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

// The new file takes the old one's mode and, where allowed, its owner and group.
void KeepAttributes(int fd, const CString& target)
{
    struct stat original;
    if (stat(target.c_str(), &original) != 0)
        return;
    (void)fchown(fd, original.st_uid, original.st_gid);  // best effort: not everyone may
    (void)fchmod(fd, original.st_mode & 07777);          // after chown, which may clear set-id bits
}

bool ReplaceFile(const CString& path, const CString& text)
{
    const CString target = TargetOf(path);
    if (!MayReplace(target))
        return false;
    CString temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return false;
    KeepAttributes(fd, target);
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace

CString CIniPersistentParams::ResolveFileName(const CString& fileName)
{
    if (fileName.empty() || fileName[0] == '/')
        return fileName;
    char* directory = getcwd(nullptr, 0);
    if (directory == nullptr)
        return fileName;
    CString path = directory;
    free(directory);
    return path + "/" + fileName;
}

bool CIniPersistentParams::StoreString(const CString& section, const CString& key, const CString& value)
{
    CString text;
    // A file that exists but cannot be read is never replaced: its content would be lost.
    if (ReadWholeFile(m_fileName, text) == ReadResult::Failed)
        return false;
    const CString before = text;
    if (!IniSetValue(text, section, key, value))
        return false;
    return text == before || ReplaceFile(m_fileName, text);
}

void CIniPersistentParams::GetString(const CString& section, const CString& key, CString& value, const char* def)
{
    CString text;
    if (ReadWholeFile(m_fileName, text) != ReadResult::Read || !IniFindValue(text, section, key, value)) {
        // Trailing blanks of the default go, as with the Windows profile functions.
        value = def != nullptr ? def : "";
        value.erase(value.find_last_not_of(' ') + 1);
    }
    if (value.size() > kIniReadLimit)
        value.resize(kIniReadLimit);
}
