// TkvGetGenerator against the private test server: blocks of keys and when the server is
// asked, keys around the 32-bit limit, refused block sizes and table names, a missing
// generator, and a connection lost under the generator's own transaction.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/kvGetGenerator.h"
#include "db/kvTransaction.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

// The four sequences are created once per suite. Each test gets two connections: db for the
// generator under test, and server for reading and moving sequences outside the generator's
// transaction.
class KvGetGeneratorTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        for (const char* name : {"GEN_TOWARY", "GEN_FAKTURY", "GEN_ZAMOWIENIA", "GEN_DUZE"})
            Database().Execute(std::string("CREATE SEQUENCE ") + name);
    }
    void SetUp() override {
        db = test::Connect(Database());
        server = test::Connect(Database());
    }
    void TearDown() override {
        server->Close();
        db->Close();
    }

    // The generator's value as the server has it, asked on a connection of its own.
    std::int64_t OnServer(const std::string& table) { return Move(table, 0); }
    // GEN_ID with a step moves the sequence and returns the new value, committed at once. A step
    // of 0 only reads it.
    std::int64_t Move(const std::string& table, std::int64_t step) {
        TFIBTransaction tx;
        tx.SetMainDatabase(server.get());
        TFIBQuery q;
        q.SetTransaction(&tx);
        q.SelectSQL().SetText("SELECT GEN_ID(GEN_" + table + ", " + std::to_string(step) + ") FROM RDB$DATABASE");
        q.Open();
        const std::int64_t value = q.Fields()[0]->AsLargeInt();
        q.Close();
        tx.Commit();
        return value;
    }
    // Moves by the difference from the current value: at 7, setting 0 moves it by -7.
    void SetOnServer(const std::string& table, std::int64_t value) { Move(table, value - OnServer(table)); }

    std::unique_ptr<TFIBDatabase> db;
    std::unique_ptr<TFIBDatabase> server;
};

// With a block of 5, the first key moves the server from 0 to 5 and hands out 1. Keys 2 to 5 come
// from the block, and key 6 moves the server to 10. That makes two requests, and the generator's
// read-only read-committed transaction stays open between them.
TEST_F(KvGetGeneratorTest, BlockOfFiveAsksAgainOnlyForTheSixthKey) {
    SetOnServer("TOWARY", 0);
    TkvGetGenerator source(db.get(), 5);
    EXPECT_EQ(source.Transaction().GetTransIsolation(), tiReadCommittedReadOnly);
    const std::int64_t expectedOnServer[] = {5, 5, 5, 5, 5, 10};
    for (int key = 1; key <= 6; ++key) {
        // Table names are compared ignoring case: both spellings share one block.
        const std::int64_t id = source.GetIdValue64(key % 2 == 0 ? "towary" : "TOWARY");
        EXPECT_EQ(id, key);
        EXPECT_EQ(OnServer("TOWARY"), expectedOnServer[key - 1]) << "after key " << key;
    }
    EXPECT_EQ(source.Requests(), 2);
    EXPECT_TRUE(source.Transaction().Active());
}

