#pragma once

#include <memory>

namespace tabvane {

class TDBObjectFactory;
class TDBConvertObjectFactory;
class TDBReader;

// What the sessions of an application work with, handed to each session,
// model and executor when the session object factory makes them (never
// reached through a process-wide reference): the database object factory
// (connection, dictionary) and the conversion object factory (readers,
// writers) of the source and of the destination, whether readers render
// dates in fixed text forms, and whether the application runs its windows.
// The application object (or a test) owns the factories and fills the
// context; the session object factory keeps its copy of it.
class TSessionContext {
public:
    TDBObjectFactory* sourceDB = nullptr;
    TDBObjectFactory* destDB = nullptr;
    TDBConvertObjectFactory* sourceConvert = nullptr;
    TDBConvertObjectFactory* destConvert = nullptr;
    bool fixedDateTimeText = false;
    bool windowMode = false;

    // Each side's factory; Error saying which side is missing when it is
    // not set up.
    TDBObjectFactory& SourceDB() const;
    TDBObjectFactory& DestDB() const;
    TDBConvertObjectFactory& SourceConvert() const;
    TDBConvertObjectFactory& DestConvert() const;
    // A reader of the source from its conversion object factory, rendering
    // dates as the application asks (fixedDateTimeText).
    std::unique_ptr<TDBReader> NewSourceReader() const;
};

// Whether the side's connection is open: lists of tables are read only
// from an open connection when options are made.
bool IsConnected(TDBObjectFactory& factory);

}  // namespace tabvane
