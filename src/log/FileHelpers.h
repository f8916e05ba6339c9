#pragma once

#include <string>

// File helpers shared by the log, bad, session and SQL files.
namespace tabvane {

// Checks that a file can be written before it is accepted: a missing file
// is created holding one empty line; an existing file is opened for
// writing and closed with its content unchanged. Returns empty text on
// success, otherwise the system's reason.
std::string ProbeFileWritable(const std::string& path);

// Writes text + "\r\n" as the file's only content. Raises IoError.
void WriteTextFile(const std::string& text, const std::string& path);

// The whole file as text, each line followed by "\r\n". A UTF-16LE or UTF-8
// byte-order mark is honoured; other files are read as UTF-8. Raises IoError.
std::string ReadTextFile(const std::string& path);

}  // namespace tabvane
