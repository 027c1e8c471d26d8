#pragma once
// Helpers of the dataset tool's tests: a message service that records what it is shown and
// answers questions from a script, a minimal query that tells the tool its key columns and
// table, a second attachment that holds a row lock, and a sleep that counts the waits.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/GlobalInterface.h"
#include "data/kvToolQuery.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "tests/db/DbErrorSupport.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv::test {

// Installed for its lifetime (the previous service comes back at its end). Questions are
// answered from `answers` in order, "no" when it runs out.
class ScriptedMessages : public IMessages {
public:
    std::vector<std::string> infos, errors, questions;
    std::deque<bool> answers;
    std::function<void(const std::string&)> onQuestion;

    void Inf_OLite(const std::string& text) override { infos.push_back(text); }
    void BladOk_OLite(const std::string& text) override { errors.push_back(text); }
    bool PYTTN_Lite(const std::string& text) override {
        questions.push_back(text);
        if (onQuestion) onQuestion(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Everything shown, questions included, as one text.
    std::string AllShown() const {
        std::string all;
        for (const auto* list : {&infos, &errors, &questions})
            for (const std::string& text : *list) all += text + "\n";
        return all;
    }
};

class ScopedScriptedMessages {
public:
    ScopedScriptedMessages() : messages(std::make_shared<ScriptedMessages>()), previous_(GlobalMessages()) {
        SetGlobalMessages(messages);
    }
    ~ScopedScriptedMessages() { SetGlobalMessages(previous_); }
    ScopedScriptedMessages(const ScopedScriptedMessages&) = delete;
    ScopedScriptedMessages& operator=(const ScopedScriptedMessages&) = delete;
    ScriptedMessages* operator->() const { return messages.get(); }

    std::shared_ptr<ScriptedMessages> messages;

private:
    std::shared_ptr<IMessages> previous_;
};

// The least a query must be for the tool: its SELECT composed from a select list, a table and
// an ORDER BY, and the key of the current row from its key columns.
class TTestQuery : public TpFIBDataSet, public IkvToolQuery {
public:
    PLATFORM_COMPONENT_CLASS(TTestQuery, TpFIBDataSet)
    using TpFIBDataSet::TpFIBDataSet;

    void Compose(const std::string& select, const std::string& table, const std::string& idColumns,
                 const std::string& orderBy = {}) {
        select_ = select;
        table_ = table;
        idColumns_ = idColumns;
        orderBy_ = orderBy;
        Rebuild();
    }

    std::string IdColumns() const override { return idColumns_; }
    std::string PrimaryTableName() const override { return table_; }
    platform::TVariant IdValue() override {
        const std::vector<std::string> columns = platform::SplitFieldNames(idColumns_);
        std::vector<platform::TVariant> values;
        for (const std::string& column : columns)
            // The key as the record holds it: a field class may mask its getters.
            values.push_back(IsEmpty() || FBN(column).IsNull() ? platform::TVariant(-1)
                                                                : FBN(column).platform::TField::AsVariant());
        return columns.size() == 1 ? values.front() : platform::TVariant::Array(values);
    }
    std::string ExepHandlParamsJSON() override { return paramsJSON; }
    bool CheckSortOnOpen() const override { return checkSortOnOpen; }
    std::string SqlOrderBy() const override { return orderBy_; }
    void ClearSqlOrder() override {
        orderBy_.clear();
        Rebuild();
    }

    bool checkSortOnOpen = false;
    std::string paramsJSON;

private:
    void Rebuild() {
        SelectSQL().SetText("select " + select_ + " from " + table_ + (orderBy_.empty() ? "" : " order by " + orderBy_));
    }

    std::string select_, table_, idColumns_, orderBy_;
};

// The suite's connection on a scratch database, logged in as SYSDBA.
inline std::unique_ptr<TkvDatabase> ConnectKv(const ScratchDatabase& scratch) {
    auto db = std::make_unique<TkvDatabase>();
    SetLogin(*db, scratch.Server(), scratch.Path());
    db->Open();
    return db;
}

// The framework's default connection and transaction for a scope.
class DefaultsScope {
public:
    DefaultsScope(TkvDatabase* db, TkvTransaction* tx) : db_(DefaultDatabase), tx_(DefaultTransaction) {
        DefaultDatabase = db;
        DefaultTransaction = tx;
    }
    ~DefaultsScope() {
        DefaultDatabase = db_;
        DefaultTransaction = tx_;
    }
    DefaultsScope(const DefaultsScope&) = delete;
    DefaultsScope& operator=(const DefaultsScope&) = delete;

private:
    TkvDatabase* db_;
    TkvTransaction* tx_;
};

// Another attachment that changes rows in a transaction it keeps open, so that they stay
// locked until it commits or rolls back (at the latest when it goes).
class LockHolder {
public:
    explicit LockHolder(const ScratchDatabase& scratch) : db_(Connect(scratch)) {
        transaction_.SetMainDatabase(db_.get());
        transaction_.SetIsolation(TxIsolation::ReadCommitted);
        transaction_.TRParams().Add("nowait");
    }
    ~LockHolder() {
        transaction_.Rollback();
        db_->Close();
    }
    void Hold(const std::string& update) { transaction_.ExecSQLImmediate(update); }
    void Commit() { transaction_.Commit(); }

    // Its transaction's number and its attachment's process, as the server tells them.
    std::pair<std::int64_t, std::string> TransactionAndProcess() {
        TFIBQuery query;
        query.SetTransaction(&transaction_);
        query.SelectSQL().SetText(
            "select CURRENT_TRANSACTION, (select MON$REMOTE_PROCESS from MON$ATTACHMENTS "
            "where MON$ATTACHMENT_ID = CURRENT_CONNECTION) from RDB$DATABASE");
        query.Open();
        auto result = std::make_pair(query.Fields()[0]->AsLargeInt(), query.Fields()[1]->AsString());
        query.Close();
        return result;
    }

private:
    std::unique_ptr<TFIBDatabase> db_;
    TFIBTransaction transaction_;
};

}  // namespace kv::test
