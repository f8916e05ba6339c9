#include "engine/BadFileCreator.h"

#include "engine/DataReader.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tabvane {
namespace {

constexpr int kMostNumberedNames = 9999;

// "orders_bad.csv" as "orders_bad.<n>.csv" (n from 2); the name itself for 1.
std::string NumberedName(const std::string& path, int n) {
    if (n == 1) return path;
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    const std::size_t cut = path.size() - name.size() + (dot == std::string::npos || dot == 0 ? name.size() : dot);
    return path.substr(0, cut) + "." + std::to_string(n) + path.substr(cut);
}

// Creates a new, empty file under the name or, while the name is taken, a
// numbered variant of it; the name created. Raises IoError when no file
// can be made in that folder.
std::string CreateNewFile(const std::string& path) {
    ForceFolders(ExtractFilePath(path));
    for (int n = 1; n <= kMostNumberedNames; ++n) {
        const std::string candidate = NumberedName(path, n);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) throw IoError("Cannot create file \"" + candidate + "\": " + SystemErrorText(errno));
    }
    throw IoError("Cannot create file \"" + path + "\": " + std::to_string(kMostNumberedNames) +
                  " numbered files of that name exist already.");
}

}  // namespace

TBadFileCreator::TBadFileCreator() {
    writer_.SetEncoding("UTF-8 + BOM");
    writer_.SetOpensItsOwnNewFile(true);
    // A value is written as it is, so that the file reads back to the source's values.
    writer_.SetReplaceLineBreaks(false);
    // A record is in the file once WriteRecord said so, wholly, or not at all.
    writer_.SetWritesWholeTexts(true);
}

void TBadFileCreator::Prepare(const TDataReader& reader) {
    fileName_ = reader.BadFileName();
    isOpen_ = false;
    created_ = false;
    writer_.SetDelimiter(",");
    writer_.SetQuote('"');
    writer_.SetWriteHeader(reader.HasHeaderRow());
    columnCount_ = reader.ColumnCount();
    std::vector<std::string> names;
    for (int i = 0; i < columnCount_; ++i) names.push_back(reader.FieldName(i));
    writer_.SetFieldNames(names);
    writer_.SetSourceFieldNames(names);
}

void TBadFileCreator::Open() {
    std::string created;
    try {
        created = CreateNewFile(fileName_);
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Create bad file error: ") + error.what());
        created = CreateNewFile(DocumentsFolder() + "/Tabvane/" + ExtractFileName(fileName_));
    }
    writer_.SetFileName(created);
    try {
        writer_.BeforeWork();
    } catch (...) {
        // A file that could be made but not begun (a full disk) goes again,
        // so the next record tries the same name.
        std::remove(created.c_str());
        throw;
    }
    fileName_ = created;
    created_ = true;
    isOpen_ = true;
}

bool TBadFileCreator::WriteRecord(const SourceRecord& record) {
    if (!isOpen_) {
        try {
            Open();
        } catch (const std::exception& error) {
            problem_ = error.what();
            GetGlobalLogger().Debug("Create bad file error: " + problem_);
            return false;
        }
    }
    try {
        if (record.ColumnCount() < columnCount_) {
            throw Error("The record holds " + std::to_string(record.ColumnCount()) + " of the " +
                        std::to_string(columnCount_) + " columns.");
        }
        writer_.BeginRecord();
        for (int i = 0; i < columnCount_; ++i) {
            if (record.IsNull(i)) {
                writer_.SetNull(i);
            } else {
                writer_.SetValue(i, record.Shown(i));
            }
        }
        writer_.Write(record);
        written_ = true;
        return true;
    } catch (const std::exception& error) {
        problem_ = error.what();
        GetGlobalLogger().Debug("Write bad file error: " + problem_);
        return false;
    }
}

void TBadFileCreator::Finish() {
    Close();
    if (created_ && !written_) std::remove(fileName_.c_str());
}

void TBadFileCreator::Close() {
    if (!isOpen_) return;
    isOpen_ = false;
    try {
        writer_.AfterWork();
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Close bad file error: ") + error.what());
    }
}

}  // namespace tabvane