// Each case starts the sequence at kLimit-2. With a block of 1 every call goes to the server, so a
// refused 32-bit call has still used up its value: kLimit+1, then kLimit+3. With a block of 5 the
// first call moves the server to kLimit+3. The refused kLimit+1 is used up too, and kLimit+4 needs
// the next block, up to kLimit+8.
TEST_F(KvGetGeneratorTest, KeysAroundTheInt32Limit) {
    constexpr std::int64_t kLimit = 2147483647;
    enum Call { Id32, Id64 };
    struct Step {
        Call call;
        std::int64_t expected;  // for a 32-bit call beyond the limit: the value refused
        bool refused;
        std::int64_t onServer;
    };
    const struct {
        int bufferSize;
        std::vector<Step> steps;
    } cases[] = {
        {1,
         {{Id32, kLimit - 1, false, kLimit - 1},
          {Id64, kLimit, false, kLimit},
          {Id32, kLimit + 1, true, kLimit + 1},
          {Id64, kLimit + 2, false, kLimit + 2},
          {Id32, kLimit + 3, true, kLimit + 3}}},
        {5,
         {{Id32, kLimit - 1, false, kLimit + 3},
          {Id32, kLimit, false, kLimit + 3},
          {Id32, kLimit + 1, true, kLimit + 3},
          {Id64, kLimit + 2, false, kLimit + 3},
          {Id64, kLimit + 3, false, kLimit + 3},
          {Id64, kLimit + 4, false, kLimit + 8}}},
    };
    for (const auto& c : cases) {
        SetOnServer("DUZE", kLimit - 2);
        TkvGetGenerator source(db.get(), c.bufferSize);
        int index = 0;
        for (const Step& s : c.steps) {
            const std::string where = "block " + std::to_string(c.bufferSize) + ", step " + std::to_string(++index);
            if (s.call == Id64) {
                EXPECT_EQ(source.GetIdValue64("DUZE"), s.expected) << where;
            } else if (!s.refused) {
                EXPECT_EQ(source.GetIdValue("DUZE"), s.expected) << where;
            } else {
                try {
                    const std::int32_t id = source.GetIdValue("DUZE");
                    ADD_FAILURE() << where << ": handed out " << id;
                } catch (const EKvGeneratorError& e) {
                    // The refusal names the value that did not fit and the INTEGER type.
                    EXPECT_NE(std::string(e.what()).find(std::to_string(s.expected)), std::string::npos) << e.what();
                    EXPECT_NE(std::string(e.what()).find("INTEGER"), std::string::npos) << e.what();
                }
            }
            EXPECT_EQ(OnServer("DUZE"), s.onServer) << where;
        }
    }
    // Far beyond 32 bits the 64-bit keys stay exact.
    SetOnServer("DUZE", 5'000'000'000);
    TkvGetGenerator source(db.get(), 10);
    EXPECT_EQ(source.GetIdValue64("DUZE"), 5'000'000'001);
    EXPECT_EQ(source.GetIdValue64("DUZE"), 5'000'000'002);
    EXPECT_EQ(OnServer("DUZE"), 5'000'000'010);
}

// Both TkvGetGenerator and TkvGenerator check the size in their constructors before anything is
// sent. So the own transaction never starts and FAKTURY stays at 100.
TEST_F(KvGetGeneratorTest, BlockSizeBelowOneIsRefusedBeforeAnyRequest) {
    SetOnServer("FAKTURY", 100);
    TkvTransaction own;
    own.SetMainDatabase(db.get());
    for (const int size : {0, -1, -10}) {
        EXPECT_THROW(TkvGetGenerator(db.get(), size), EKvGeneratorError) << size;
        EXPECT_THROW(TkvGenerator("FAKTURY", own, size), EKvGeneratorError) << size;
    }
    EXPECT_FALSE(own.Active());
    EXPECT_EQ(OnServer("FAKTURY"), 100);
}

// IsPlainTableName wants a first letter; a digit, underscore or non-ASCII letter is refused there.
// The rest may be letters of either case, digits, "_" or "$", up to 27 characters. Anything else,
// such as spaces, hyphens, semicolons or quotes, throws EKvGeneratorError from both calls before
// the transaction starts.
TEST_F(KvGetGeneratorTest, TableNamesThatAreNotPlainIdentifiersAreRefused) {
    SetOnServer("TOWARY", 7);
    TkvGetGenerator source(db.get(), 1);
    const std::string refused[] = {
        "",
        "1TOWARY",
        "_TOWARY",
        "TOWARY, 1) from RDB$DATABASE --",  // would move GEN_TOWARY if it were sent
        "TOWARY;",
        "TO WARY",
        "TO-WARY",
        "\"TOWARY\"",
        "ŻÓŁW",
        std::string(28, 'A'),  // GEN_ + 28 letters is longer than the server takes
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(IsPlainTableName(name)) << name;
        EXPECT_THROW(source.GetIdValue64(name), EKvGeneratorError) << name;
        EXPECT_THROW(source.GetIdValue(name), EKvGeneratorError) << name;
    }
    EXPECT_FALSE(source.Transaction().Active());  // nothing reached the server
    EXPECT_EQ(source.Requests(), 0);
    EXPECT_EQ(OnServer("TOWARY"), 7);
    for (const std::string& name : {std::string("A"), std::string("T_1$x"), std::string(27, 'Z')})
        EXPECT_TRUE(IsPlainTableName(name)) << name;
}

// A missing sequence passes the server's error through and leaves other blocks alone. ZAMOWIENIA's
// block from 20 covers 21 to 25, so 22 needs no request. The failed request is not counted.
TEST_F(KvGetGeneratorTest, MissingGeneratorGivesTheServersErrorAndKeepsTheBlock) {
    SetOnServer("ZAMOWIENIA", 20);
    TkvGetGenerator source(db.get(), 5);
    EXPECT_EQ(source.GetIdValue64("ZAMOWIENIA"), 21);
    try {
        source.GetIdValue64("BRAKUJACA");
        ADD_FAILURE() << "a key from a missing generator";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_NE(std::string(e.what()).find("GEN_BRAKUJACA"), std::string::npos) << e.what();
        EXPECT_TRUE(e.HasCode(335544463)) << e.what();  // isc_gennotdef
    }
    EXPECT_EQ(source.GetIdValue64("ZAMOWIENIA"), 22);
    EXPECT_EQ(source.Requests(), 1);
    EXPECT_EQ(OnServer("ZAMOWIENIA"), 25);

    // Once the generator exists the same source takes keys from it.
    Database().Execute("CREATE SEQUENCE GEN_BRAKUJACA");
    const std::int64_t start = OnServer("BRAKUJACA");
    EXPECT_EQ(source.GetIdValue64("BRAKUJACA"), start + 1);
    Database().Execute("DROP SEQUENCE GEN_BRAKUJACA");
}

// The generator's attachment is deleted through MON$ATTACHMENTS on the other connection. The next
// call must reconnect under a new attachment id and continue from the server's value. With a block
// of 1 each key is one request, so the server ends at 3.
TEST_F(KvGetGeneratorTest, WorksOnAfterTheConnectionIsLostAndReattached) {
    test::LogCapture log;
    SetOnServer("FAKTURY", 0);
    TkvGetGenerator source(db.get(), 1);
    EXPECT_EQ(source.GetIdValue64("FAKTURY"), 1);
    const std::int64_t attachment = source.Transaction().PodajzQuery("CURRENT_CONNECTION", "RDB$DATABASE").AsInt64();
    {
        TFIBTransaction killer;
        killer.SetMainDatabase(server.get());
        killer.ExecSQLImmediate("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(attachment));
        killer.Commit();
    }
    EXPECT_EQ(source.GetIdValue64("FAKTURY"), 2);
    EXPECT_EQ(source.GetIdValue("FAKTURY"), 3);
    EXPECT_NE(source.Transaction().PodajzQuery("CURRENT_CONNECTION", "RDB$DATABASE").AsInt64(), attachment);
    EXPECT_EQ(OnServer("FAKTURY"), 3);
    EXPECT_TRUE(log.Contains("utracono"));  // the loss was noticed and logged ...
    EXPECT_FALSE(log.Contains(Database().Server().password));  // ... without the password
}

}  // namespace
}  // namespace kv
