#pragma once

namespace tabvane {

class TDBObjectFactory;
class TDBConvertObjectFactory;

// The two sides of every conversion as the application object publishes
// them (ProcessReferences): the database object factory (connection,
// dictionary) and the conversion object factory (readers, writers) of the
// source and of the destination. Each raises Error saying which side is
// missing when the application has not set it up.
TDBObjectFactory& SourceDBFactory();
TDBObjectFactory& DestDBFactory();
TDBConvertObjectFactory& SourceConvertFactory();
TDBConvertObjectFactory& DestConvertFactory();

// Whether the side's connection is open: lists of tables are read only
// from an open connection when options are made.
bool IsConnected(TDBObjectFactory& factory);

}  // namespace tabvane
