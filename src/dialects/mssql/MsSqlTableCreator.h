#pragma once

#include "schema/TableCreator.h"

namespace tabvane {

// The table creator of SQL Server: column names up to 128 characters,
// identity columns "IDENTITY", every default a string literal.
class TMsSqlTableCreator : public TTableCreator {
public:
    static constexpr const char* kClassName = "TMsSqlTableCreator";

    TMsSqlTableCreator();

    std::string GetDefaultClause(const TFieldInfo& field) const override;
    std::string GetIdentityClause() const override { return " IDENTITY"; }
    std::size_t MaxFieldNameLength() const override { return 128; }
    bool SupportsIdentity() const override { return true; }
};

}  // namespace tabvane
