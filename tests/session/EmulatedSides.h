#pragma once

#include "app/ClassRegistration.h"
#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "session/ConvertSession.h"
#include "session/ZIVeDISessionObjectFactory.h"
#include "support/TempFolder.h"
#include "support/emulator/ServerEmulator.h"

#include <memory>

namespace tabvane::test {

// The SQL Server side most session tests read: dbo.Orders (3 rows),
// dbo.[Order Details] (2 rows) and dbo.Customers (2 rows).
inline Fixture SampleSource() {
    Fixture fixture;
    fixture.AddTable("dbo", "Orders")
        .Columns("ID int not null, Name nvarchar(50), Ordered datetime, Amount decimal(10,2)")
        .PrimaryKey("ID")
        .Row({1, "Alice", "2024-03-05 10:11:12", "12.50"})
        .Row({2, "Bob", nullptr, "7.25"})
        .Row({3, "Carol", "2024-01-02 00:00:00", "0.10"});
    fixture.AddTable("dbo", "Order Details")
        .Columns("OrderID int not null, Product nvarchar(40) not null, Qty int")
        .PrimaryKey("OrderID, Product")
        .Index("IX_Qty", "Qty")
        .Row({1, "Tea", 2})
        .Row({2, "Coffee", 1});
    fixture.AddTable("dbo", "Customers").Columns("ID int, Name nvarchar(30)").Row({1, "Acme"}).Row({2, "Globex"});
    return fixture;
}

// The DB2 side: DB2INST1.ORDERS, empty, the columns of dbo.Orders.
inline Fixture SampleTarget() {
    Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, NAME VARCHAR(50), ORDERED TIMESTAMP, AMOUNT DECIMAL(10,2)")
        .PrimaryKey("ID");
    return fixture;
}

// Both sides of the program on the server emulators, set up as the
// application object sets them up: a database object factory and a
// conversion object factory per side (connections open), and the
// product's session object factory whose context names them (Context()).
// The home folders point at a temporary folder.
class EmulatedSides {
public:
    explicit EmulatedSides(const Fixture& sourceFixture = {}, const Fixture& targetFixture = {}) {
        source.Register();
        target.Register();
        source.Load(sourceFixture);
        target.Load(targetFixture);
        source.Configure(sourceFactory.GetConnection());
        target.Configure(destFactory.GetConnection());
        sourceFactory.GetConnection().Open();
        destFactory.GetConnection().Open();
        sourceConvert.SetConnection(&sourceFactory.GetConnection());
        destConvert.SetConnection(&destFactory.GetConnection());
        TSessionContext context;
        context.sourceDB = &sourceFactory;
        context.destDB = &destFactory;
        context.sourceConvert = &sourceConvert;
        context.destConvert = &destConvert;
        context.fixedDateTimeText = true;
        sessions.SetContext(context);
        source.ClearLog();
        target.ClearLog();
    }
    EmulatedSides(const EmulatedSides&) = delete;
    EmulatedSides& operator=(const EmulatedSides&) = delete;

    // What the sessions and their models work with.
    const TSessionContext& Context() const { return sessions.Context(); }

    // A new session of a convert type ("TableToTable", ...).
    std::unique_ptr<TConvertSession> NewSession(const std::string& convertType) {
        return sessions.NewConvertSession(*NewConvertType(convertType));
    }
    // A session loaded from a file, as a conversion session.
    std::unique_ptr<TConvertSession> LoadSession(const std::string& fileName) {
        std::unique_ptr<TTaskSession> session = sessions.LoadSession(fileName);
        return std::unique_ptr<TConvertSession>(dynamic_cast<TConvertSession*>(session.release()));
    }

    TempHome home;

private:
    // The classes are registered before the factories below are made.
    struct Registration {
        Registration() { RegisterProductClasses(); }
    } registration_;

public:
    SqlServerEmulator source;
    Db2Emulator target;
    TDBObjectFactory sourceFactory{"MsSql"};
    TDBObjectFactory destFactory{"DB2"};
    TDBConvertObjectFactory sourceConvert;
    TDBConvertObjectFactory destConvert;
    TZIVeDISessionObjectFactory sessions;
};

}  // namespace tabvane::test
