/*
 * Builds the readers and writers of one side on its borrowed connection. The database type picks
 * the reader class, and the provider's registered "Writer" role picks the writer class. Each new
 * object is bound to the connection and given the application settings before it is returned.
 */
#include "engine/DBConvertObjectFactory.h"

#include "access/Connection.h"
#include "engine/UniDBReader.h"
#include "factory/AppSettings.h"
#include "factory/TypeRegistry.h"
#include "platform/Error.h"

namespace tabvane {

std::string TDBConvertObjectFactory::GetDBType() const {
    return connection_ ? NormalizeDBType(connection_->ProviderName()) : std::string();
}

Connection& TDBConvertObjectFactory::RequireConnection() const {
    if (!connection_) throw Error("The conversion object factory has no connection.");
    return *connection_;
}

std::unique_ptr<TDBReader> TDBConvertObjectFactory::NewDataReader() const {
    Connection& connection = RequireConnection();
    std::unique_ptr<TDBReader> reader;
    if (GetDBType() == "DB2") {
        reader = CreateAs<TDBReader>("UDB2Reader.TDB2Reader");
    } else {
        reader = std::make_unique<TUniDBReader>();
    }
    // Both branches must yield a TUniDBReader, since only that class takes the connection here.
    // Any other class ends in an Error naming the real type.
    auto* uniReader = dynamic_cast<TUniDBReader*>(reader.get());
    if (!uniReader) throw Error("Cast Error: TObject to TUniDBReader, Real type: " + reader->ClassName());
    uniReader->SetConnection(connection);
    reader->SetFetchRows(CurrentAppSettings().RowsPerFetch());
    return reader;
}

std::unique_ptr<TDBWriter> TDBConvertObjectFactory::NewDataWriter() const {
    Connection& connection = RequireConnection();
    std::unique_ptr<TDBWriter> writer =
        CreateAs<TDBWriter>(QualifiedRoleClassName(connection.ProviderName(), "Writer"));
    auto* uniWriter = dynamic_cast<TUniDBWriter*>(writer.get());
    if (!uniWriter) throw Error("Cast Error: TObject to TUniDBWriter, Real type: " + writer->ClassName());
    uniWriter->SetConnection(connection);
    // The mode and the count check are copied into the writer at creation, so settings changed
    // later do not reach this writer.
    uniWriter->SetConfiguredWriteMode(CurrentAppSettings().writeMode);
    uniWriter->SetVerifyCounts(CurrentAppSettings().verifyCounts);
    return writer;
}

}  // namespace tabvane
