#pragma once

#include "access/FieldType.h"
#include "factory/TypeRegistry.h"

#include <string>
#include <vector>

namespace tabvane {

class Connection;

// The SQL dialect of a database: quoting of names, string literals, the
// upsert of one row, limiting a query to its first rows, the current-time
// query, the string-to-date function and a few capabilities. Stateless: any
// number may exist; the helper of a connection is created by name from its
// provider name (TDBObjectFactory::NewDBHelper). This base is the generic
// dialect; TMsSqlDBHelper and TDB2DBHelper change what differs.
class TDBHelper : public TObject {
public:
    static constexpr const char* kClassName = "TDBHelper";

    // The class name, for messages.
    virtual std::string GetClassName() const { return kClassName; }

    // The name unchanged.
    virtual std::string QuoteName(const std::string& name) const { return name; }
    // Every "'" doubled.
    virtual std::string EscapeString(const std::string& text) const;
    virtual bool UseTransactions() const { return true; }
    virtual int CommitInterval() const { return 1000; }
    // The most parameter markers one statement may carry (SQL Server takes
    // 2100): a multi-row insert of many columns holds fewer rows.
    virtual int MostParameterMarkers() const { return 2000; }
    // The statement that inserts a row or, when a row with the key exists,
    // updates it. values holds one SQL literal or parameter reference per
    // field, in the order of fieldNames; keyField names one of the fields.
    // Error when the lists differ in length or keyField is not among the
    // fields (an upsert without its key would touch every row).
    virtual std::string GetUpsertSql(const std::string& schema, const std::string& table,
                                     const std::vector<std::string>& values,
                                     const std::vector<std::string>& fieldNames,
                                     const std::string& keyField) const = 0;
    // A bare parameter (or null) of the upsert's source row, typed as the
    // database needs it there: unchanged here.
    virtual std::string GetUpsertSourceValue(const std::string& expression, const std::string& typeText) const;
    // Bytes as a literal of SQL text: X'' + upper-case hexadecimal + '.
    virtual std::string GetBinaryLiteral(const std::string& bytes) const;
    // The typed parameter expression: ":" + parameter.
    virtual std::string GetParamExpression(const std::string& parameter, const std::string& typeText) const;
    // The large-object parameter expression: ":" + parameter.
    virtual std::string GetLobParamExpression(const std::string& parameter, const std::string& typeText) const;
    // A value text the statement builder does not convert as a date.
    virtual std::string GetDateKeyword() const { return {}; }
    virtual bool NeedsStringToDateFunction() const = 0;
    // Empty here; Error "Class: <class> Should implement
    // GetStringToDateFunction" when the dialect needs a function but this
    // class does not supply it.
    virtual std::string GetStringToDateFunction(TFieldType fieldType) const;
    // The call that reads a parameter's text in a database date format:
    // GetStringToDateFunction + "(:" + parameter + ",'" + the format
    // (quotes doubled) + "')".
    virtual std::string GetStringToDateCall(const std::string& parameter, const std::string& dbFormat,
                                            TFieldType fieldType) const;
    // The statement that asks the server for its time; empty here.
    virtual std::string GetCurrentTimeSql() const { return {}; }
    // The statement limited to its first count rows; unchanged here.
    virtual std::string LimitRows(const std::string& sql, int count) const;
    virtual std::string QuoteFieldName(const std::string& name) const { return QuoteName(name); }
    virtual std::string QuoteTableName(const std::string& name) const { return QuoteName(name); }
    virtual std::string GetBlobTypesText() const { return "BLOB"; }
    virtual std::string GetClobTypesText() const { return "CLOB"; }
    // Whether the access layer's own record count works on the connection.
    virtual bool SupportsRecordCount(Connection& connection) const;

    // QuoteName(table trimmed), preceded by QuoteName(schema trimmed) + "."
    // when the trimmed schema is not empty.
    std::string QualifiedName(const std::string& schema, const std::string& table) const;
    // QuoteName of every name, joined by "," without blanks.
    std::string QuoteNames(const std::vector<std::string>& names) const;
    // The name as it is when every database takes it bare (an ASCII
    // letter, then ASCII letters, digits and "_"), else QuoteName of it:
    // an index name such as IX-Code or 1IX.
    std::string QuoteNameIfNeeded(const std::string& name) const;

protected:
    // The position of keyField in fieldNames (letter case ignored), after
    // checking the upsert's lists; Error otherwise.
    static std::size_t UpsertKeyIndex(const std::vector<std::string>& values,
                                      const std::vector<std::string>& fieldNames, const std::string& keyField);
};

}  // namespace tabvane
