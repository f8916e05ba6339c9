#pragma once

#include "db/TableInfo.h"

#include <initializer_list>
#include <string>

namespace tabvane::test {

// One column of a sample definition.
struct SampleColumn {
    std::string name;
    std::string type;
    std::string defaultValue = {};  // as the dictionary returns it
    bool notNull = false;
    bool primaryKey = false;
    bool identity = false;
};

// One index of a sample definition.
struct SampleIndex {
    std::string name;
    std::string columns;
    std::string kind;  // "UNIQUE" or "NON_UNIQUE"
};

inline TTableInfo MakeTableInfo(const std::string& schema, const std::string& table,
                                std::initializer_list<SampleColumn> columns,
                                std::initializer_list<SampleIndex> indexes = {}) {
    TTableInfo info;
    info.SchemaName = schema;
    info.TableName = table;
    for (const SampleColumn& column : columns) {
        info.FieldNames.push_back(column.name);
        info.FieldTypes.Set(column.name, column.type);
        info.NotNulls.SetFlag(column.name, column.notNull);
        if (column.primaryKey) info.PrimaryKeys.SetFlag(column.name, true);
        if (column.identity) info.Identities.SetFlag(column.name, true);
        if (!column.defaultValue.empty()) info.DefaultValues.Set(column.name, column.defaultValue);
    }
    for (const SampleIndex& index : indexes) {
        info.Indexes.Set(index.name, index.columns);
        info.IndexKinds.Set(index.name, index.kind);
    }
    return info;
}

// An SQL Server table as its dictionary reads it: every SQL Server type,
// defaults as the server writes them (constants, clock functions, a date,
// newid()), an identity column in a composite primary key, and unique,
// non-unique and composite indexes, one with a name no database takes bare.
inline TTableInfo SqlServerOrders() {
    return MakeTableInfo(
        "dbo", "Orders",
        {
            {"OrderID", "int", "", true, true, true},
            {"LineNo", "smallint", "", true, true},
            {"Tiny", "tinyint"},
            {"Big", "bigint"},
            {"Flag", "bit", "((1))", true},
            {"Active", "bit", "((0))"},
            {"Price", "decimal(10,2)", "((0))"},
            {"Qty", "decimal(18,0)"},
            {"Ratio", "numeric(12,4)"},
            {"Huge", "decimal(38,10)"},
            {"Amount", "money", "((0))"},
            {"Small", "smallmoney"},
            {"Weight", "float"},
            {"Score", "real"},
            {"Code", "varchar(50)", "('N/A')", true},
            {"Owner", "varchar(100)", "('O''Brien')"},
            {"Memo", "varchar(5000)"},
            {"Notes", "varchar(MAX)"},
            {"Title", "nvarchar(100)", "(N'(none)')"},
            {"Body", "nvarchar(MAX)"},
            {"Fixed", "char(10)"},
            {"WFixed", "nchar(10)"},
            {"Txt", "text"},
            {"NTxt", "ntext"},
            {"Doc", "xml"},
            {"Pic", "image"},
            {"Bin", "varbinary(MAX)"},
            {"Hash", "varbinary(16)"},
            {"Raw", "binary(8)"},
            {"Created", "datetime", "(getdate())"},
            {"Updated", "smalldatetime", "('19000101')"},
            {"Day", "date", "(getdate())"},
            {"At", "time"},
            {"Precise", "datetime2(7)"},
            {"Guid", "uniqueidentifier", "(newid())"},
            {"Version", "timestamp"},
            {"Variant", "sql_variant"},
            {"Nullable", "int", "(NULL)"},
            {"NullText", "varchar(20)", "(NULL)"},
        },
        {
            {"IX_Code", "Code", "NON_UNIQUE"},
            {"UX_Guid", "Guid", "UNIQUE"},
            {"UX_CodeDay", "Code,Day", "UNIQUE"},
            {"IX_Memo", "Memo", "NON_UNIQUE"},
            {"IX_Owner", "Owner", "NON_UNIQUE"},
            {"IX_Line", "LineNo", "NON_UNIQUE"},
            {"UX-Hash", "Hash", "UNIQUE"},
        });
}

}  // namespace tabvane::test
