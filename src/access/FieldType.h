#pragma once

#include <optional>
#include <string>

namespace tabvane {

// The field data type of a column, as the access layer reports it for the
// columns of a result and as the conversion code keeps it per column. The
// order of the members is fixed (ordinal 0 first).
enum class TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate,
    ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle,
    ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference,
    ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
    ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended,
    ftConnection, ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle,
};

constexpr int kFieldTypeCount = 52;

// The member name: "ftString". Used in logs and name=type lists.
const char* FieldTypeName(TFieldType type);
// The member of a member name (exact spelling, "ftString"); none when unknown.
std::optional<TFieldType> FieldTypeFromName(const std::string& name);
// The generic type name: the member name lower-cased with every "ft"
// removed ("string", "largeint", "widestring", "timestamp").
std::string GenericTypeName(TFieldType type);

// The five type classes. The member sets are exact: ftFMTBcd, ftLongWord,
// ftByte, ftExtended and ftSingle are not numbers; ftBytes is not a
// binary large object.
bool IsBlobType(TFieldType type);      // ftVarBytes, ftBlob, ftGraphic, ftOraBlob
bool IsMemoType(TFieldType type);      // ftMemo, ftFmtMemo, ftOraClob, ftWideMemo
bool IsLobType(TFieldType type);       // IsBlobType or IsMemoType
bool IsDateTimeType(TFieldType type);  // ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset
bool IsNumberType(TFieldType type);    // ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency,
                                       // ftBCD, ftAutoInc, ftLargeint, ftShortint

}  // namespace tabvane
