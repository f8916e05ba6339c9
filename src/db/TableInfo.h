#pragma once

#include "log/NameValueList.h"

#include <string>
#include <vector>

namespace tabvane {

// One table definition, as the dictionary reads it from a database and as
// the table creator writes it: columns with their database type texts
// ("decimal(18,0)", "nvarchar(MAX)"), NOT NULL, primary key, identity and
// default flags, plus indexes. Flag lists hold "-1"/"0"; a column or index
// without an entry counts as false.
struct TTableInfo {
    std::string SchemaName;
    std::string TableName;
    std::vector<std::string> FieldNames;  // in column order
    NameValueList FieldTypes;             // column = database type text
    NameValueList NotNulls;               // column = flag
    NameValueList PrimaryKeys;            // column = flag
    NameValueList Identities;             // column = flag
    NameValueList DefaultValues;          // column = default expression as the database returns it
    NameValueList Indexes;                // index = column names joined by ","
    NameValueList IndexKinds;             // index = "UNIQUE" or "NON_UNIQUE"
};

// The working record of one column while DDL is built.
struct TFieldInfo {
    std::string Name;
    std::string DataType;  // database type text
    bool NotNull = false;
    bool PrimaryKey = false;
    bool Identity = false;
    std::string DefaultValue;  // trimmed
};

}  // namespace tabvane
