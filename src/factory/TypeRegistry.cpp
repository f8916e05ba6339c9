/*
 * Keeps a process-wide map from qualified class names to constructors, and builds objects from it
 * by name. RegisterClass fills the map. CreateObject and CreateComponent look a name up through
 * Find, which logs and raises on an unknown name, then call the stored constructor with no owner
 * or with the given owner. The component flag stored with each constructor lets CreateAs choose
 * between the two calls and word its cast error. The remaining functions turn a database type or
 * provider name into the normalised type, a qualified role class name or a provider name.
 */
#include "factory/TypeRegistry.h"

#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <map>

namespace tabvane {
namespace {

struct Registration {
    ObjectConstructor constructor;
    bool isComponent;
};

// Built on the first call rather than at static initialisation.
std::map<std::string, Registration>& Registry() {
    static std::map<std::string, Registration> registry;
    return registry;
}

const Registration& Find(const std::string& qualifiedName) {
    const auto found = Registry().find(qualifiedName);
    if (found == Registry().end()) {
        const std::string message = "Can not find class type: " + qualifiedName;
        GetGlobalLogger().Error(message);
        throw Error(message);
    }
    return found->second;
}

}  // namespace

void RegisterClass(const std::string& qualifiedName, ObjectConstructor constructor, bool isComponent) {
    // emplace leaves an existing entry untouched, so a repeated name keeps its first constructor
    // and component flag.
    Registry().emplace(qualifiedName, Registration{std::move(constructor), isComponent});
}

bool IsClassRegistered(const std::string& qualifiedName) { return Registry().count(qualifiedName) != 0; }

std::unique_ptr<TObject> CreateObject(const std::string& qualifiedName) {
    // A component class's constructor receives a null owner here; a non-component constructor
    // ignores the owner in either call.
    return Find(qualifiedName).constructor(nullptr);
}

std::unique_ptr<TObject> CreateComponent(const std::string& qualifiedName, TObject* owner) {
    return Find(qualifiedName).constructor(owner);
}

std::string ClassNameOf(const std::string& qualifiedName) {
    const auto dot = qualifiedName.find('.');
    // Cuts at the first dot, so "A.B.C" gives "B.C"; a name without a dot is returned whole.
    return dot == std::string::npos ? qualifiedName : qualifiedName.substr(dot + 1);
}

namespace detail {

void ThrowCastError(const std::string& qualifiedName, const char* expectedClassName) {
    // Example: a component registered as "UMsSqlDBHelper.TMsSqlDBHelper" and expected as TDBHelper
    // gives "Cast Error: TComponent to TDBHelper, Real type: TMsSqlDBHelper".
    const char* base = IsComponentClass(qualifiedName) ? "TComponent" : "TObject";
    throw Error(std::string("Cast Error: ") + base + " to " + expectedClassName +
                ", Real type: " + ClassNameOf(qualifiedName));
}

// Raises through Find for an unknown name, so CreateAs fails here before anything is created.
bool IsComponentClass(const std::string& qualifiedName) { return Find(qualifiedName).isComponent; }

}  // namespace detail

std::string NormalizeDBType(const std::string& name) {
    const std::string lower = LowerCase(name);
    // The tests run on the lower-cased name, so "POSTGRES" and "PostgreSQL" both give "Postgres".
    if (lower.find("postgres") != std::string::npos) return "Postgres";
    if (lower.find("sql server") != std::string::npos) return "MsSql";
    if (lower.find("mysql") != std::string::npos) return "Mysql";
    if (lower.find("sqlite") != std::string::npos) return "Sqlite";
    if (lower.find("dbf") != std::string::npos) return "DBF";
    return name;
}

std::string QualifiedRoleClassName(const std::string& dbTypeOrProviderName, const std::string& role) {
    const std::string type = NormalizeDBType(dbTypeOrProviderName);
    // ("SQL Server", "DBHelper") gives "UMsSqlDBHelper.TMsSqlDBHelper".
    return "U" + type + role + ".T" + type + role;
}

std::string ProviderNameOf(const std::string& dbType) {
    // Normalising first lets a provider name come back as itself: "SQL Server" → "MsSql" → "SQL
    // Server"; "DBF" stays "DBF".
    const std::string type = NormalizeDBType(dbType);
    if (type == "MsSql") return "SQL Server";
    if (type == "Mysql") return "MySQL";
    if (type == "Postgres") return "PostgreSQL";
    if (type == "Sqlite") return "SQLite";
    return type;
}

}  // namespace tabvane
