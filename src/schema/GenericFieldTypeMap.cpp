/*
 * Maps a query's columns to destination column types by one of two routes. A column whose field
 * type has a standard type is described in that vocabulary and handed to a destination-only
 * TDBFieldTypeMap, which converts it and fits it to the limits. Other columns go through the
 * per-database generic-name table, as do string columns when a default field type is configured.
 * SetDBType must select a table first; until then both conversions give "".
 */
#include "schema/GenericFieldTypeMap.h"

#include "factory/AppSettings.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/DatabaseTypeRows.h"

#include <optional>
#include <utility>

namespace tabvane {
namespace {

using enum TFieldType;

// A column in the standard types of the type maps: the type and the text
// written after it; none for a field type with no standard type.
std::optional<std::pair<std::string, std::string>> StandardOf(const ColumnInfo& column) {
    // Example: a varchar column of size 40 gives ("varchar", "(40)"). A size of 0 or below gives
    // ("clob", ""), so the destination's large object is chosen.
    const auto sized = [&](const char* standard, const char* largeObject) -> std::pair<std::string, std::string> {
        // A string of no known length may hold anything.
        if (column.size <= 0) return {largeObject, ""};
        return {standard, "(" + std::to_string(column.size) + ")"};
    };
    switch (column.type) {
        case ftSmallint:
        case ftShortint:
        case ftByte: return std::pair{"smallint", ""};
        case ftInteger:
        case ftWord:
        case ftAutoInc: return std::pair{"int", ""};
        case ftLargeint:
        case ftLongWord: return std::pair{"bigint", ""};
        case ftBoolean: return std::pair{"bit", ""};
        case ftFloat:
        case ftExtended: return std::pair{"double", ""};
        case ftSingle: return std::pair{"real", ""};
        // Currency is given (19,4); ConvertStandardType keeps that precision only where the
        // destination's money type takes one.
        case ftCurrency: return std::pair{"money", "(19,4)"};
        case ftBCD:
        case ftFMTBcd:
            // A BCD without a precision has no exact decimal to describe, so it becomes a double.
            // Precision 12 and scale 2 give "decimal(12,2)".
            if (column.precision <= 0) return std::pair{"double", ""};
            return std::pair{"decimal", "(" + std::to_string(column.precision) + "," + std::to_string(column.scale) + ")"};
        case ftString: return sized("varchar", "clob");
        case ftFixedChar: return sized("char", "clob");
        case ftWideString: return sized("nvarchar", "nclob");
        case ftFixedWideChar: return sized("nchar", "nclob");
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob: return std::pair{"clob", ""};
        case ftWideMemo: return std::pair{"nclob", ""};
        case ftBytes: return sized("raw", "blob");
        case ftVarBytes: return sized("varraw", "blob");
        case ftBlob:
        case ftGraphic:
        case ftTypedBinary:
        case ftOraBlob: return std::pair{"blob", ""};
        case ftDate: return std::pair{"date", ""};
        case ftDateTime: return std::pair{"datetime", ""};
        case ftTimeStamp:
            // The scale is the number of fraction digits: scale 6 gives "timestamp(6)", and scale
            // 0 gives a bare timestamp.
            return std::pair{"timestamp", column.scale > 0 ? "(" + std::to_string(column.scale) + ")" : std::string()};
        case ftTime:
            // A time with fractions of a second keeps them as text, as a
            // table's time column does: "hh:mm:ss." and the digits.
            if (column.scale > 0) return std::pair{"other", "(" + std::to_string(9 + column.scale) + ")"};
            return std::pair{"time", ""};
        case ftTimeStampOffset:
        case ftGuid: return sized("other", "clob");
        default: return std::nullopt;
    }
}

}  // namespace

const NameValueList* TGenericFieldTypeMap::Table(const std::string& key) {
    const DatabaseTypeRows* rows = DatabaseTypeRowsOf(key);
    return rows ? &rows->fromFieldType : nullptr;
}

void TGenericFieldTypeMap::SetDBType(const std::string& dbTypeName) {
    dbType_ = dbTypeName;
    // With an unknown key only dbType_ changes; the table and the destination map keep their
    // earlier selection, so DBType may name a database other than the one converted to.
    if (const NameValueList* table = Table(DatabaseKeyOf(dbTypeName))) {
        table_ = table;
        standardMap_.SetDestDB(dbTypeName);
    }
}

std::string TGenericFieldTypeMap::ConvertFieldType(const std::string& fieldTypeName) const {
    if (!table_) return {};
    const std::string name = ReplaceAll(LowerCase(fieldTypeName), "ft", "");
    const std::string& configured = CurrentAppSettings().defaultFieldType;
    // The configured default applies only to the name "string", not to widestring or fixed-char
    // names.
    if (name == "string" && !configured.empty()) return configured;
    return table_->Has(name) ? table_->Value(name) : table_->Value("unknown");
}

std::string TGenericFieldTypeMap::ConvertColumn(const ColumnInfo& column) const {
    if (!table_) return {};
    const std::optional<std::pair<std::string, std::string>> standard = StandardOf(column);
    // With a default field type set, ftString takes the generic route so that it gets the default,
    // as ConvertFieldType gives, instead of the sized standard type.
    if (!standard || (column.type == ftString && !CurrentAppSettings().defaultFieldType.empty())) {
        return ConvertFieldType(FieldTypeName(column.type));
    }
    return standardMap_.ConvertStandardType(standard->first, standard->second);
}

}  // namespace tabvane
