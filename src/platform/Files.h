#pragma once

#include <string>
#include <sys/types.h>

// File and path primitives. Paths are UTF-8 texts with "/" separators.
namespace tabvane {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// 0 when the path names a file that can be opened for reading, otherwise
// why not as an errno value: ENOENT when nothing is there, EISDIR for a
// folder, EACCES without permission. Never waits on a pipe.
int FileReadError(const std::string& path);

// The whole content of a file as bytes. Raises IoError naming the file and
// the system's reason when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Replaces the file's content in one step: the bytes go to a temporary file
// in the same folder that is then renamed over the file, so a reader never
// sees half a file. The file gets the given permission bits (0600 for files
// that hold passwords). Raises IoError naming the file.
void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode = 0644);

// Creates every missing folder level of the path. Raises Error
// "Cannot create \"<folder>\"" when a level cannot be created.
void ForceFolders(const std::string& path);

// The absolute form of a path (relative paths are taken from the current
// folder); "." and ".." parts are resolved without touching the disk.
std::string ExpandFileName(const std::string& path);

// Parts of a path: "/a/b.c" → folder "/a/", name "b.c", extension ".c".
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);

// The path with its extension (from the last "." of the file name) replaced
// by extension ("" removes it).
std::string ChangeFileExt(const std::string& path, const std::string& extension);

// The system's text for an errno value.
std::string SystemErrorText(int errorNumber);

}  // namespace tabvane
