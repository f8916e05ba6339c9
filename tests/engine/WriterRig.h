#pragma once

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBWriter.h"
#include "support/TestHelpers.h"

#include <memory>
#include <string>
#include <vector>

// The database writer of a destination as the destination options set it
// up: made by the conversion object factory on the side's open connection,
// over a structure read from the table's definition, with a date format for ORDERED and
// a null text for NAME; records handed over as the record loop does. The
// writer writes one record at a time unless another write mode is asked for.
namespace tabvane::test {

using Record = std::vector<std::string>;
// Each record's outcome: "" when written, else the error of SetValue or Write.
using Outcomes = std::vector<std::string>;

class WriterRig {
public:
    void Bind(TDBObjectFactory& factory, const std::string& schema, const std::string& table,
              const std::string& writeMode = "one_by_one") {
        TDBConvertObjectFactory convertFactory;
        convertFactory.SetConnection(&factory.GetConnection());
        writer = convertFactory.NewDataWriter();
        dynamic_cast<TUniDBWriter&>(*writer).SetConfiguredWriteMode(writeMode);
        structure.SetDBObjectFactory(&factory);
        structure.SchemaName = schema;
        structure.TableName = table;
        structure.FillStruct();
        structure.DateFormats.Set("ORDERED", "yyyy-mm-dd hh24:mi:ss");
        structure.NullValues.Set("NAME", "<none>");
    }

    void Load(const std::vector<std::string>& columns, const std::string& loadType = "Append",
              const std::string& updateKey = "") {
        structure.SetFieldNames(columns);
        structure.LoadType = loadType;
        structure.UpdateKey = updateKey;
        writer->SetTableStruct(structure);
    }

    // One work over the records.
    Outcomes Write(const std::vector<Record>& records) {
        Outcomes outcomes;
        writer->BeforeWork();
        for (const Record& record : records) outcomes.push_back(WriteOne(record));
        writer->AfterWork();
        return outcomes;
    }

    std::string WriteOne(const Record& record) {
        SourceRecord read;
        read.index = ++records_;
        read.position = " Row " + std::to_string(read.index);
        read.values = record;
        read.nulls.assign(record.size(), 0);
        const std::string message = MessageOf([&] {
            writer->BeginRecord();
            for (int i = 0; i < static_cast<int>(record.size()); ++i) writer->SetValue(i, record[i]);
            writer->Write(read);
        });
        return message == "no error" ? "" : message;
    }

    TDBTableStruct structure;
    std::unique_ptr<TDBWriter> writer;

private:
    int records_ = 0;
};

}  // namespace tabvane::test
