// TFIBQuery: posting and deleting through the update object, the key from its generator.

#include <cctype>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/access/FieldExtensions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/DbErrors.h"

namespace kv {

using platform::TField;
using platform::TParam;
using platform::TVariant;
namespace fb = platform::fb;

namespace {

TGeneratorFunctions& Generators() {
    static TGeneratorFunctions functions;
    return functions;
}

constexpr std::string_view kRowGone = "Record not found or changed by another user";

bool HasPrefix(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

// The value of the row being posted as the record holds it. Calculated fields have no column:
// their own value.
TVariant StoredValue(const TField& field) {
    if (field.FieldKind() != platform::fkData || field.FieldNo() <= 0) return field.AsVariant();
    platform::TDataSet& dataSet = *field.DataSet();
    return platform::CellValue(dataSet.FieldRow(field), field.FieldNo() - 1, field.DataType());
}

bool IsNarrowInteger(platform::TFieldType type) {
    return type == platform::ftSmallint || type == platform::ftInteger || type == platform::ftWord ||
           type == platform::ftAutoInc;
}

}  // namespace

void SetGeneratorFunctions(TGeneratorFunctions functions) { Generators() = std::move(functions); }

// The update object's commands run in the connection's transaction (bound with it), else in
// the query's.
TFIBTransaction& TFIBQuery::UpdateTransaction() {
    TFIBUpdateObject& update = UpdateObject();
    if (update.Transaction != nullptr && update.Transaction->MainDatabase() != nullptr) return *update.Transaction;
    return EnsureTransaction();
}

void TFIBQuery::InternalPost() {
    const bool inserting = State() == platform::dsInsert;
    // The key goes in before the required check, so a generated key passes it; an edited
    // row gets its BLOBs first, or the update would write them back empty.
    if (inserting) FillKeyFromGenerator();
    CheckRequiredFields();
    if (!inserting) kvActiveRowBlobsFetch(false);
    if (!CachedUpdates()) RunRowCommand(inserting ? platform::usInserted : platform::usModified);
    TDataSet::InternalPost();
    DiscardFieldHolders(*this);
}

void TFIBQuery::InternalEdit() {
    DiscardFieldHolders(*this);
    TDataSet::InternalEdit();
}

void TFIBQuery::DoBeforeInsert() {
    DiscardFieldHolders(*this);
    TDataSet::DoBeforeInsert();
}

void TFIBQuery::InternalCancel() {
    TDataSet::InternalCancel();
    DiscardFieldHolders(*this);
}

void TFIBQuery::InternalDelete() {
    FDeleteInProgress = true;
    const platform::ScopeExit done([this] { FDeleteInProgress = false; });
    if (!CachedUpdates()) RunRowCommand(platform::usDeleted);
    TDataSet::InternalDelete();
}

void TFIBQuery::ApplyRecordUpdate(platform::TUpdateStatus kind) { RunRowCommand(kind); }

// Only for one key field named in the options, when the connection is the suite's own and
// knows the table's generator, and the host gave the functions to read it.
void TFIBQuery::FillKeyFromGenerator() {
    const TFIBUpdateOptions& options = updateOptions_;
    const std::string keyName = platform::Trim(options.KeyFields);
    if (!options.FetchGeneratorsAtPost || keyName.empty() || keyName.find(';') != std::string::npos) return;
    TField* key = FindField(keyName);
    if (key == nullptr) return;
    if (!key->IsNull()) {
        const TVariant value = key->AsVariant();
        const bool numeric = value.Type() == platform::varInteger || value.Type() == platform::varInt64 ||
                             value.Type() == platform::varCurrency || value.Type() == platform::varDouble;
        if (!numeric || value.AsDouble() != -1) return;
    }
    TFIBDatabase* db = Database();
    if (db == nullptr || db->ClassName() != "TkvDatabase") return;
    const std::string table = platform::Trim(options.UpdateTableName);
    if (db->GeneratorList().IndexOf("GEN_" + table) < 0) return;
    const TGeneratorFunctions& generators = Generators();
    if (!generators.NextValue32 || !generators.NextValue64) return;
    if (IsNarrowInteger(key->DataType()))
        key->SetAsVariant(TVariant(generators.NextValue32(*db, table)));
    else
        key->SetAsVariant(TVariant(static_cast<long long>(generators.NextValue64(*db, table))));
}

// A parameter of an update text: OLD_X is field X's value before the change, NEW_X and X its
// value now; any other name takes the query's parameter of that name.
TParam TFIBQuery::UpdateParamValue(const std::string& name) {
    TParam param;
    param.Name = name;
    const bool old = HasPrefix(name, "OLD_");
    TField* field = nullptr;
    if (old || HasPrefix(name, "NEW_")) field = FindField(std::string_view(name).substr(4));
    if (field == nullptr && !old) field = FindField(name);
    if (field != nullptr) {
        param.DataType = field->DataType();
        // The stored row's value (also what a KV_HOLDER holds during the edit), and the
        // value the row holds now: what the record keeps, not what the field's getters show
        // (a field class may mask them).
        param.SetValue(old ? TDataSet::GetOldValue(*field) : StoredValue(*field));
        return param;
    }
    if (const TParam* own = params_.FindParam(name)) return *own;
    return param;
}

// One statement per row: on failure nothing of it stays on the server and the dataset keeps
// its state; an UPDATE or DELETE that meets no row means another attachment changed the key
// or removed the row.
void TFIBQuery::RunRowCommand(platform::TUpdateStatus kind) {
    if (!updateObject_) return;
    const platform::TStringList* text = nullptr;
    TFIBCommand* command = nullptr;
    switch (kind) {
        case platform::usInserted: text = &updateObject_->InsertSQL, command = &insertCommand_; break;
        case platform::usModified: text = &updateObject_->ModifySQL, command = &modifyCommand_; break;
        case platform::usDeleted: text = &updateObject_->DeleteSQL, command = &deleteCommand_; break;
        case platform::usUnmodified: return;
    }
    const std::string sql = text->Text();
    if (platform::Trim(sql).empty()) return;  // nothing to run: the change stays in the dataset
    TFIBDatabase& db = RequireDatabase();
    TFIBTransaction& tx = UpdateTransaction();
    const auto run = [&](bool plain) {
        fb::Statement& statement =
            db.Run([&]() -> fb::Statement& { return command->PrepareRowCommand(db, tx, sql, plain); }, this, sql);
        const std::vector<std::string>& names = command->Parsed().names;
        std::vector<TParam> values;
        values.reserve(names.size());
        for (const std::string& name : names) values.push_back(UpdateParamValue(name));
        return db.Run([&] {
            BindParamValues(statement.Params(), command->Parsed(), [&](unsigned i, const std::string&) -> const TParam* {
                return i < values.size() ? &values[i] : nullptr;
            }, this);
            statement.Execute(tx.Handle());
            if (command->Returning()) return !statement.Output().IsNull(0);
            const fb::StatementType type = statement.Type();
            return (type != fb::StatementType::Update && type != fb::StatementType::Delete) || statement.RowsAffected() > 0;
        }, this, sql);
    };
    bool met;
    try {
        met = run(false);
    } catch (const EFIBInterBaseError& e) {
        // The text meets several rows: the RETURNING form refused them (and changed nothing),
        // so it runs again as written.
        if (!command->Returning() || !e.HasCode(platform::fb::codes::kSingletonSelect)) throw;
        met = run(true);
    }
    if (!met) platform::DatabaseError(kRowGone);
}

}  // namespace kv
