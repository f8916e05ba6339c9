/*
 * Turns a flat list of parameter values into column-wise buffers for an ODBC parameter array.
 * LayOut splits the values into placeholders. For each placeholder, LayOutColumn first settles one
 * Shape shared by all its sets through ShapeOf and Common, then fills that column's data and
 * indicators. Text, bytes and decimals pass through texts_ and FillVariable. nulls_ and texts_
 * describe only the column being laid out and are reused for the next one.
 */
#include "access/odbc/OdbcParamArray.h"

#include "access/odbc/OdbcValueText.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tabvane {
namespace {

using Kind = ParamValue::Kind;
using namespace odbc_params;

std::string NumberText(std::size_t number) { return "Parameter " + std::to_string(number); }

// A value as text, for a placeholder whose values are of several kinds.
std::string TextOf(const ParamValue& value) {
    switch (value.kind) {
        case Kind::Int32:
        case Kind::Int64: return std::to_string(value.integer);
        case Kind::Double: return FloatText(value.real);
        case Kind::Boolean: return value.boolean ? "1" : "0";
        default: return value.text;
    }
}

// Writes value's bytes into slot row of a column whose values are sizeof(T) wide. memcpy needs
// neither alignment nor a matching type in the char buffer.
template <typename T>
void Put(std::vector<char>& data, std::size_t row, T value) {
    std::memcpy(data.data() + row * sizeof(T), &value, sizeof(T));
}

}  // namespace

OdbcParamArray::Shape OdbcParamArray::ShapeOf(const ParamValue& value, bool useUnicode, std::size_t number) {
    switch (value.kind) {
        case Kind::Unbound: throw Error(NumberText(number) + " has no value.");
        case Kind::Null: return Shape::Null;
        case Kind::Int32: return Shape::Int32;
        case Kind::Int64: return Shape::Int64;
        case Kind::Double: return Shape::Double;
        case Kind::Boolean: return Shape::Flag;
        case Kind::Decimal: return Shape::Decimal;
        case Kind::Text: return useUnicode ? Shape::WideText : Shape::Text;
        case Kind::WideText: return Shape::WideText;
        case Kind::Bytes: return Shape::Bytes;
        case Kind::TextLob:
        case Kind::BinaryLob: break;
    }
    throw Error(NumberText(number) + " holds a large object, which a parameter array cannot send.");
}

// Folds one more value's shape into the shape so far, and Null adopts whatever comes next. Int32
// with Int64 gives Int64. Int32 with Double, or Decimal with Flag, gives Text, so each such value
// is sent as its text. Bytes with anything other than Null or more bytes is an error.
OdbcParamArray::Shape OdbcParamArray::Common(Shape a, Shape b, std::size_t number) {
    if (a == Shape::Null || a == b) return b;
    if (b == Shape::Null) return a;
    const auto whole = [](Shape s) { return s == Shape::Int32 || s == Shape::Int64; };
    if (whole(a) && whole(b)) return Shape::Int64;
    if (a == Shape::Bytes || b == Shape::Bytes) {
        throw Error(NumberText(number) + " mixes bytes with other values in one parameter array.");
    }
    return a == Shape::WideText || b == Shape::WideText ? Shape::WideText : Shape::Text;
}

void OdbcParamArray::LayOut(std::span<const ParamValue> values, std::size_t rows, const OdbcConnectionTraits& traits) {
    // rows == 0 is refused before the division below. Values run set by set: with 6 values and 3
    // rows there are 2 placeholders, and placeholder 2 of set 3 is values[2 * 2 + 1], index 5.
    if (rows == 0 || values.size() % rows != 0) {
        throw Error("A parameter array of " + std::to_string(rows) + " sets cannot hold " +
                    std::to_string(values.size()) + " values.");
    }
    const std::size_t count = values.size() / rows;
    columns_.resize(count);
    for (std::size_t i = 0; i < count; ++i) LayOutColumn(columns_[i], values, count, i, rows, traits);
}

