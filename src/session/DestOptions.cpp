/*
 * Holds a destination's field list, one name per selected source column in order, with formats and
 * NULLIF texts keyed by field name, and hands out the writer a subclass registered. AddField and
 * AddStoredField both append through Add, differing only in whether a format needs the date
 * matcher's approval. DataWriter throws until a subclass has set a writer.
 */
#include "session/DestOptions.h"

#include "platform/Error.h"

namespace tabvane {

TDestOptions::~TDestOptions() = default;

bool TDestOptions::SameAs(const TDataConvertModel& other) const {
    const auto* dest = dynamic_cast<const TDestOptions*>(&other);
    return dest && dest->FieldNames == FieldNames && dest->Formats == Formats && dest->NullIfs == NullIfs;
}

void TDestOptions::ClearFields() {
    FieldNames.clear();
    Formats.Clear();
    NullIfs.Clear();
}

void TDestOptions::Add(const TDestItemInfo& info, bool keepAnyFormat) {
    FieldNames.push_back(info.FieldName);
    if (!info.FieldName.empty()) {
        // With keepAnyFormat false and no matcher, no format is ever stored or removed for the
        // field.
        const bool takesFormat = keepAnyFormat || (matcher_ && matcher_->IsDateField(info.FieldName));
        if (takesFormat && !info.Format.empty()) {
            Formats.Set(info.FieldName, info.Format);
        } else if (takesFormat) {
            // Formats is keyed by name, so an empty format removes one stored earlier under the
            // same field name.
            Formats.Remove(info.FieldName);
        }
    }
    if (!info.NullIf.empty()) NullIfs.Set(info.FieldName, info.NullIf);
}

void TDestOptions::AddField(const TDestItemInfo& info) { Add(info, false); }

void TDestOptions::AddStoredField(const TDestItemInfo& info) { Add(info, true); }

std::string TDestOptions::FieldName(int i) const { return FieldNames.at(static_cast<std::size_t>(i)); }

std::string TDestOptions::FieldFormat(int i) const { return Formats.Value(FieldName(i)); }

std::string TDestOptions::FieldNullIf(int i) const { return NullIfs.Value(FieldName(i)); }

void TDestOptions::PrepareConvert() {
    AfterLoad();
    PrepareWriter();
}

TDataWriter& TDestOptions::DataWriter() {
    if (!writer_) throw Error("The destination has no writer: it was not prepared for a conversion.");
    return *writer_;
}

}  // namespace tabvane
