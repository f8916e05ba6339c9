/*
 * Low-level POSIX descriptor routines for the program's text files. They are a writability probe,
 * a whole-file writer, and a reader that turns every line end into "\r\n".
 */
#include "log/FileHelpers.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tabvane {

std::string ProbeFileWritable(const std::string& path) {
    // Checked before open, since O_CREAT makes the file exist afterwards.
    const bool existed = FileExists(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return SystemErrorText(errno);
    // An existing file gets nothing written and no O_TRUNC, so its content stays. A new one gets
    // "\r\n", its single empty line.
    const bool written = existed || ::write(fd, "\r\n", 2) == 2;
    // errno is saved first because close may change it.
    const int error = errno;
    ::close(fd);
    return written ? std::string() : SystemErrorText(error);
}

void WriteTextFile(const std::string& text, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError("Cannot create file \"" + path + "\": " + SystemErrorText(errno));
    const std::string content = text + "\r\n";
    std::size_t written = 0;
    // write may write less than asked or be interrupted. The loop continues from the offset
    // reached and retries on EINTR.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw IoError("Cannot write file \"" + path + "\": " + SystemErrorText(error));
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string ReadTextFile(const std::string& path) {
    std::string content = ReadFileBytes(path);
    // A UTF-16LE mark has the rest converted to UTF-8; a UTF-8 mark is just dropped.
    if (content.starts_with("\xFF\xFE")) {
        content = Utf16LeToUtf8(std::string_view(content).substr(2));
    } else if (content.starts_with("\xEF\xBB\xBF")) {
        content.erase(0, 3);
    }
    std::string text;
    std::size_t start = 0;
    while (start < content.size()) {
        // A "\r\n" pair, a lone "\r" and a lone "\n" each end one line: "a\rb\n\nc" gives
        // "a\r\nb\r\n\r\nc\r\n". A final line end adds no empty line, and an empty file gives
        // empty text.
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) end = content.size();
        text += content.substr(start, end - start) + "\r\n";
        if (end < content.size() && content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return text;
}

}  // namespace tabvane
