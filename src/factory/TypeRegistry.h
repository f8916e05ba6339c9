#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tabvane {

// Base of every class that can be created by name. Classes that the
// program creates through the registry derive from it; an instance belongs
// to whoever asked for it.
class TObject {
public:
    virtual ~TObject() = default;
};

// The process-wide type registry: qualified class names (unit name, ".",
// class name, e.g. "UMsSqlDBHelper.TMsSqlDBHelper") mapped to
// constructors. Classes are registered by explicit registration functions
// called from one start-up place; afterwards the registry is only read.
//
// A component class is constructed with an owner (forms and access-layer
// providers); other classes without one.
using ObjectConstructor = std::function<std::unique_ptr<TObject>(TObject* owner)>;

// Makes a constructor findable by its qualified name. Registering a name
// twice is harmless: the first registration stays.
void RegisterClass(const std::string& qualifiedName, ObjectConstructor constructor, bool isComponent = false);

// Registers T under qualifiedName with its default constructor, or with
// its owner constructor when T is constructible from TObject*.
template <typename T>
void RegisterClass(const std::string& qualifiedName) {
    if constexpr (std::is_constructible_v<T, TObject*>) {
        RegisterClass(qualifiedName, [](TObject* owner) { return std::unique_ptr<TObject>(new T(owner)); }, true);
    } else {
        RegisterClass(qualifiedName, [](TObject*) { return std::unique_ptr<TObject>(new T()); }, false);
    }
}

bool IsClassRegistered(const std::string& qualifiedName);

// Creates an instance of the class registered under qualifiedName. An
// unknown name is logged at error level on "Global" and raised as Error
// "Can not find class type: " + qualifiedName.
std::unique_ptr<TObject> CreateObject(const std::string& qualifiedName);
std::unique_ptr<TObject> CreateComponent(const std::string& qualifiedName, TObject* owner);

// The class name part of a qualified name: "UFoo.TFoo" → "TFoo".
std::string ClassNameOf(const std::string& qualifiedName);

namespace detail {
[[noreturn]] void ThrowCastError(const std::string& qualifiedName, const char* expectedClassName);
bool IsComponentClass(const std::string& qualifiedName);
}  // namespace detail

// Creates the class registered under qualifiedName and checks that it is
// an Expected or one of its descendants; otherwise raises Error
// "Cast Error: TObject to <Expected>, Real type: <class name>" ("TComponent"
// for component classes). Expected names itself with a static member
// kClassName, e.g. static constexpr const char* kClassName = "TDBHelper".
template <typename Expected>
std::unique_ptr<Expected> CreateAs(const std::string& qualifiedName, TObject* owner = nullptr) {
    std::unique_ptr<TObject> object = detail::IsComponentClass(qualifiedName)
                                          ? CreateComponent(qualifiedName, owner)
                                          : CreateObject(qualifiedName);
    auto* typed = dynamic_cast<Expected*>(object.get());
    if (!typed) detail::ThrowCastError(qualifiedName, Expected::kClassName);
    object.release();
    return std::unique_ptr<Expected>(typed);
}

// Database type names: contains "postgres" → "Postgres"; else "sql server"
// → "MsSql"; else "mysql" → "Mysql"; else "sqlite" → "Sqlite"; else "dbf"
// → "DBF" (tests on the lower-cased name, first hit wins); else the name
// unchanged. "SQL Server" and "MsSql" give "MsSql"; "DB2" stays "DB2".
std::string NormalizeDBType(const std::string& name);

// "U" + n + role + "." + "T" + n + role, n = NormalizeDBType(name).
std::string QualifiedRoleClassName(const std::string& dbTypeOrProviderName, const std::string& role);

// The access layer's provider name of a database type: "MsSql" →
// "SQL Server", "Mysql" → "MySQL", "Postgres" → "PostgreSQL", "Sqlite" →
// "SQLite"; any other (normalised) name unchanged ("DB2").
std::string ProviderNameOf(const std::string& dbType);

}  // namespace tabvane
