/*
 * Maps TFieldType members to and from their spelled names through one name table indexed by
 * ordinal. It also sorts members into type classes by fixed member sets; IsLobType combines the
 * blob and memo sets.
 */
#include "access/FieldType.h"

#include "platform/Text.h"

namespace tabvane {
namespace {

// Indexed by the enum's ordinal, so the entries must stay in the same order as TFieldType's
// members, and their count must equal kFieldTypeCount.
constexpr const char* kNames[kFieldTypeCount] = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
    "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
    "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection",
    "ftParams", "ftStream", "ftTimeStampOffset", "ftObject", "ftSingle",
};

}  // namespace

const char* FieldTypeName(TFieldType type) {
    const int index = static_cast<int>(type);
    // An ordinal outside the table, possible after a cast from an int, yields "ftUnknown" instead
    // of reading past the end.
    return index >= 0 && index < kFieldTypeCount ? kNames[index] : "ftUnknown";
}

std::optional<TFieldType> FieldTypeFromName(const std::string& name) {
    // Linear search with exact, case-sensitive comparison, so "ftstring" finds nothing.
    for (int i = 0; i < kFieldTypeCount; ++i) {
        if (name == kNames[i]) return static_cast<TFieldType>(i);
    }
    return std::nullopt;
}

// Lower-casing comes first so the replace finds the prefix: "ftTimeStampOffset" becomes
// "fttimestampoffset" and then "timestampoffset".
std::string GenericTypeName(TFieldType type) { return ReplaceAll(LowerCase(FieldTypeName(type)), "ft", ""); }

bool IsBlobType(TFieldType type) {
    using enum TFieldType;
    return type == ftVarBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob;
}

bool IsMemoType(TFieldType type) {
    using enum TFieldType;
    return type == ftMemo || type == ftFmtMemo || type == ftOraClob || type == ftWideMemo;
}

bool IsLobType(TFieldType type) { return IsBlobType(type) || IsMemoType(type); }

bool IsDateTimeType(TFieldType type) {
    using enum TFieldType;
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp || type == ftTimeStampOffset;
}

bool IsNumberType(TFieldType type) {
    using enum TFieldType;
    switch (type) {
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency:
        case ftBCD: case ftAutoInc: case ftLargeint: case ftShortint:
            return true;
        default:
            return false;
    }
}

}  // namespace tabvane
