#include "engine/BadFileCreator.h"

#include "engine/DataReader.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tabvane {
namespace {

// True when a file can be created or written at path; an existing file is
// left unchanged and no file is left behind.
bool CanCreateFileAt(const std::string& path) {
    if (FileExists(path)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    try {
        ForceFolders(ExtractFilePath(path));
    } catch (const std::exception&) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

}  // namespace

TBadFileCreator::TBadFileCreator() { writer_.SetEncoding("UTF-8 + BOM"); }

void TBadFileCreator::Prepare(TDataReader& reader) {
    reader_ = &reader;
    fileName_ = reader.BadFileName();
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
    if (!CanCreateFileAt(fileName_)) {
        const std::string folder = DocumentsFolder() + "/Tabvane";
        ForceFolders(folder);
        fileName_ = folder + "/" + ExtractFileName(fileName_);
    }
    writer_.SetFileName(fileName_);
    writer_.BeforeWork();
    isOpen_ = true;
}

void TBadFileCreator::WriteRecord() {
    if (!isOpen_) {
        written_ = false;
        try {
            Open();
        } catch (const std::exception& error) {
            GetGlobalLogger().Debug(std::string("Create bad file error: ") + error.what());
            return;
        }
    }
    try {
        writer_.BeginRecord();
        for (int i = 0; i < columnCount_; ++i) {
            if (reader_->IsNull(i)) {
                writer_.SetNull(i);
            } else {
                writer_.SetValue(i, reader_->Value(i));
            }
        }
        writer_.Write();
        written_ = true;
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Write bad file error: ") + error.what());
    }
}

void TBadFileCreator::Finish() {
    Close();
    DeleteIfEmpty();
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

void TBadFileCreator::DeleteIfEmpty() {
    if (!written_ && !fileName_.empty()) std::remove(fileName_.c_str());
}

}  // namespace tabvane
