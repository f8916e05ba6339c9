#pragma once

namespace tabvane {

class TDBObjectFactory;
class TDBConvertObjectFactory;
class TSessionObjectFactory;

// The references the application object publishes while it is constructed
// and clears while it is destroyed, so that every part of the program can
// reach them without holding the application object. Not locked: written
// only during construction and destruction, on the main thread.
struct ProcessReferences {
    TDBObjectFactory* sourceDBObjectFactory = nullptr;
    TDBObjectFactory* destDBObjectFactory = nullptr;
    TDBConvertObjectFactory* sourceConvertObjectFactory = nullptr;
    TDBConvertObjectFactory* destConvertObjectFactory = nullptr;
    TSessionObjectFactory* sessionObjectFactory = nullptr;
    // When true, date, time and timestamp column values are read in fixed
    // text forms instead of the locale's.
    bool fixedDateTimeText = false;
    // True while the application runs with its windows.
    bool windowMode = false;
};

ProcessReferences& Process();

}  // namespace tabvane
