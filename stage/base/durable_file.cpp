#include "stage/base/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace stage {
namespace {

// Temporary files are "<file>.tmp-<process>-<n>"; anything else starting "<file>.tmp" (the
// single name of earlier versions among them) is a leftover too when it is an unheld file.
constexpr const char* kTemporaryMark = ".tmp";
// Names taken by something else (a folder, another writer's file) are skipped this many times.
constexpr int kNameAttempts = 100;

std::atomic<unsigned> g_temporary_count{0};

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool write_all(int fd, const char* data, size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool same_file(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A writer holds its temporary file locked from its creation to its rename; a leftover is a
// regular file nobody holds. Folders and other things are not ours and stay.
void remove_if_left_over(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        same_file(fd, path))
        ::unlink(path.c_str());
    ::close(fd);
}

void remove_left_overs(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = name + kTemporaryMark;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            found.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& path : found)
        remove_if_left_over(path);
}

// Creates a temporary file of a fresh name and holds it locked; -1 (errno set) when none can be
// made. A cleaner may have removed the name between its creation and the lock: then another.
int create_temporary(const std::string& path, int mode, std::string& temporary) {
    const std::string stem = path + kTemporaryMark + "-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = stem + std::to_string(g_temporary_count++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return -1;
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX) == 0 && same_file(fd, temporary))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool replace_file_durably(const std::string& path, const void* data, std::size_t size, int mode) {
    const std::string folder = folder_of(path);
    remove_left_overs(folder, name_of(path));
    std::string temporary;
    const int fd = create_temporary(path, mode, temporary);
    if (fd < 0)
        return false;
    // Renamed while still held, so that no cleaner takes it for a leftover in between.
    const bool ok = write_all(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0 &&
                    ::rename(temporary.c_str(), path.c_str()) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself is only durable once the folder is on disk.
    return sync_folder(folder);
}

}  // namespace stage
