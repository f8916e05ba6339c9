/*
 * POSIX file and path helpers: existence tests, whole-file reads, atomic replacement of a file's
 * content, folder creation and text splitting of paths. Read and write failures become IoError
 * through ThrowFileError, whose message names the action, the path and the strerror text. The
 * path-part functions work only on the text and never touch the disk, while ExpandFileName asks
 * the filesystem library only for the current folder.
 */
#include "platform/Files.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tabvane {
namespace fs = std::filesystem;

namespace {

// Writes all bytes to fd; false with errno set on failure.
bool WriteAll(int fd, const std::string& bytes) {
    // write may accept fewer bytes than asked, so the loop resumes at the first unwritten byte
    // until all are out.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A write interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void ThrowFileError(const std::string& action, const std::string& path, int errorNumber) {
    throw IoError("Cannot " + action + " file \"" + path + "\": " + SystemErrorText(errorNumber));
}

}  // namespace

std::string SystemErrorText(int errorNumber) { return std::strerror(errorNumber); }

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, and anything that is not a folder (a pipe or a device too)
    // counts as a file.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int FileReadError(const std::string& path) {
    if (DirectoryExists(path)) return EISDIR;
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; the
    // descriptor is only a probe and is closed straight away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

std::string ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileError("read", path, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close, which may overwrite it.
            const int error = errno;
            ::close(fd);
            ThrowFileError("read", path, error);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the six X's and creates the file with a unique name next to the target, so
    // the later rename stays on one filesystem.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) ThrowFileError("write", path, errno);
    // The data is synced before the rename, so after a crash the path holds either the old content
    // or the complete new content.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // A close failure is reported only when nothing failed earlier, so the first error is the one
    // named.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        ThrowFileError("write", path, error);
    }
}

void ForceFolders(const std::string& path) {
    if (path.empty() || DirectoryExists(path)) return;
    std::error_code error;
    fs::create_directories(fs::path(path), error);
    // Success is checked on disk as well as by the error code.
    if (error || !DirectoryExists(path)) {
        std::string folder = path;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        throw Error("Cannot create \"" + folder + "\"");
    }
}

std::string ExpandFileName(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    // When the current folder cannot be found, the path is normalized as given.
    if (error) absolute = fs::path(path);
    // Normalization is purely textual: "/a/./b/../c" becomes "/a/c".
    return absolute.lexically_normal().string();
}

std::string ExtractFilePath(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
    const std::string name = ExtractFileName(path);
    const auto dot = name.rfind('.');
    // Only the file name is searched, so "/a.b/c" has no extension; ".bashrc" yields the whole
    // name.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
    const std::string oldExtension = ExtractFileExt(path);
    // "/a/b.c" with ".d" gives "/a/b.d"; a path without an extension just gets the extension
    // appended.
    return path.substr(0, path.size() - oldExtension.size()) + extension;
}

}  // namespace tabvane
