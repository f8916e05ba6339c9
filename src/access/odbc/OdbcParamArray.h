#pragma once

#include "access/Values.h"
#include "access/odbc/OdbcParamTypes.h"

#include <span>
#include <string>
#include <vector>

namespace tabvane {

// The column-wise buffers of an ODBC parameter array
// (SQL_PARAM_BIND_BY_COLUMN): per placeholder one C type and one SQL type
// for every set, the values one after the other, NULL through the
// indicators. A placeholder's type is the kind its values share; whole
// numbers of both sizes go as 64-bit integers, exact decimals as text
// declared DECIMAL(p,s) wide enough for each, and any other mix as text
// (wide when one of them is). A placeholder whose values are all NULL is
// a NULL of the first value's field type.
class OdbcParamArray {
public:
    // Lays out `rows` sets of values, one after the other. Error for a
    // value never set, a large object (arrays cannot stream), bytes mixed
    // with other kinds, or a value count that is no multiple of rows.
    void LayOut(std::span<const ParamValue> values, std::size_t rows, const OdbcConnectionTraits& traits);
    // Binds each placeholder to its buffers with SQLBindParameter; check
    // receives every return code with the call's name.
    template <typename Check>
    void Bind(SQLHSTMT statement, Check check) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            Column& column = columns_[i];
            check(SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                   column.declaration.cType, column.declaration.sqlType, column.declaration.size,
                                   column.declaration.digits, column.data.data(), column.width,
                                   column.indicators.data()),
                  "SQLBindParameter");
        }
    }

private:
    struct Column {
        odbc_params::Declaration declaration;
        SQLLEN width = 1;  // bytes per value in data
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };
    enum class Shape { Null, Int32, Int64, Double, Flag, Decimal, Text, WideText, Bytes };

    static Shape ShapeOf(const ParamValue& value, bool useUnicode, std::size_t number);
    static Shape Common(Shape a, Shape b, std::size_t number);
    void LayOutColumn(Column& column, std::span<const ParamValue> values, std::size_t count, std::size_t index,
                      std::size_t rows, const OdbcConnectionTraits& traits);
    // Fills a column of variable-length values from texts_ (NULL rows
    // skipped), each at most width bytes.
    void FillVariable(Column& column, std::size_t rows);

    std::vector<Column> columns_;
    std::vector<std::string> texts_;  // one column's values as bytes, kept between layouts
    std::vector<bool> nulls_;
};

}  // namespace tabvane
