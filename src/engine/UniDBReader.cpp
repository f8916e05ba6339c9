#include "engine/UniDBReader.h"

#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/DateTimeDigits.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "values/DateTimeValue.h"

#include <limits>

namespace tabvane {
namespace {

constexpr int kRowsPerFetch = 50;
constexpr int kUncounted = -1;

DateTimeValue ValueOf(const SqlDateTime& v) {
    return {v.year, v.month, v.day, v.hour, v.minute, v.second, static_cast<int>(v.nanosecond)};
}

// The fraction of a date-time or time that has one: as many digits as the
// column's precision, or up to nine with trailing zeros dropped where the
// precision is unknown; nothing for a whole second, so such values keep
// their plain form.
std::string FractionIfAny(int nanosecond, int scale) {
    if (nanosecond == 0) return {};
    if (scale >= 1 && scale <= 9) return FractionText(nanosecond, scale);
    std::string text = FractionText(nanosecond, 9);
    while (text.back() == '0') text.pop_back();
    return text;
}

std::string Offset(int offsetMinutes) {
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::string text = offsetMinutes < 0 ? "-" : "+";
    AppendPadded(text, magnitude / 60, 2);
    text += ':';
    AppendPadded(text, magnitude % 60, 2);
    return text;
}

}  // namespace

TUniDBReader::TUniDBReader() : query_(std::make_unique<Query>()) {
    query_->SetRowsPerFetch(kRowsPerFetch);
    query_->SetForwardOnly(true);
    query_->SetRecordCountEnabled(true);
    script_.SetDataSet(query_.get());
    script_.SetErrorHandler([this](const std::string& statement, const std::string& message) {
        HandleScriptError(statement, message);
        return ScriptErrorAction::Fail;
    });
    script_.SetBeforeLastStatement([this](const std::string& statement) {
        if (countBeforeRows_) CountTotal(statement);
    });
}

TUniDBReader::~TUniDBReader() = default;

void TUniDBReader::SetConnection(Connection& connection) {
    connection_ = &connection;
    query_->SetConnection(&connection);
    script_.SetConnection(&connection);
    query_->SetOption("FetchAll", "False");
    query_->SetRecordCountEnabled(true);
    helper_ = TDBObjectFactory::NewDBHelper(connection.ProviderName());
}

void TUniDBReader::HandleScriptError(const std::string& statement, const std::string& message) {
    GetGlobalLogger().Debug("Script Error: " + statement + "\r\n" + message);
    GetLogger("cmdline").Error("Run sql error: " + statement + "\r\n" + message);
}

void TUniDBReader::Open() {
    total_ = kUncounted;
    countBeforeRows_ = true;
    try {
        RunScript();
    } catch (...) {
        countBeforeRows_ = false;
        throw;
    }
    countBeforeRows_ = false;
    SetRecordIndex(1);
}

void TUniDBReader::RunScript() {
    GetGlobalLogger().Debug("TUniDBReader.Open");
    GetGlobalLogger().Debug(SQL);
    // Every open works on a fresh query: 50 rows per round trip, whatever
    // SetFetchRows asked for the sample.
    query_->Close();
    auto fresh = std::make_unique<Query>(connection_);
    fresh->SetRowsPerFetch(kRowsPerFetch);
    fresh->SetOption("FetchAll", "False");
    fresh->SetRecordCountEnabled(query_->RecordCountEnabled());
    query_ = std::move(fresh);
    script_.SetDataSet(query_.get());
    const std::string lower = LowerCase(SQL);
    query_->SetForwardOnly(lower.find("declare ") == std::string::npos);
    query_->SetRecordCountEnabled(lower.find(" pivot") == std::string::npos &&
                                  lower.find(" unpivot") == std::string::npos);
    script_.SetSql(SQL);
    script_.Execute();
    FillFieldNames();
    KeepResultColumns();
}

// Sample rows are never counted: the sample reads up to count rows and
// stops where the source ends, and a count is a scan of the whole table or
// query on the server. The total stays unknown until Open.
void TUniDBReader::OpenFirst(int count) {
    sampleError_.clear();
    if (SourceType == "Query") {
        RunScript();
        total_ = kUncounted;
        SetRecordIndex(1);
        return;
    }
    if (helper_) SQL = helper_->LimitRows(SQL, count);
    GetGlobalLogger().Debug("TUniDBReader.OpenFirst");
    GetGlobalLogger().Debug(SQL);
    query_->Close();
    query_->SetForwardOnly(true);
    query_->SetSql(SQL);
    try {
        query_->Open();
    } catch (const Error& error) {
        if (Trim(error.what()) != "Invalid expression") {
            // The sample is optional: a source that cannot be sampled is
            // opened closed, and the conversion reports the real error.
            GetGlobalLogger().Debug(std::string("TUniDBReader.OpenFirst: ") + error.what());
            sampleError_ = Trim(error.what());
        } else {
            query_->Open();
        }
    }
    FillFieldNames();
    KeepResultColumns();
    total_ = kUncounted;
}

void TUniDBReader::KeepResultColumns() {
    // Only a result of the whole text as one statement has its shape: a
    // script of several statements leaves the last one's result.
    std::vector<ColumnInfo> columns;
    if (query_->Active() && query_->Sql() == SQL) {
        for (int i = 0; i < query_->FieldCount(); ++i) columns.push_back(query_->Field(i));
    }
    SetResultColumns(SQL, std::move(columns));
}

void TUniDBReader::FillFieldNames() {
    if (!fieldNames_.empty()) return;
    for (int i = 0; i < query_->FieldCount(); ++i) fieldNames_.push_back(query_->Field(i).name);
}

void TUniDBReader::Close() {
    fieldNames_.clear();
    query_->Close();
    total_ = 0;
}

void TUniDBReader::CountTotal(const std::string& statement) {
    if (helper_ && connection_ && helper_->SupportsRecordCount(*connection_)) {
        try {
            const std::int64_t count = LayerCount(statement);
            total_ = count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                             : static_cast<int>(count);
            return;
        } catch (const Error&) {
            // The count statement below decides.
        }
    }
    total_ = CountByStatement(statement);
}

std::int64_t TUniDBReader::LayerCount(const std::string& statement) {
    if (!query_->RecordCountEnabled()) throw Error("The record count is not available: counting is off.");
    Query count(connection_);
    count.SetSql(statement);
    return count.RecordCount();
}

int TUniDBReader::CountByStatement(const std::string& statement) {
    const std::string sql = "select count(1) from (" + statement + ") a";
    try {
        Query count(connection_);
        count.SetSql(sql);
        count.Open();
        return std::stoi(Trim(count.AsText(0)));
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug("count query error: " + sql + "\r\n" + error.what());
        return -1;
    }
}

void TUniDBReader::GotoIndex(int index) {
    GetGlobalLogger().Debug("TUniDBReader.GotoIndex, param index: " + std::to_string(index) +
                            ", self index: " + std::to_string(RecordIndex()) +
                            ", RecNo: " + std::to_string(query_->RecNo()));
    if (index == 1 && RecordIndex() != 1) {
        if (!query_->Active()) throw Error("Query is not active");
        if (query_->Eof()) throw Error("Query is end");
    }
    while (RecordIndex() < index) Next();
}

bool TUniDBReader::HasNext() { return query_->Active() && !query_->Eof(); }

void TUniDBReader::Next() {
    SetRecordIndex(RecordIndex() + 1);
    query_->Next();
}

std::string TUniDBReader::FieldName(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= fieldNames_.size()) {
        throw Error("Field index " + std::to_string(column) + " out of range.");
    }
    return fieldNames_[static_cast<std::size_t>(column)];
}

