#include "app/DBConvertApp.h"

#include "platform/Error.h"

namespace tabvane {

TDBConvertApp::~TDBConvertApp() { DestroyObjects(); }

TDBConvertApp& TDBConvertApp::Instance() {
    auto* app = TApp::HasInstance() ? dynamic_cast<TDBConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app) throw Error("TDBConvertApp not create.");
    return *app;
}

bool TDBConvertApp::SameSourceAndDest() const { return false; }

void TDBConvertApp::CreateObjects() {
    sourceDBType_ = InitSourceDBType();
    destDBType_ = InitDestDBType();
}

void TDBConvertApp::DestroyObjects() {}

std::string TDBConvertApp::GetSourceDBInfo() const { return {}; }

std::string TDBConvertApp::GetDestDBInfo() const { return {}; }

}  // namespace tabvane
