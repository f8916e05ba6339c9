#pragma once

#include "log/NameValueList.h"
#include "schema/TableCreator.h"
#include "schema/TableInfoMapper.h"

#include <memory>
#include <string>

namespace tabvane {

class TDBObjectFactory;

// Creates a destination table without a dialog: for the tables a
// multi-table conversion marks "To Be Created". The table is created from
// the mapped definition of its source table before the data is loaded;
// its indexes follow after the load (CreateIndexes). Borrows the
// destination's factory, which must outlive it.
class TCreateDestTableCommand {
public:
    // readSourceTable reads definitions from the source database's
    // dictionary. Error when the destination's type has no table creator.
    TCreateDestTableCommand(TDBObjectFactory& destFactory, TableInfoReader readSourceTable);
    ~TCreateDestTableCommand();

    // Maps the source table to the destination database and creates the
    // table (no indexes yet). Returns the created table's name. Errors of
    // the source dictionary and of the database reach the caller; a run the
    // executor reports as failed raises "The table <name> could not be
    // created."
    std::string CreateFromSourceTable(const std::string& sourceDB, const std::string& sourceSchema,
                                      const std::string& sourceTable, const std::string& destDB,
                                      const std::string& destSchema, const std::string& destTable);
    // Creates a table and its (no) indexes from a name=type list: names and
    // the table name cleaned by the creator, repeated names numbered,
    // every column nullable, no key. Returns the created table's name.
    std::string CreateFromFieldTypes(const std::string& schema, const std::string& table,
                                     const NameValueList& fieldTypes);
    // Runs the index statements of the table created last.
    bool CreateIndexes();

    TTableCreator& Creator() { return *creator_; }

private:
    TableInfoReader readSourceTable_;
    std::unique_ptr<TTableCreator> creator_;
    std::unique_ptr<TTableInfo> tableInfo_;  // the definition last created
};

}  // namespace tabvane