std::string TUniDBReader::Value(int column) {
    std::string text;
    Render(column, false, text);
    return text;
}

std::string TUniDBReader::FilteredValue(int column) {
    std::string text;
    Render(column, true, text);
    return text;
}

void TUniDBReader::ReadFilteredValue(int column, std::string& into) { Render(column, true, into); }

bool TUniDBReader::IsNull(int column) { return query_->IsNull(column); }

// Writes into a text kept by the caller: values read record after record
// reuse its storage. When reading fails, the text is left as it was.
void TUniDBReader::Render(int column, bool toFile, std::string& into) {
    const ColumnInfo& field = query_->Field(column);
    if (query_->IsNull(column)) {
        into.clear();
        return;
    }
    const TFieldType type = field.type;
    if (type == TFieldType::ftBytes || type == TFieldType::ftVarBytes) {
        into = BytesToHex(query_->AsBytes(column));
        return;
    }
    if (IsDateTimeType(type) && FixedDateTimeText()) {
        const SqlDateTime read = query_->AsDateTime(column);
        const DateTimeValue v = ValueOf(read);
        switch (type) {
            case TFieldType::ftDate: into = FormatDate(v); return;
            case TFieldType::ftTime: into = FormatTime(v) + FractionIfAny(v.nanosecond, field.scale); return;
            case TFieldType::ftDateTime: into = FormatDateTime(v) + FractionIfAny(v.nanosecond, field.scale); return;
            default: break;
        }
        const int digits = field.scale >= 1 && field.scale <= 9 ? field.scale : 6;
        into.clear();
        AppendDateTime(into, v, digits);
        if (type == TFieldType::ftTimeStampOffset) into.append(" ").append(Offset(read.offsetMinutes));
        return;
    }
    if (toFile && IsBlobType(type) && blobUnload_.toSeparateFile) {
        const std::string path = blobUnload_.FileFor(RecordIndex(), field.name);
        WriteFileAtomically(path, query_->AsBytes(column));
        into = path;
        return;
    }
    query_->ReadText(column, into);
}

}  // namespace tabvane
