#pragma once

#include "log/NameValueList.h"
#include "schema/TypeLimits.h"

#include <string>

namespace tabvane {

class Connection;

// Translates the database type texts of one database ("decimal(18,2)",
// "nvarchar(MAX)") into those of another, in two steps through a small
// neutral vocabulary of standard type names ("char", "nvarchar", "blob",
// "int", "datetime", "decimal", "money", ... and "other" for anything a
// database's table does not know), then fits lengths to the destination's
// limits. It knows eight databases (see DatabaseKeyOf); this product maps
// SQL Server columns to DB2.
//
// Choose both sides (SetSourceDB, SetDestDB) before converting. A side
// whose name is none of the eight databases selects no table, and every
// conversion then gives an empty text. Unknown source types never fail:
// they become "other" and from there the destination's "other" type.
//
// Money keeps its cents: where the destination's money type is a decimal,
// SQL Server money and smallmoney become decimal(19,4) and decimal(10,4),
// and Access currency decimal(19,4). SQL Server float, an 8-byte number,
// becomes a double; binary(n) is a fixed and varbinary(n) a varying binary
// string (standard types "raw" and "varraw"; a destination without a
// varying binary type takes its "blob").
//
// A destination that registers type limits (TypeLimits) gets types it
// takes: fixed strings past its fixed-length limit become varying ones,
// varying strings past its in-row length become large objects, decimals
// past its precision become doubles, timestamps keep at most its fraction
// digits, and a large object without a length gets the longest the
// database logs. A destination type written with "()" takes the length
// there ("varchar() for bit data" gives "varchar(16) for bit data").
class TDBFieldTypeMap {
public:
    TDBFieldTypeMap() = default;

    // Stores the name and selects the to-standard table of its key.
    void SetSourceDB(const std::string& dbTypeName);
    // Stores the name and selects the from-standard table of its key.
    void SetDestDB(const std::string& dbTypeName);
    // The destination's connection (borrowed), read only for the version of
    // an SQL Server destination; none means version 12.
    void SetDestConnection(Connection* connection) { destConnection_ = connection; }

    const std::string& DestKey() const { return destKey_; }
    // The destination's registered type limits; none for a database that
    // registers none.
    const TypeLimits* DestLimits() const { return destLimits_; }

    // The destination type text of a source type text; "" when either side
    // selects no table. Logs "TDBFieldTypeMap.ConvertType: <source name>
    // <type> => <destination name> <result>" at debug level.
    std::string ConvertType(const std::string& type) const;
    // The destination type of a standard type and the text written after it
    // ("decimal", "(12,2)"), fitted as ConvertType fits a converted type;
    // "" when no destination table is selected. "money" takes the
    // precision given only where the destination's money type takes one.
    std::string ConvertStandardType(std::string standard, std::string suffix) const;
    // A new list: between two different databases every entry's type
    // converted by ConvertType; between equal names a copy with the few
    // spellings the database itself does not accept back corrected.
    NameValueList ConvertTypes(const NameValueList& types) const;

    // The type trimmed and lower-cased, and, when it holds "(" but not
    // "(max)", only the part before the first "(": "Decimal(18,2)" gives
    // "decimal", "nvarchar(MAX)" gives "nvarchar(max)".
    static std::string GetBaseTypeName(const std::string& type);
    // The destination type fitted to the destination's limits: a bare
    // character type gets "(255)", a length that is no number becomes 255,
    // and lengths beyond the limit of a database without registered limits
    // become its large-object type (SQL Server: a varchar longer than 4000
    // becomes "varchar(MAX)").
    std::string AdjustTypeLength(const std::string& type) const;
    // 12 without a destination connection; otherwise the major version of
    // the destination server's version text (the number after "Microsoft
    // SQL Server" up to the first "."). Error "'<text>' is not a valid
    // integer value" when that is no number.
    int GetSqlServerMajorVersion() const;

    // The standard type of a source type ("datetime2(7)" gives
    // "timestamp"); "" when no source table is selected.
    std::string StandardType(const std::string& type) const;

    // The tables of a database key (nullptr for an unknown key): database
    // type → standard type, and standard type → database type.
    static const NameValueList* ToStandardTable(const std::string& key);
    static const NameValueList* FromStandardTable(const std::string& key);

private:
    // Step 2 of a conversion: the standard type of a source type; may
    // change the text that follows the base type.
    std::string StandardTypeOf(const std::string& type, const std::string& base, std::string& suffix) const;
    // The standard type and its length, precision or fraction digits fitted
    // to the destination's limits.
    void FitToLimits(std::string& standard, std::string& suffix) const;
    // The destination's type of a standard type.
    std::string DestTypeOf(const std::string& standard) const;
    // A large object without a length gets the destination's largest.
    std::string WithLargeObjectLength(const std::string& standard, const std::string& dest) const;

    const NameValueList* sourceTable_ = nullptr;  // not owned
    const NameValueList* destTable_ = nullptr;    // not owned
    const TypeLimits* destLimits_ = nullptr;      // not owned
    std::string sourceDBName_;
    std::string destDBName_;
    std::string sourceKey_;
    std::string destKey_;
    Connection* destConnection_ = nullptr;  // not owned
};

}  // namespace tabvane
