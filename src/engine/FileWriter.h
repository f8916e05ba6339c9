#pragma once

#include "access/FieldType.h"
#include "engine/DataWriter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// A writer into a text file: the file name (with date tokens), the
// encoding, the written columns and the source's column names and types.
class TFileWriter : public TDataWriter {
public:
    // "ANSI" (written as UTF-8 here), "UTF-8", "UTF-8 + BOM", "Unicode"
    // (UTF-16LE), "Unicode Big Endian"; any other name writes UTF-16LE.
    void SetEncoding(const std::string& encoding) { encoding_ = encoding; }
    const std::string& Encoding() const { return encoding_; }
    // Sets the name; "#yyyy#", "#mm#", "#dd#", "#hh#", "#mi#", "#ss#" (any
    // letter case) are replaced by the parts of the current local time.
    void SetFileName(const std::string& fileName);
    const std::string& FileName() const { return fileName_; }
    const std::string& ExpandedFileName() const { return expandedFileName_; }
    void SetFieldNames(std::vector<std::string> names) { fieldNames_ = std::move(names); }
    std::vector<std::string> FieldNames() const override { return fieldNames_; }
    void SetSourceFieldNames(std::vector<std::string> names) { sourceFieldNames_ = std::move(names); }
    // Source column types; names compare with regard to letter case.
    void SetSourceFieldTypes(std::map<std::string, TFieldType> types) { sourceFieldTypes_ = std::move(types); }
    // "To File: " + the expanded file name.
    std::string DestDescription() const override { return "To File: " + expandedFileName_; }
    // Takes the source's table name, field names and field types.
    void InitBySourceTableStruct(const TTableStruct& source) override;
    const std::string& SourceTableName() const { return sourceTableName_; }

protected:
    const std::vector<std::string>& SourceFieldNames() const { return sourceFieldNames_; }
    const std::map<std::string, TFieldType>& SourceFieldTypes() const { return sourceFieldTypes_; }

private:
    std::string sourceTableName_;
    std::string encoding_;
    std::string fileName_;
    std::string expandedFileName_;
    std::vector<std::string> fieldNames_;
    std::vector<std::string> sourceFieldNames_;
    std::map<std::string, TFieldType> sourceFieldTypes_;
};

// A file writer that opens its file (an existing one moved aside to
// name + ".bak", folders made, the encoding's byte-order mark written) and
// writes text in its encoding. Raises IoError naming the file.
class TFlatFileWriter : public TFileWriter {
public:
    ~TFlatFileWriter() override;

    // True: the file at the name was made, empty, for this writer alone; it
    // is opened as it is and never moved aside.
    void SetOpensItsOwnNewFile(bool own) { ownNewFile_ = own; }
    // True: every text goes into the file when it is written, whole or not
    // at all (nothing waits in a buffer; a text the file takes only in part,
    // on a full disk, is cut off again and raises), so the file always ends
    // in the last text written whole. For files of rare, precious lines.
    void SetWritesWholeTexts(bool whole) { wholeTexts_ = whole; }

protected:
    void OpenFile();
    // The text in the file's encoding.
    void WriteText(const std::string& text);
    void CloseFile();
    bool IsFileOpen() const { return file_ != nullptr; }

    std::string Line;  // the line being built

private:
    void WriteBytes(const std::string& bytes);

    std::FILE* file_ = nullptr;
    bool ownNewFile_ = false;
    bool wholeTexts_ = false;
};

// The date tokens of a file name replaced by the parts of the current
// local time ("#yyyy#" → "2024", "#mm#" → "03", ...); a name without "#"
// unchanged.
std::string ExpandDateTokens(const std::string& fileName);

}  // namespace tabvane
