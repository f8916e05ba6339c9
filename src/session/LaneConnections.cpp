/*
 * Opens a lane's own database connections, modelled on a session context. Each new factory has the
 * model's database type and logs on the way the model's does. Each one also gets a conversion
 * object factory bound to its connection, and the copied context is then pointed at these objects.
 */
#include "session/LaneConnections.h"

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"

namespace tabvane {
namespace {

// A second database object factory of the model's type, logged on like it.
std::unique_ptr<TDBObjectFactory> FactoryLike(TDBObjectFactory& model) {
    auto factory = std::make_unique<TDBObjectFactory>(model.GetDBType());
    factory->GetLogon().ConnectLike(model.GetLogon());
    return factory;
}

std::unique_ptr<TDBConvertObjectFactory> ConvertFactoryOn(TDBObjectFactory& factory) {
    auto convert = std::make_unique<TDBConvertObjectFactory>();
    convert->SetConnection(&factory.GetConnection());
    return convert;
}

}  // namespace

TLaneConnections::TLaneConnections(const TSessionContext& model) : context_(model) {
    context_.windowMode = false;
    sourceDB_ = FactoryLike(model.SourceDB());
    // When the model uses one connection for both sides, the destination shares the source factory
    // and destDB_ stays empty.
    if (model.destDB == model.sourceDB) {
        context_.destDB = sourceDB_.get();
    } else {
        destDB_ = FactoryLike(model.DestDB());
        context_.destDB = destDB_.get();
    }
    context_.sourceDB = sourceDB_.get();
    sourceConvert_ = ConvertFactoryOn(*context_.sourceDB);
    destConvert_ = ConvertFactoryOn(*context_.destDB);
    context_.sourceConvert = sourceConvert_.get();
    context_.destConvert = destConvert_.get();
}

TLaneConnections::~TLaneConnections() = default;

}  // namespace tabvane
