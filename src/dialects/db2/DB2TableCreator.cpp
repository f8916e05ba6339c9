/*
 * Fits new tables to DB2. The constructor gives the base class a DB2 helper, a list of type names,
 * the LOB types among them, and "varchar(255)". Table and field names are upper-cased and limited
 * to DB2's identifier length. Default clauses are chosen by the column's base type.
 */
#include "dialects/db2/DB2TableCreator.h"

#include "dialects/db2/DB2DBHelper.h"
#include "dialects/db2/DB2TypeRows.h"
#include "platform/Text.h"
#include "schema/ColumnDefault.h"
#include "values/NumberText.h"

#include <array>
#include <string_view>

namespace tabvane {
namespace {

// The type's name without its length or attributes: "decimal(10,2)" gives
// "decimal", "timestamp(7)" gives "timestamp".
std::string BaseType(const std::string& type) {
    const std::string lower = LowerCase(Trim(type));
    return Trim(lower.substr(0, lower.find('(')));
}

bool IsNumberType(const std::string& base) {
    // Matched exactly against a base type that is already trimmed and lower-cased.
    static constexpr std::array<std::string_view, 10> kNumbers = {
        "smallint", "integer", "int", "bigint", "decimal", "numeric", "real", "double", "float", "decfloat"};
    for (const std::string_view number : kNumbers) {
        if (base == number) return true;
    }
    return false;
}

// The clock register of a date, time or timestamp column ("" for other
// types): DB2 takes only the register of the column's own type.
std::string OwnClockRegister(const std::string& base) {
    if (base == "timestamp") return ClockRegister(ClockValue::Timestamp);
    if (base == "date") return ClockRegister(ClockValue::Date);
    if (base == "time") return ClockRegister(ClockValue::Time);
    return {};
}

}  // namespace

TDB2TableCreator::TDB2TableCreator()
    : TTableCreator(std::make_unique<TDB2DBHelper>(),
                    {"smallint", "integer", "bigint", "decimal(18, 2)", "real", "double", "char(254)",
                     "varchar(255)", "graphic(127)", "vargraphic(1024)", "date", "time", "timestamp", "blob",
                     "clob", "nclob", "dbclob", "long varchar", "long vargraphic"},
                    {"blob", "clob", "dbclob", "long varchar", "long vargraphic"}, "varchar(255)") {}

bool TDB2TableCreator::IsLobType(const std::string& type) const {
    // Only the length is cut here: "blob(1M)" is checked as "blob". Case and blanks are kept as
    // given.
    return TTableCreator::IsLobType(type.substr(0, type.find('(')));
}

std::size_t TDB2TableCreator::MaxTableNameLength() const {
    // 128, from DB2TypeLimits.
    return static_cast<std::size_t>(DB2TypeLimits().identifierLength);
}

std::size_t TDB2TableCreator::MaxFieldNameLength() const {
    return static_cast<std::size_t>(DB2TypeLimits().identifierLength);
}

// The checks run in order. A clock default on a date, time or timestamp column takes that column's
// own register. On smallint, "TRUE" or "false" gives " DEFAULT 1 " or " DEFAULT 0 ". A plain
// number on a number type is left bare. Anything else is quoted, so a clock default on a varchar
// column stays quoted text.
std::string TDB2TableCreator::GetDefaultClause(const TFieldInfo& field) const {
    const std::string base = BaseType(field.DataType);
    const std::string& value = field.DefaultValue;
    const std::string clock = OwnClockRegister(base);
    if (!clock.empty() && ClockOf(value) != ClockValue::None) return " DEFAULT " + clock + " ";
    if (base == "smallint") {
        const std::string lower = LowerCase(value);
        if (lower == "false") return " DEFAULT 0 ";
        if (lower == "true") return " DEFAULT 1 ";
    }
    if (IsNumberType(base) && IsPlainNumber(value)) return " DEFAULT " + value + " ";
    return " DEFAULT " + QuotedValue(value) + " ";
}

// DB2 folds unquoted names to upper case, so "orders" becomes "ORDERS".
std::string TDB2TableCreator::ConvertName(const std::string& name) const { return UpperCase(name); }

}  // namespace tabvane
