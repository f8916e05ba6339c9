#pragma once

#include "engine/DataWriter.h"
#include "log/NameValueList.h"
#include "session/DataConvertModel.h"
#include "values/DateFormatMatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// One destination field of a mapping.
struct TDestItemInfo {
    std::string FieldName;
    std::string Format;  // a date format name, or "auto detect"
    std::string NullIf;  // a source text written as NULL
};

// Where one conversion item writes and how each mapped source column lands
// in a destination field. Subclasses say what the destination is and make
// its writers.
class TDestOptions : public TDataConvertModel {
public:
    static constexpr const char* kClassName = "TDestOptions";

    ~TDestOptions() override;

    std::vector<std::string> FieldNames;  // one per selected source column, in that order
    NameValueList Formats;                // field → format (only non-empty formats)
    NameValueList NullIfs;                // field → NULLIF text (only non-empty texts)

    // Set by the item map of several sources writing into one table: the
    // writer's work begins with the first item and ends with the last.
    bool InSet = false;
    bool IsFirstItem = false;
    bool IsLastItem = false;

    // FieldNames, Formats and NullIfs equal.
    bool SameAs(const TDataConvertModel& other) const override;

    virtual void PrepareWriter() = 0;
    // False when the item creates its table but converts no rows.
    virtual bool ConvertsData() const { return true; }
    virtual std::string GetDestText() const = 0;
    virtual std::string GetItemName() const = 0;
    virtual void MapAllFieldsAutoDetect() = 0;

    void ClearFields();
    // Appends a field; its format is kept only when the matcher takes the
    // field as a date, time or timestamp; a NULLIF text when not empty.
    void AddField(const TDestItemInfo& info);
    // As AddField, but any non-empty format is kept (session files).
    void AddStoredField(const TDestItemInfo& info);
    std::string FieldName(int i) const;
    std::string FieldFormat(int i) const;
    std::string FieldNullIf(int i) const;
    int FieldCount() const { return static_cast<int>(FieldNames.size()); }

    // AfterLoad, then PrepareWriter.
    void PrepareConvert();
    // The prepared writer; Error before PrepareWriter.
    TDataWriter& DataWriter();
    // Says which fields take a date format and proposes one; none when the
    // destination has no matcher.
    TDateFormatMatcher* FormatMatcher() const { return matcher_.get(); }

protected:
    void SetWriter(TDataWriter* writer) { writer_ = writer; }
    void SetFormatMatcher(std::unique_ptr<TDateFormatMatcher> matcher) { matcher_ = std::move(matcher); }

private:
    void Add(const TDestItemInfo& info, bool keepAnyFormat);

    TDataWriter* writer_ = nullptr;  // one of the subclass's writers
    std::unique_ptr<TDateFormatMatcher> matcher_;
};

}  // namespace tabvane
