#include "dialects/db2/DB2TableCreator.h"

#include "dialects/db2/DB2DBHelper.h"
#include "platform/Text.h"

namespace tabvane {

TDB2TableCreator::TDB2TableCreator()
    : TTableCreator(std::make_unique<TDB2DBHelper>(),
                    {"smallint", "integer", "bigint", "decimal(18, 2)", "real", "double", "char(254)",
                     "varchar(255)", "graphic(127)", "vargraphic(1024)", "date", "time", "timestamp", "blob",
                     "clob", "nclob", "dbclob", "long varchar", "long vargraphic"},
                    {"blob", "clob", "dbclob", "long varchar", "long vargraphic"}, "varchar(255)") {}

bool TDB2TableCreator::IsLobType(const std::string& type) const {
    return TTableCreator::IsLobType(type.substr(0, type.find('(')));
}

std::string TDB2TableCreator::GetDefaultClause(const TFieldInfo& field) const {
    // A source's "current time" default (getdate() and the like) has no
    // DB2 spelling; DB2's own takes its place.
    if (field.DataType == "timestamp") return " DEFAULT CURRENT_TIMESTAMP ";
    if (field.DataType != "smallint") return " DEFAULT " + QuotedValue(field.DefaultValue) + " ";
    const std::string value = LowerCase(field.DefaultValue);
    if (value == "false") return " DEFAULT 0 ";
    if (value == "true") return " DEFAULT 1 ";
    return " DEFAULT " + field.DefaultValue + " ";
}

std::string TDB2TableCreator::ConvertName(const std::string& name) const { return UpperCase(name); }

}  // namespace tabvane
