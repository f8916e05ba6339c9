#pragma once

#include "session/SessionContext.h"

#include <memory>

namespace tabvane {

class TDBObjectFactory;
class TDBConvertObjectFactory;

// The source and destination connections of a lane of a run, opened like
// those of a model context (its connection settings, so through the same
// SSH tunnel's local port where one is used; the tunnel stays the model's),
// with their conversion object factories. One side for both when the model
// uses one connection for both. Opening raises what the logon raised.
class TLaneConnections {
public:
    explicit TLaneConnections(const TSessionContext& model);
    ~TLaneConnections();
    TLaneConnections(const TLaneConnections&) = delete;
    TLaneConnections& operator=(const TLaneConnections&) = delete;

    // The model's context on these connections; not a window's.
    const TSessionContext& Context() const { return context_; }

private:
    std::unique_ptr<TDBObjectFactory> sourceDB_;
    std::unique_ptr<TDBObjectFactory> destDB_;
    std::unique_ptr<TDBConvertObjectFactory> sourceConvert_;
    std::unique_ptr<TDBConvertObjectFactory> destConvert_;
    TSessionContext context_;
};

}  // namespace tabvane
