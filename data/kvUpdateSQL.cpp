/*
 * Binds a holder to a query through a free notification, so the pointer is forgotten if that query
 * is destroyed first. Apply forwards an update kind to the bound query's ApplyRowStatement unless
 * NullApllyUpdates is set. SetNullApllyUpdates blanks the statement texts of both objects, and
 * Free empties the bound query's texts before deleting the holder.
 */
#include "data/kvUpdateSQL.h"

#include "platform/core/Exceptions.h"

namespace kv {
namespace {

// The list is left holding one empty line, not emptied.
void SingleEmptyLine(platform::TStringList& list) {
    list.Clear();
    list.Add("");
}

}  // namespace

TkvUpdateSQL::TkvUpdateSQL(platform::TComponent* owner) : TpFIBDataSet(owner) {}

// Unbinding removes the free-notification link with the query before the holder goes.
TkvUpdateSQL::~TkvUpdateSQL() { SetDataSetForUpdateSQL(nullptr); }

void TkvUpdateSQL::SetDataSetForUpdateSQL(TFIBQuery* dataSet) {
    // Rebinding the same dataset does nothing. Otherwise the old link is removed before the new
    // one is registered.
    if (dataSet == FDataSetForUpdateSQL) return;
    if (FDataSetForUpdateSQL != nullptr) RemoveFreeNotification(FDataSetForUpdateSQL);
    FDataSetForUpdateSQL = dataSet;
    if (FDataSetForUpdateSQL != nullptr) FreeNotification(FDataSetForUpdateSQL);
}

void TkvUpdateSQL::SetNullApllyUpdates(bool value) {
    FNullApllyUpdates = value;
    // Switching back to false leaves the texts blank.
    if (!value) return;
    SingleEmptyLine(InsertSQL());
    SingleEmptyLine(UpdateSQL());
    SingleEmptyLine(DeleteSQL());
    if (FDataSetForUpdateSQL != nullptr) {
        SingleEmptyLine(FDataSetForUpdateSQL->InsertSQL());
        SingleEmptyLine(FDataSetForUpdateSQL->UpdateSQL());
        SingleEmptyLine(FDataSetForUpdateSQL->DeleteSQL());
    }
}

void TkvUpdateSQL::Apply(TUpdateKind updateKind) {
    // This test comes before the binding assertion, so an unbound holder with NullApllyUpdates set
    // returns quietly.
    if (FNullApllyUpdates) return;
    KV_ASSERT(FDataSetForUpdateSQL != nullptr, "TkvUpdateSQL.Apply: holder not bound to a dataset");
    switch (updateKind) {
        case ukModify: FDataSetForUpdateSQL->ApplyRowStatement(platform::usModified); break;
        case ukInsert: FDataSetForUpdateSQL->ApplyRowStatement(platform::usInserted); break;
        case ukDelete: FDataSetForUpdateSQL->ApplyRowStatement(platform::usDeleted); break;
    }
}

void TkvUpdateSQL::Free(TkvUpdateSQL*& holder) {
    if (holder == nullptr) return;
    // Here the bound texts are cleared completely, not set to one empty line.
    if (TFIBQuery* bound = holder->FDataSetForUpdateSQL) {
        bound->InsertSQL().Clear();
        bound->UpdateSQL().Clear();
        bound->DeleteSQL().Clear();
        holder->SetDataSetForUpdateSQL(nullptr);
    }
    delete holder;
    holder = nullptr;
}

void TkvUpdateSQL::Notification(platform::TComponent* component, platform::TOperation operation) {
    TpFIBDataSet::Notification(component, operation);
    // The base handling runs first; then the pointer is forgotten only when the bound query itself
    // is removed.
    if (operation == platform::TOperation::opRemove && component == FDataSetForUpdateSQL)
        FDataSetForUpdateSQL = nullptr;
}

}  // namespace kv
