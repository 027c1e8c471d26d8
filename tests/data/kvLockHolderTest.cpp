// Who holds a lock: the other transaction's number read from the conflict's message, and its
// description from the server's monitoring tables, in a database without and with the suite's
// connection register (ORVANA_CONNECTION), as the user reads it and as the log gets it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/DbLockHolder.h"
#include "db/access/FIBError.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/ScopeGuard.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

TEST(BlockingTransactionIdTest, ReadsTheNumberAfterTheWords) {
    const struct {
        const char* message;
        std::int64_t id;
    } cases[] = {
        {"deadlock\r\nupdate conflicts with concurrent update\r\nconcurrent transaction number is 1234\r\n", 1234},
        {"CONCURRENT TRANSACTION NUMBER IS 77.", 77},
        {"concurrent transaction number is 123456789012", 123456789012},
        {"lock conflict on no wait transaction", 0},
        {"concurrent transaction number is abc", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BlockingTransactionId(c.message), c.id) << c.message;
}

TEST(LockHolderTextTest, NothingFoundGivesEmptyTexts) {
    TLockHolder holder;
    holder.transactionId = 12;
    EXPECT_EQ(LockHolderUserText(holder), "");
    EXPECT_EQ(LockHolderTechnicalText(holder), "");
}

// A row held by another attachment of this process; the conflict's message comes from the
// server itself.
class LockHolderServerTest : public test::DatabaseSuite {
protected:
    void Conflict(const std::string& holderUpdate, const std::string& ownUpdate) {
        if (!holder) holder = std::make_unique<test::LockHolder>(Database());
        holder->Hold(holderUpdate);
        std::tie(holderTransaction, holderProcess) = holder->TransactionAndProcess();
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        try {
            transaction->ExecSQLImmediate(ownUpdate);
            ADD_FAILURE() << "no conflict";
        } catch (const EFIBInterBaseError& e) {
            ASSERT_TRUE(e.IsLockConflict()) << e.what();
            message = e.what();
        }
    }
    void TearDown() override {
        transaction.reset();
        holder.reset();
        if (db) db->Close();
    }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::LockHolder> holder;
    std::int64_t holderTransaction = 0;
    std::string holderProcess;
    std::string message;
};

TEST_F(LockHolderServerTest, PlainDatabaseNamesTheProcess) {
    Database().Execute("RECREATE TABLE T (ID INTEGER)");
    Database().Execute("INSERT INTO T VALUES (1)");
    db = test::ConnectKv(Database());
    Conflict("update T set ID = ID", "update T set ID = ID");

    const TLockHolder found = ReadLockHolder(message, db.get());
    EXPECT_EQ(found.transactionId, holderTransaction);
    ASSERT_TRUE(found.found);
    ASSERT_TRUE(found.address.has_value());
    EXPECT_EQ(LockHolderUserText(found), "Proces: " + holderProcess + "\r\nAdres IP: " + *found.address);
    EXPECT_EQ(LockHolderTechnicalText(found), "Transaction id: " + std::to_string(holderTransaction) +
                                                  "\r\nProces: " + holderProcess + "\r\nAdres IP: " + *found.address);

    // Without a connection, or once the holder is gone, nothing is found.
    EXPECT_FALSE(ReadLockHolder(message, nullptr).found);
    holder.reset();
    EXPECT_FALSE(ReadLockHolder(message, db.get()).found);
}

class SuiteLockHolderTest : public LockHolderServerTest {};

// In the suite's database the user and the station stand in the user's text; the log's text
// still names the process, as the suite's own.
TEST_F(SuiteLockHolderTest, SuiteConnectionNamesUserAndStation) {
    Database().Execute("RECREATE TABLE T (ID INTEGER)");
    Database().Execute("INSERT INTO T VALUES (1)");
    Database().Execute("RECREATE TABLE UZYTKOWNIK (ID_UZYTKOWNIK INTEGER, NAZWISKOIMIE VARCHAR(40))");
    Database().Execute("INSERT INTO UZYTKOWNIK VALUES (7, 'Jan Kowalski')");
    Database().Execute("RECREATE TABLE STANOW (ID_STANOW INTEGER, NAZWASTANOWISKA VARCHAR(40))");
    Database().Execute("INSERT INTO STANOW VALUES (3, 'Kasa 3')");
    Database().Execute(
        "RECREATE TABLE ORVANA_CONNECTION (LASTCONNECTION BIGINT, ID_UZYTKOWNIK INTEGER, ID_STANOW INTEGER)");
    db = test::ConnectKv(Database());
    TkvTransaction defaultTransaction;
    defaultTransaction.SetMainDatabase(db.get());
    const platform::ScopedValue restore(DefaultTransaction, &defaultTransaction);
    holder = std::make_unique<test::LockHolder>(Database());
    holder->Hold("insert into ORVANA_CONNECTION values (CURRENT_CONNECTION, 7, 3)");
    holder->Commit();
    Conflict("update T set ID = ID", "update T set ID = ID");

    const TLockHolder found = ReadLockHolder(message, db.get());
    ASSERT_TRUE(found.found);
    ASSERT_TRUE(found.address.has_value());
    EXPECT_EQ(LockHolderUserText(found),
              "Użytkownik: Jan Kowalski\r\nStanowisko: Kasa 3\r\nAdres IP: " + *found.address);
    EXPECT_EQ(LockHolderTechnicalText(found), "Transaction id: " + std::to_string(holderTransaction) +
                                                  "\r\nProces Orvana: " + holderProcess +
                                                  "\r\nUżytkownik: Jan Kowalski\r\nStanowisko: Kasa 3\r\nAdres IP: " +
                                                  *found.address);
}

}  // namespace
}  // namespace kv
