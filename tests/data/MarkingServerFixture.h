#pragma once
// A scratch database with the suite's connection and transaction made the framework's defaults
// for each test, windows and messages recorded, and the cache state restored at the end.

#include <memory>

#include "data/kvQueryCache.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv::test {

class KvQueryDatabaseTest : public DatabaseSuite {
protected:
    void SetUp() override {
        db = ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        previousDatabase_ = DefaultDatabase;
        previousTransaction_ = DefaultTransaction;
        DefaultDatabase = db.get();
        DefaultTransaction = transaction.get();
    }
    void TearDown() override {
        DefaultDatabase = previousDatabase_;
        DefaultTransaction = previousTransaction_;
        if (transaction->Active()) transaction->Rollback();
        transaction.reset();
        db->Close();
    }

    std::shared_ptr<RecordingPresenter> window = std::make_shared<RecordingPresenter>();
    PresenterScope windowScope{window};
    ScopedScriptedMessages messages;
    TCacheStateScope cacheState;
    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;

private:
    TkvDatabase* previousDatabase_ = nullptr;
    TkvTransaction* previousTransaction_ = nullptr;
};

}  // namespace kv::test
