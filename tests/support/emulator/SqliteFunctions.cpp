/*
 * Registers on an SQLite connection the scalar functions, one aggregate and three collations that
 * compiled emulator statements call. Each scalar body runs through Guard, which makes the returned
 * SqlValue the SQLite result. When the body throws an EmulatedServerError, Guard also stores it on
 * the FunctionHost, so the statement fails with the server's error. The host is passed as user
 * data at registration and recovered with HostOf, so it must stay alive while statements on the
 * connection run these functions. The decimal sum keeps heap state per group, which SumStep
 * creates and SumFinal frees.
 */
#include "support/emulator/SqliteFunctions.h"

#include "support/emulator/Decimal.h"
#include "support/emulator/Sqlite.h"
#include "support/emulator/Temporal.h"
#include "support/emulator/TimestampFormat.h"

#include <cstring>
#include <memory>

namespace tabvane::test::emu {
namespace {

// Every function registered here gets &host as user data, so the cast always finds the
// FunctionHost. The collations get nullptr, but they never call this.
FunctionHost& HostOf(sqlite3_context* context) { return *static_cast<FunctionHost*>(sqlite3_user_data(context)); }

// Runs a function body; a server error it raises becomes the statement's error.
template <typename Body>
void Guard(sqlite3_context* context, Body body) {
    FunctionHost& host = HostOf(context);
    try {
        SetResult(context, body(host));
    } catch (const EmulatedServerError& error) {
        // The pending error lets the statement report the emulated server's error. Any other
        // exception only sets SQLite's message.
        host.SetPendingError(error);
        sqlite3_result_error(context, error.what(), -1);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

int IdArgument(sqlite3_value* value) { return sqlite3_value_int(value); }

void Assign(sqlite3_context* context, int, sqlite3_value** argv) {
    Guard(context, [&](FunctionHost& host) {
        // argv[1] is an id the core resolves to the column being written. The NOT NULL check comes
        // before coercion, so a NULL never reaches Coerce for such a column.
        const AssignTarget& target = host.Core().Target(IdArgument(argv[1]));
        const SqlValue value = ValueOf(argv[0]);
        if (value.IsNull() && target.notNull) {
            throw errors::NullNotAllowed(target.type.dialect, target.fullTable, target.column, target.tableNumber,
                                         target.columnNumber, target.update);
        }
        return Coerce(target.type, value, CoercionMode::Assign, &target);
    });
}

void Cast(sqlite3_context* context, int, sqlite3_value** argv) {
    Guard(context, [&](FunctionHost& host) {
        return Coerce(host.Core().Type(IdArgument(argv[1])), ValueOf(argv[0]), CoercionMode::Cast);
    });
}

void CompareValue(sqlite3_context* context, int, sqlite3_value** argv) {
    Guard(context, [&](FunctionHost& host) {
        return Coerce(host.Core().Type(IdArgument(argv[1])), ValueOf(argv[0]), CoercionMode::Compare);
    });
}

void IdentityValue(sqlite3_context* context, int, sqlite3_value** argv) {
    Guard(context,
          [&](FunctionHost& host) { return SqlValue::Integer(host.Core().NextIdentity(ValueOf(argv[0]).text)); });
}

// 'date' and 'time' get no fraction. 'datetime' has its fraction cut to 3 digits before formatting
// with 3. 'datetime2' keeps 7 digits, and any other kind, 'timestamp' included, keeps 6.
void Now(sqlite3_context* context, int, sqlite3_value** argv) {
    Guard(context, [&](FunctionHost&) {
        const std::string kind = ValueOf(argv[0]).text;
        const SqlDateTime now = CurrentDateTime();
        if (kind == "date") return SqlValue::Text(FormatTemporal(now, TemporalKind::Date, 0));
        if (kind == "time") return SqlValue::Text(FormatTemporal(now, TemporalKind::Time, 0));
        if (kind == "datetime") {
            return SqlValue::Text(FormatTemporal(LimitFraction(now, 3, true, true), TemporalKind::Timestamp, 3));
        }
        return SqlValue::Text(FormatTemporal(now, TemporalKind::Timestamp, kind == "datetime2" ? 7 : 6));
    });
}

void Version(sqlite3_context* context, int, sqlite3_value**) {
    Guard(context, [&](FunctionHost& host) { return SqlValue::Text(host.Core().Options().versionBanner); });
}

void TimestampFormatFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    Guard(context, [&](FunctionHost&) {
        const SqlValue text = ValueOf(argv[0]);
        const SqlValue format = ValueOf(argv[1]);
        // Either argument NULL gives NULL, as a SQL function does, before any parsing.
        if (text.IsNull() || format.IsNull()) return SqlValue::Null();
        // The precision-constant: the fraction digits kept, 6 when not given.
        const int precision = argc > 2 ? static_cast<int>(ValueOf(argv[2]).integer) : 6;
        return SqlValue::Text(
            FormatTemporal(TimestampFormat(text.AsText(), format.AsText()), TemporalKind::Timestamp, precision));
    });
}

// any records that a value has been added. failed is set once a value cannot be parsed or added;
// later steps then do nothing, and the final result is NULL.
struct SumState {
    bool any = false;
    bool failed = false;
    Decimal sum;
};

// SQLite's aggregate memory is only 8-byte aligned, too little for the
// 128-bit sum: it holds a pointer to the state, which SumFinal frees
// (SQLite calls it whenever a step ran).
SumState* StateOf(sqlite3_context* context, bool create) {
    auto** slot = static_cast<SumState**>(sqlite3_aggregate_context(context, create ? sizeof(SumState*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = std::make_unique<SumState>().release();
    return *slot;
}

void SumStep(sqlite3_context* context, int, sqlite3_value** argv) {
    SumState* state = StateOf(context, true);
    if (!state || state->failed) return;
    const SqlValue value = ValueOf(argv[0]);
    std::optional<Decimal> number;
    switch (value.type) {
        // NULL inputs are skipped, so a group of only NULLs keeps any false and sums to NULL.
        case SqlValue::Type::Null: return;
        case SqlValue::Type::Integer: number = Decimal{value.integer, 0}; break;
        case SqlValue::Type::Real: number = DecimalFromDouble(value.real); break;
        default: number = ParseDecimal(value.AsText(), true); break;
    }
    // The first value becomes the sum without an addition. For example, 5 then 2.5 gives 5, then
    // AddDecimals(5, 2.5). The result is nullopt when the value does not parse or the addition
    // fails, and both are reported as a numeric overflow.
    const auto sum = number ? (state->any ? AddDecimals(state->sum, *number) : number) : std::nullopt;
    if (!sum) {
        state->failed = true;
        const EmulatedServerError error = errors::NumericOverflow(HostOf(context).Core().GetDialect(), "decimal");
        HostOf(context).SetPendingError(error);
        sqlite3_result_error(context, error.what(), -1);
        return;
    }
    state->any = true;
    state->sum = *sum;
}

void SumFinal(sqlite3_context* context) {
    // With create false, SQLite returns no memory when no step ran, so an empty group gives NULL.
    // The unique_ptr frees the state on every path, the NULL ones included.
    const std::unique_ptr<SumState> state(StateOf(context, false));
    if (!state || !state->any || state->failed) {
        sqlite3_result_null(context);
        return;
    }
    SetResult(context, SqlValue::Text(FormatDecimal(state->sum)));
}

std::string_view View(int size, const void* data) {
    return std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int result = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (result != 0) return result;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// When both sides parse, they compare as numbers, so "9" sorts before "10". When either side does
// not parse, the comparison falls back to bytes, with a shorter prefix first.
int DecimalCollation(void*, int leftSize, const void* left, int rightSize, const void* right) {
    const auto a = ParseDecimal(View(leftSize, left), true);
    const auto b = ParseDecimal(View(rightSize, right), true);
    if (a && b) return CompareDecimals(*a, *b);
    return CompareBytes(View(leftSize, left), View(rightSize, right));
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII A–Z are folded, and trailing blanks are dropped first, so "abc  " equals "ABC". After
// folding, the first differing byte decides the order, compared unsigned.
int SqlServerCollation(void*, int leftSize, const void* left, int rightSize, const void* right) {
    const std::string_view a = WithoutTrailingBlanks(View(leftSize, left));
    const std::string_view b = WithoutTrailingBlanks(View(rightSize, right));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const char x = Fold(a[i]);
        const char y = Fold(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Case is kept: only trailing blanks are dropped, so "A " equals "A" but sorts before "a".
int Db2Collation(void*, int leftSize, const void* left, int rightSize, const void* right) {
    return CompareBytes(WithoutTrailingBlanks(View(leftSize, left)), WithoutTrailingBlanks(View(rightSize, right)));
}

}  // namespace

void RegisterFunctions(sqlite3* db, FunctionHost& host) {
    struct Scalar {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };
    const Scalar scalars[] = {
        {"tv_assign", 2, Assign},
        {"tv_cast", 2, Cast},
        {"tv_cmp", 2, CompareValue},
        {"tv_identity", 1, IdentityValue},
        {"tv_now", 1, Now},
        {"tv_version", 0, Version},
        {"TIMESTAMP_FORMAT", 2, TimestampFormatFunction},
        {"TIMESTAMP_FORMAT", 3, TimestampFormatFunction},
    };
    for (const Scalar& scalar : scalars) {
        sqlite3_create_function_v2(db, scalar.name, scalar.arguments, SQLITE_UTF8, &host, scalar.function, nullptr,
                                   nullptr, nullptr);
    }
    // The aggregate has no scalar callback: SQLite calls SumStep for each row and SumFinal once
    // per group.
    sqlite3_create_function_v2(db, "tv_dec_sum", 1, SQLITE_UTF8, &host, nullptr, SumStep, SumFinal, nullptr);
    sqlite3_create_collation_v2(db, "TV_DECIMAL", SQLITE_UTF8, nullptr, DecimalCollation, nullptr);
    sqlite3_create_collation_v2(db, "TV_MSSQL", SQLITE_UTF8, nullptr, SqlServerCollation, nullptr);
    sqlite3_create_collation_v2(db, "TV_DB2", SQLITE_UTF8, nullptr, Db2Collation, nullptr);
}

}  // namespace tabvane::test::emu