void OdbcParamArray::LayOutColumn(Column& column, std::span<const ParamValue> values, std::size_t count,
                                  std::size_t index, std::size_t rows, const OdbcConnectionTraits& traits) {
    const std::size_t number = index + 1;
    const auto at = [&](std::size_t row) -> const ParamValue& { return values[row * count + index]; };
    Shape shape = Shape::Null;
    // The first pass only decides the shape, so a bad mix raises before this column's buffers
    // change.
    nulls_.assign(rows, false);
    for (std::size_t row = 0; row < rows; ++row) {
        const Shape own = ShapeOf(at(row), traits.useUnicode, number);
        nulls_[row] = own == Shape::Null;
        shape = Common(shape, own, number);
    }
    // Non-NULL rows of fixed-size types keep indicator 0, which ODBC reads only as "not NULL" for
    // fixed-length C types. Variable-length rows get their byte length in FillVariable.
    column.indicators.assign(rows, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        if (nulls_[row]) column.indicators[row] = SQL_NULL_DATA;
    }
    const auto fixed = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, std::size_t width) {
        column.declaration = {cType, sqlType, size, 0};
        column.width = static_cast<SQLLEN>(width);
        column.data.resize(rows * width);
    };
    switch (shape) {
        case Shape::Null:
            // When every value is NULL, the column is declared from the first set's field type and
            // gets one zeroed byte per row. Every indicator is already SQL_NULL_DATA.
            column.declaration = NullDeclaration(at(0).type, traits.dbms);
            column.width = 1;
            column.data.assign(rows, 0);
            return;
        case Shape::Int32:
            fixed(SQL_C_SLONG, SQL_INTEGER, 10, sizeof(SQLINTEGER));
            for (std::size_t row = 0; row < rows; ++row) {
                if (!nulls_[row]) Put(column.data, row, static_cast<SQLINTEGER>(at(row).integer));
            }
            return;
        case Shape::Int64:
            fixed(SQL_C_SBIGINT, SQL_BIGINT, 19, sizeof(SQLBIGINT));
            for (std::size_t row = 0; row < rows; ++row) {
                if (!nulls_[row]) Put(column.data, row, static_cast<SQLBIGINT>(at(row).integer));
            }
            return;
        case Shape::Double:
            fixed(SQL_C_DOUBLE, SQL_DOUBLE, 15, sizeof(double));
            for (std::size_t row = 0; row < rows; ++row) {
                if (!nulls_[row]) Put(column.data, row, at(row).real);
            }
            return;
        case Shape::Flag:
            fixed(SQL_C_BIT, FlagSqlType(traits.dbms), 1, 1);
            for (std::size_t row = 0; row < rows; ++row) {
                if (!nulls_[row]) column.data[row] = at(row).boolean ? 1 : 0;
            }
            return;
        case Shape::Decimal: {
            texts_.resize(rows);
            // The declaration takes the widest integer part plus the widest scale, so every value
            // fits, with at least one integer digit. If ToPlainDecimal gives 12.5 as precision 3,
            // scale 1 and 0.125 as precision 3, scale 3, the column is declared DECIMAL(5,3).
            std::size_t wholeDigits = 1, scale = 0, longest = 0;
            for (std::size_t row = 0; row < rows; ++row) {
                if (nulls_[row]) continue;
                PlainDecimal decimal = ToPlainDecimal(at(row).text);
                wholeDigits = std::max(wholeDigits, decimal.precision - decimal.scale);
                scale = std::max(scale, decimal.scale);
                longest = std::max(longest, decimal.text.size());
                texts_[row] = std::move(decimal.text);
            }
            column.declaration = {SQL_C_CHAR, SQL_DECIMAL, static_cast<SQLULEN>(wholeDigits + scale),
                                  static_cast<SQLSMALLINT>(scale)};
            // One byte past the longest text stays zero and serves as the terminator.
            column.width = static_cast<SQLLEN>(longest + 1);
            FillVariable(column, rows);
            return;
        }
        case Shape::Text:
        case Shape::WideText:
        case Shape::Bytes: break;
    }
    const bool wide = shape == Shape::WideText;
    texts_.resize(rows);
    std::size_t longest = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        if (nulls_[row]) continue;
        const ParamValue& value = at(row);
        // A value of another kind in a text column, such as 7 beside "abc", is sent as its text
        // from TextOf. Wide columns hold UTF-16LE bytes.
        const bool asIs = value.kind == Kind::Text || value.kind == Kind::WideText || value.kind == Kind::Bytes;
        if (wide) {
            texts_[row] = Utf8ToUtf16Le(asIs ? value.text : TextOf(value));
        } else if (asIs) {
            texts_[row].assign(value.text);
        } else {
            texts_[row] = TextOf(value);
        }
        longest = std::max(longest, texts_[row].size());
    }
    if (shape == Shape::Bytes) {
        column.declaration = BinaryDeclaration(longest, false, traits.dbms);
        // Bytes carry no terminator. The width is at least 1, so a column of empty values still
        // has a buffer.
        column.width = static_cast<SQLLEN>(std::max<std::size_t>(longest, 1));
    } else {
        const std::size_t unit = wide ? sizeof(SQLWCHAR) : 1;
        // longest counts bytes, so it is divided to give UTF-16 units. Wide "héllo" is 10 bytes, 5
        // units and a 12-byte width, and it is declared at the 4000-unit limit because it is
        // shorter than that.
        column.declaration = TextDeclaration(longest / unit, wide, false, traits.dbms);
        column.width = static_cast<SQLLEN>(longest + unit);  // room for the terminator
    }
    FillVariable(column, rows);
}

void OdbcParamArray::FillVariable(Column& column, std::size_t rows) {
    const auto width = static_cast<std::size_t>(column.width);
    // Zero fill leaves each value's trailing bytes and terminator zero and NULL rows blank. NULL
    // rows keep SQL_NULL_DATA as their indicator.
    column.data.assign(rows * width, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        if (nulls_[row]) continue;
        const std::string& bytes = texts_[row];
        std::memcpy(column.data.data() + row * width, bytes.data(), bytes.size());
        // The indicator is the value's length in bytes, not counting the terminator.
        column.indicators[row] = static_cast<SQLLEN>(bytes.size());
    }
}

}  // namespace tabvane
