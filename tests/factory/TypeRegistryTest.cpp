/*
 * Tests the registry that creates objects from qualified names such as
 * "UTestMsSqlHelper.TTestMsSqlHelper" and casts them to an expected base. Classes are registered
 * with RegisterClass and built through CreateAs, CreateObject or CreateComponent; components
 * receive an owner pointer. Unknown names are logged at error level and raised, and wrong bases
 * raise cast errors naming both the expected class and the real one. Database type names are
 * normalized and combined with a role into class names.
 */
#include "factory/TypeRegistry.h"
#include "log/Logger.h"
#include "platform/Error.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;
using test::RecordingAppender;

// The kClassName text is the target name shown in the cast-error message below.
class TTestHelper : public TObject {
public:
    static constexpr const char* kClassName = "TTestHelper";
};
// Derives from TTestHelper, so CreateAs<TTestHelper> accepts it.
class TTestMsSqlHelper : public TTestHelper {};
class TUnrelated : public TObject {};
class TTestForm : public TObject {
public:
    static constexpr const char* kClassName = "TTestForm";
    explicit TTestForm(TObject* owner) : owner(owner) {}
    TObject* owner;
};
// Takes an owner like TTestForm but is not one; its cast error names TComponent as the source
// rather than TObject.
class TOtherForm : public TObject {
public:
    explicit TOtherForm(TObject*) {}
};



TEST(TypeRegistry, CreatesRegisteredClassesAsTheExpectedBase) {
    RegisterClass<TTestMsSqlHelper>("UTestMsSqlHelper.TTestMsSqlHelper");
    // Registering the same name a second time must not fail.
    RegisterClass<TTestMsSqlHelper>("UTestMsSqlHelper.TTestMsSqlHelper");  // harmless
    const auto helper = CreateAs<TTestHelper>("UTestMsSqlHelper.TTestMsSqlHelper");
    EXPECT_NE(dynamic_cast<TTestMsSqlHelper*>(helper.get()), nullptr);
}

TEST(TypeRegistry, ComponentsReceiveTheirOwner) {
    RegisterClass<TTestForm>("UTestForm.TTestForm");
    TUnrelated owner;
    const auto form = CreateAs<TTestForm>("UTestForm.TTestForm", &owner);
    EXPECT_EQ(form->owner, &owner);
    // A null owner is passed through to the constructor unchanged.
    EXPECT_EQ(dynamic_cast<TTestForm*>(CreateComponent("UTestForm.TTestForm", nullptr).get())->owner, nullptr);
}

// The same text is logged to the global logger at error level and raised; exactly one line reaches
// the appender.
TEST(TypeRegistry, UnknownNameIsLoggedAndRaised) {
    RecordingAppender appender;
    GetGlobalLogger().AddAppender(appender);
    EXPECT_EQ(MessageOf([] { CreateObject("UDB2Reader.TDB2Reader"); }),
              "Can not find class type: UDB2Reader.TDB2Reader");
    GetGlobalLogger().RemoveAppender(appender);
    EXPECT_EQ(appender.lines, std::vector<std::string>{"[error]\tCan not find class type: UDB2Reader.TDB2Reader"});
}

TEST(TypeRegistry, WrongClassIsACastError) {
    RegisterClass<TUnrelated>("UUnrelated.TUnrelated");
    RegisterClass<TOtherForm>("UOtherForm.TOtherForm");
    EXPECT_EQ(MessageOf([] { CreateAs<TTestHelper>("UUnrelated.TUnrelated"); }),
              "Cast Error: TObject to TTestHelper, Real type: TUnrelated");
    EXPECT_EQ(MessageOf([] { CreateAs<TTestForm>("UOtherForm.TOtherForm"); }),
              "Cast Error: TComponent to TTestForm, Real type: TOtherForm");
}

TEST(TypeRegistry, DatabaseTypeNames) {
    struct Case {
        const char* name;
        const char* normalized;
        const char* provider;
    };
    const Case cases[] = {
        {"SQL Server", "MsSql", "SQL Server"},
        {"Microsoft SQL Server", "MsSql", "SQL Server"},
        {"MsSql", "MsSql", "SQL Server"},
        {"DB2", "DB2", "DB2"},
        {"PostgreSQL 15.4", "Postgres", "PostgreSQL"},
        {"MySQL", "Mysql", "MySQL"},
        {"SQLite", "Sqlite", "SQLite"},
        {"Visual DBF", "DBF", "DBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeDBType(c.name), c.normalized) << c.name;
        EXPECT_EQ(ProviderNameOf(c.name), c.provider) << c.name;
    }
    // The class name is "U" and "T" each followed by the normalized type and the role, so "SQL
    // Server" with "DBDictionary" becomes "UMsSqlDBDictionary.TMsSqlDBDictionary".
    EXPECT_EQ(QualifiedRoleClassName("SQL Server", "DBDictionary"), "UMsSqlDBDictionary.TMsSqlDBDictionary");
    EXPECT_EQ(QualifiedRoleClassName("DB2", "DBHelper"), "UDB2DBHelper.TDB2DBHelper");
}

}  // namespace
}  // namespace tabvane
