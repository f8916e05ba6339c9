/*
 * Implements the text file writers: expanding date tokens in the file name, and opening, writing
 * and closing the flat file in its encoding. SetFileName expands the tokens once, so later uses of
 * ExpandedFileName all see the same time. OpenFile moves an old file aside, creates the new one
 * and writes the byte-order mark. WriteText encodes each text and WriteBytes writes it, in
 * whole-text mode cutting a partial write back off. CloseFile raises when closing fails.
 */
#include "engine/FileWriter.h"

#include "platform/Clock.h"
#include "platform/DateTimeDigits.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tabvane {
namespace {

std::string TwoDigits(int value) {
    std::string text;
    AppendPadded(text, value, 2);
    return text;
}

// Replaces every occurrence of token (any letter case) by value.
std::string ReplaceToken(const std::string& text, const std::string& token, const std::string& value) {
    std::string result;
    // Positions found in the lowercased copy index the original text, so case outside the tokens
    // is kept and the token must be given in lower case; for "a#MM#b", token "#mm#" and value
    // "07", the hit is at 1, the result becomes "a07", start moves to 5, and "a07b" is returned.
    const std::string lower = LowerCase(text);
    std::size_t start = 0;
    for (std::size_t hit = lower.find(token); hit != std::string::npos; hit = lower.find(token, start)) {
        result += text.substr(start, hit - start) + value;
        start = hit + token.size();
    }
    return result + text.substr(start);
}

std::string Utf16BigEndian(const std::string& text) {
    std::string bytes = Utf8ToUtf16Le(text);
    // Swapping each byte pair turns the little-endian units big-endian; an odd trailing byte would
    // stay as it is.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

}  // namespace

std::string ExpandDateTokens(const std::string& fileName) {
    // A name without '#' is returned without reading the clock.
    if (fileName.find('#') == std::string::npos) return fileName;
    const LocalDateTime now = ToLocalDateTime(Now());
    std::string name = ReplaceToken(fileName, "#yyyy#", std::to_string(now.year));
    name = ReplaceToken(name, "#mm#", TwoDigits(now.month));
    name = ReplaceToken(name, "#dd#", TwoDigits(now.day));
    name = ReplaceToken(name, "#hh#", TwoDigits(now.hour));
    name = ReplaceToken(name, "#mi#", TwoDigits(now.minute));
    return ReplaceToken(name, "#ss#", TwoDigits(now.second));
}

void TFileWriter::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    expandedFileName_ = ExpandDateTokens(fileName);
}

void TFileWriter::InitBySourceTableStruct(const TTableStruct& source) {
    sourceTableName_ = source.TableName;
    sourceFieldNames_ = source.FieldNames;
    sourceFieldTypes_ = source.FieldTypes;
}

TFlatFileWriter::~TFlatFileWriter() {
    if (file_) std::fclose(file_);
}

void TFlatFileWriter::OpenFile() {
    CloseFile();
    const std::string& path = ExpandedFileName();
    ForceFolders(ExtractFilePath(path));
    // A file made for this writer alone is opened as it is; otherwise an existing file is renamed
    // to name + ".bak", replacing an earlier backup, and a failed rename raises before anything is
    // overwritten.
    if (!ownNewFile_ && FileExists(path)) {
        const std::string backup = path + ".bak";
        std::remove(backup.c_str());
        if (std::rename(path.c_str(), backup.c_str()) != 0) {
            throw IoError("Cannot move \"" + path + "\" aside to \"" + backup + "\": " + SystemErrorText(errno));
        }
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw IoError("Cannot create file \"" + path + "\": " + SystemErrorText(errno));
    // Unbuffered, each fwrite reaches the file at once, so a partial write can be cut back to the
    // position taken before it.
    if (wholeTexts_) std::setvbuf(file_, nullptr, _IONBF, 0);
    const std::string& encoding = Encoding();
    try {
        if (encoding == "UTF-8 + BOM") {
            WriteBytes("\xEF\xBB\xBF");
        } else if (encoding == "Unicode") {
            WriteBytes("\xFF\xFE");
        } else if (encoding == "Unicode Big Endian") {
            WriteBytes("\xFE\xFF");
        }
    } catch (...) {
        // The file is closed and file_ cleared before rethrowing, so IsFileOpen is false after a
        // failed byte-order mark.
        std::fclose(file_);
        file_ = nullptr;
        throw;
    }
}

void TFlatFileWriter::WriteText(const std::string& text) {
    if (!file_) throw IoError("The file \"" + ExpandedFileName() + "\" is not open.");
    const std::string& encoding = Encoding();
    std::string bytes;
    // ANSI and every name containing "UTF-8" write the text's bytes unchanged; "Unicode Big
    // Endian" is swapped; any other name writes UTF-16LE.
    if (encoding == "ANSI" || encoding.find("UTF-8") != std::string::npos) {
        bytes = text;
    } else if (encoding == "Unicode Big Endian") {
        bytes = Utf16BigEndian(text);
    } else {
        bytes = Utf8ToUtf16Le(text);
    }
    WriteBytes(bytes);
}

void TFlatFileWriter::WriteBytes(const std::string& bytes) {
    const off_t start = wholeTexts_ ? ::ftello(file_) : 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return;
    // errno is saved before the repair calls below can change it.
    const int error = errno;
    if (wholeTexts_) {
        // The part that got in goes again: the file ends in the last whole text.
        std::clearerr(file_);
        // ftello gives -1 on failure, caught by the start test; truncating to the start and
        // seeking back drops the partial text, and if any step fails both errors are reported.
        if (start < 0 || ::ftruncate(::fileno(file_), start) != 0 || ::fseeko(file_, start, SEEK_SET) != 0) {
            throw IoError("Cannot write file \"" + ExpandedFileName() + "\": " + SystemErrorText(error) +
                          "; what was written of the last text cannot be cut off: " + SystemErrorText(errno));
        }
    }
    throw IoError("Cannot write file \"" + ExpandedFileName() + "\": " + SystemErrorText(error));
}

void TFlatFileWriter::CloseFile() {
    if (!file_) return;
    const bool closed = std::fclose(file_) == 0;
    // file_ is cleared before raising, so neither a second CloseFile nor the destructor closes the
    // stream again.
    file_ = nullptr;
    if (!closed) throw IoError("Cannot write file \"" + ExpandedFileName() + "\": " + SystemErrorText(errno));
}

}  // namespace tabvane
