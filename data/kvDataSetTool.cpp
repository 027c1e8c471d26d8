/*
 * Turns the dataset operations of one FIB dataset into kv* calls that return false instead of
 * throwing. Most catch the exception and pass it to HandleException, which masks sensitive data in
 * the error, the SQL text and the parameters before ObsluzBladOperacji reports them. Options in
 * param steer behaviour: "+t" reads through on open, "+p" asks before deleting, "-a" turns the
 * refusal abort into a plain false, and "+c" selects the other lock value. Edit and delete lock
 * the row first through kvLockRow. DoOnNewRecord fills defaults, and fields can be created from
 * table definitions. The optional IkvToolQuery supplies the table name, the id column and the
 * sort.
 */
#include "data/kvDataSetTool.h"

#include <thread>

#include "catalogue/OrvanaString.h"
#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "data/FieldInfo.h"
#include "data/IntegerFields.h"
#include "data/UtworzPole.h"
#include "data/kvDbActivity.h"
#include "data/kvErrorHandOver.h"
#include "data/kvSQL.h"
#include "data/kvToolQuery.h"
#include "db/BibIB.h"
#include "db/KvOptions.h"
#include "db/access/FIBError.h"
#include "db/kvDatabase.h"
#include "db/kvGetGenerator.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SilentAbort.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// The default sleep. SetSleep falls back to it, so sleep_ is never empty.
void RealSleep(std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }

// The error with `mask` applied to every text it carries. Database errors keep their class
// and codes; the silent abort and errors whose text needs no change stay as they are.
template <class E>
std::exception_ptr MaskedCopy(const E& error, const std::function<std::string(std::string)>& mask) {
    // The copy keeps the exact class E and its codes. Only the five texts pass through the mask.
    E copy = error;
    copy.SetSQLMessage(mask(copy.SQLMessage()));
    copy.SetIBMessage(mask(copy.IBMessage()));
    copy.SetCustomMessage(mask(copy.CustomMessage()));
    copy.SetMsg(mask(copy.Msg()));
    copy.SetSQLText(mask(copy.SQLText()));
    return std::make_exception_ptr(std::move(copy));
}

std::exception_ptr MaskedError(const std::exception_ptr& error, const std::function<std::string(std::string)>& mask) {
    try {
        std::rethrow_exception(error);
    } catch (const EFIBInterBaseError& e) {
        return MaskedCopy(e, mask);
    } catch (const EFIBClientError& e) {
        return MaskedCopy(e, mask);
    } catch (const EFIBError& e) {
        return MaskedCopy(e, mask);
    } catch (const platform::EAbort&) {
        return error;
    } catch (const std::exception& e) {
        std::string masked = mask(e.what());
        // Unchanged text keeps the original exception and its type. A changed text replaces it
        // with a platform::Exception, which keeps only the masked message.
        if (masked == e.what()) return error;
        return std::make_exception_ptr(platform::Exception(masked));
    } catch (...) {
        // Exceptions not derived from std::exception carry no readable text and are passed on
        // unmasked.
        return error;
    }
}

}  // namespace

TkvDataSetTool::TkvDataSetTool(TFIBQuery& dataSet, IkvToolQuery* query)
    : FIBCustomDataSet(dataSet), query_(query), sleep_(RealSleep) {}

TkvDataSetTool::~TkvDataSetTool() {
    // Without a lock query there is nothing to close. A failing Close is swallowed because the
    // destructor must not throw.
    if (!FLockQuery) return;
    try {
        FLockQuery->Close();
    } catch (...) {
        // Going anyway: the statement's handle is released with it.
    }
}

void TkvDataSetTool::SetSleep(TSleep sleep) { sleep_ = sleep ? std::move(sleep) : TSleep(RealSleep); }

// ---- messages ----------------------------------------------------------------------------

void TkvDataSetTool::Inform(const std::string& text) {
    if (auto messages = GlobalMessages())
        messages->Inf_OLite(text);
    else
        PlainMessageBox(text);
}

// Without a message service nobody can answer: "no".
bool TkvDataSetTool::Ask(const std::string& text) {
    auto messages = GlobalMessages();
    // With no message service the question is never shown and the answer is false.
    return messages && messages->PYTTN_Lite(text);
}

bool TkvDataSetTool::DeleteQuestion(const std::string& DelStr) {
    // An empty DelStr is replaced by the resource word for a row, in lower case.
    const std::string object = DelStr.empty() ? platform::AnsiLowerCase(GetOrvanaString("resWIERSZ")) : DelStr;
    return Ask(GetOrvanaString("resDELETE_QUESTION", {object}));
}

// ---- errors ------------------------------------------------------------------------------

std::string TkvDataSetTool::Mask(std::string text) const {
    return UkryjDaneWrazliwe(FIBCustomDataSet, std::move(text));
}

std::string TkvDataSetTool::TableName() const { return query_ != nullptr ? query_->PrimaryTableName() : std::string(); }

void TkvDataSetTool::HandleException(const std::exception_ptr& error, std::string_view param) {
    const auto mask = [this](std::string text) { return Mask(std::move(text)); };
    // The parameters are stored in fParams at the time of the error, before their text is built
    // for the report.
    fParams = FIBCustomDataSet.Params();
    const std::string sqlText = Mask(FIBCustomDataSet.SelectSQL().Text());
    const std::string paramsJSON = query_ != nullptr ? Mask(query_->ExepHandlParamsJSON()) : std::string();
    // Without a query, the dataset's class name stands in as the object of the report.
    const std::string objectName = query_ != nullptr ? query_->PrimaryTableName() : FIBCustomDataSet.ClassName();
    ObsluzBladOperacji(FIBCustomDataSet.Database(), objectName, MaskedError(error, mask), paramsJSON,
                       Mask(ParamsSQLText(fParams)), FLastErrorStr, FLastIbError, FLastError, param, sqlText);
}

// ---- opening and closing -----------------------------------------------------------------

bool TkvDataSetTool::kvOpen(std::string_view param) {
    // An open dataset returns true at once: it is not reopened and "+t" is not applied.
    if (FIBCustomDataSet.Active()) return true;
    const TDbActivityScope activity(daExecute);
    const auto open = [&] {
        FIBCustomDataSet.Open();
        // "+t" moves to the last row and back to the first before the open counts as done.
        if (HasKvOption(param, "+t")) {
            FIBCustomDataSet.Last();
            FIBCustomDataSet.First();
        }
    };
    std::exception_ptr failure;
    try {
        open();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The retry is made only when the query asks for a sort check, has an ORDER BY, and the
    // failure was not the silent abort. The order is cleared and the dataset opened again. A
    // second failure replaces the first, so the report concerns the open without ORDER BY.
    if (query_ != nullptr && query_->CheckSortOnOpen() && !query_->SqlOrderBy().empty() &&
        !platform::IsSilentAbort(failure)) {
        try {
            query_->ClearSqlOrder();
            open();
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    HandleException(failure, param);
    return false;
}

bool TkvDataSetTool::kvClose(std::string_view param) {
    try {
        FIBCustomDataSet.Close();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvPrepare(std::string_view param) {
    // Preparing is allowed only on a TpFIBDataSet. Any other dataset is a programming error.
    KV_ASSERT(FIBCustomDataSet.InheritsFrom("TpFIBDataSet"), "kvPreapre tylko dla TpFIBDataSet");
    try {
        FIBCustomDataSet.Prepare();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvUnPrepare(std::string_view /*param*/) {
    KV_ASSERT(FIBCustomDataSet.InheritsFrom("TpFIBDataSet"), "kvUnPreapre tylko dla TpFIBQuery, TpFIBStoredProc");
    // Apart from the check there is nothing to undo, so the result is true.
    return true;
}

// ---- moving ------------------------------------------------------------------------------

bool TkvDataSetTool::kvFirst(std::string_view /*param*/) {
    // An empty dataset returns false without moving.
    const bool hasRecord = !FIBCustomDataSet.IsEmpty();
    if (hasRecord) FIBCustomDataSet.First();
    return hasRecord;
}

bool TkvDataSetTool::kvLast(std::string_view /*param*/) {
    const bool hasRecord = !FIBCustomDataSet.IsEmpty();
    if (hasRecord) FIBCustomDataSet.Last();
    return hasRecord;
}

bool TkvDataSetTool::kvNext(std::string_view /*param*/) {
    // Unlike most kv* calls, moving has no handler: an error from Next or Prior reaches the
    // caller. The result is true while a row remains on the side moved to.
    FIBCustomDataSet.Next();
    return !FIBCustomDataSet.Eof();
}

bool TkvDataSetTool::kvPrior(std::string_view /*param*/) {
    FIBCustomDataSet.Prior();
    return !FIBCustomDataSet.Bof();
}

bool TkvDataSetTool::kvLocate(std::string_view keyFields, const platform::TVariant& keyValues,
                              platform::TLocateOptions options, std::string_view param) {
    try {
        // False means either no match or an error that has already been reported.
        return FIBCustomDataSet.Locate(keyFields, keyValues, options);
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
}

bool TkvDataSetTool::kvLocateNext(std::string_view keyFields, const platform::TVariant& keyValues,
                                  platform::TLocateOptions options, std::string_view param) {
    try {
        return FIBCustomDataSet.LocateNext(keyFields, keyValues, options);
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
}

// ---- changing ----------------------------------------------------------------------------

bool TkvDataSetTool::kvAppend(std::string_view param) {
    try {
        FIBCustomDataSet.Append();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvInsert(std::string_view param) {
    try {
        FIBCustomDataSet.Insert();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvAppendNextRow(std::string_view param) {
    // Generated ids need the query and exactly one id column. A list containing ";" fails the
    // assertion.
    KV_ASSERT(query_ != nullptr, "AutoGenerateValue tylko dla TkvQuery, TkvTable.");
    const std::string idColumns = platform::Trim(query_->IdColumns());
    KV_ASSERT(!idColumns.empty() && idColumns.find(';') == std::string::npos,
              "AutoGenerateValue wymaga jednej kolumny do identyfilkacji");
    // kvAppend reports its own failure.
    if (!kvAppend(param)) return false;
    try {
        platform::TField& key = FIBCustomDataSet.FBN(idColumns);
        auto* database = dynamic_cast<TkvDatabase*>(FIBCustomDataSet.Database());
        // A missing database or generator is raised here so it is reported like any other failure.
        // The appended row is not cancelled on this path.
        if (database == nullptr || database->GetGenerator() == nullptr)
            throw EKvGeneratorError("Brak źródła identyfikatorów: połączenie z bazą danych nie jest otwarte");
        // A TmyIF64 key or a large-integer field gets a 64-bit id. Any other key gets a 32-bit id,
        // both taken from the generator for the primary table.
        if (dynamic_cast<TmyIF64*>(&key) != nullptr || key.DataType() == platform::ftLargeint)
            key.SetAsLargeInt(database->GetGenerator()->GetIdValue64(query_->PrimaryTableName()));
        else
            key.SetAsInteger(database->GetGenerator()->GetIdValue(query_->PrimaryTableName()));
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

// After a reported failure the result is 0.
std::int32_t TkvDataSetTool::GetNextIdValue(const std::string& GenTableName, std::string_view param) {
    try {
        auto* database = dynamic_cast<TkvDatabase*>(FIBCustomDataSet.Database());
        if (database == nullptr || database->GetGenerator() == nullptr)
            throw EKvGeneratorError("Brak źródła identyfikatorów: połączenie z bazą danych nie jest otwarte");
        return database->GetGenerator()->GetIdValue(GenTableName);
    } catch (...) {
        HandleException(std::current_exception(), param);
        return 0;
    }
}

bool TkvDataSetTool::kvEdit(std::string_view param) {
    // The lock result does not stop Edit. If the lock fails, the dataset still enters edit and the
    // call returns false.
    const bool locked = kvLockRow(param, llRetry);
    try {
        FIBCustomDataSet.Edit();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return locked;
}

bool TkvDataSetTool::kvEditIfNeed(std::string_view param) {
    // A dataset already editing or inserting is taken as it is, without another lock.
    if (GetEditInsertState()) return true;
    return kvEdit(param);
}

bool TkvDataSetTool::kvPostIfNeed(std::string_view param) {
    if (!GetEditInsertState()) return true;
    return kvPost(param);
}

bool TkvDataSetTool::kvCancel(std::string_view param) {
    try {
        FIBCustomDataSet.Cancel();
        // A dataset left without rows that still shows one goes to the last row.
        if (FIBCustomDataSet.RecordCount() == 0 && !(FIBCustomDataSet.Bof() && FIBCustomDataSet.Eof()))
            FIBCustomDataSet.Last();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvCancelIfNeed(std::string_view param) {
    if (!GetEditInsertState()) return true;
    return kvCancel(param);
}

bool TkvDataSetTool::kvDelete(std::string_view param) {
    // When the "+p" question gets a no, the call raises the silent abort unless "-a" is given, in
    // which case it only returns false. Nothing is locked or deleted either way.
    if (HasKvOption(param, "+p") && !DeleteQuestion(FdeleteStr)) {
        if (!HasKvOption(param, "-a")) platform::Abort();
        return false;
    }
    // The row is locked before it is deleted. If the lock fails, nothing is deleted.
    if (!kvLockRow(param, llRetry)) return false;
    try {
        FIBCustomDataSet.Delete();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvDataSetTool::kvCancelUpdates(std::string_view param) {
    try {
        FIBCustomDataSet.CancelUpdates();
    } catch (...) {
        HandleException(std::current_exception(), param);
        return false;
    }
    return true;
}

// Applying updates does nothing and returns true. Executing a procedure returns false, and
// unlocking returns true.
bool TkvDataSetTool::kvApplyUpdates(std::string_view /*param*/) const { return true; }

bool TkvDataSetTool::kvExecProc(std::string_view /*param*/) const { return false; }

bool TkvDataSetTool::kvUnLockRow(std::string_view /*param*/) const { return true; }

bool TkvDataSetTool::GetEditInsertState() const {
    return FIBCustomDataSet.State() == platform::dsEdit || FIBCustomDataSet.State() == platform::dsInsert;
}

// ---- new records -------------------------------------------------------------------------

namespace {

bool IsTextField(platform::TFieldType type) {
    return platform::IsStringType(type) || type == platform::ftMemo || type == platform::ftWideMemo ||
           type == platform::ftFmtMemo;
}

}  // namespace

void TkvDataSetTool::DoOnNewRecord() {
    for (platform::TField* field : FIBCustomDataSet.Fields()) {
        // Only null fields are filled, and only those with a default or that are required and of a
        // text or blob type.
        if (!field->IsNull()) continue;
        const platform::TFieldType type = field->DataType();
        const bool hasDefault = !field->DefaultExpression().empty();
        const bool requiredText = field->Required() && (IsTextField(type) || type == platform::ftBlob);
        if (!hasDefault && !requiredText) continue;
        // A required text field without a default gets an empty text, so it is no longer null.
        const std::string value = hasDefault ? DomyslnaWartoscProsta(*field) : std::string();
        switch (type) {
            case platform::ftSmallint:
            // Numeric types convert the default from its text form.
            case platform::ftInteger: field->SetAsInteger(platform::StrToInt(value)); break;
            case platform::ftFloat:
            case platform::ftCurrency:
            case platform::ftBCD: field->SetAsFloat(platform::StrToFloat(value)); break;
            default:
                // Other types, dates among them, get no value here. A required blob without a
                // default stays null.
                if (IsTextField(type)) field->SetEditText(value);
                break;
        }
    }
}

// ---- fields from definitions -------------------------------------------------------------

platform::TField* TkvDataSetTool::AddField(const PdefPola& fd, const std::string& AliasTab) {
    // The field is created in the dataset, which must be closed and which owns the field.
    return UtworzPole(FIBCustomDataSet, fd, AliasTab);
}

platform::TField* TkvDataSetTool::AddField(int TableDefId, const std::string& FieldName, const std::string& AliasTab) {
    TdefTabel& registry = DefFields();
    // Both the table id and the field name must exist in the registry. The field takes the table's
    // alias when AliasTab is empty.
    KV_ASSERT(TableDefId >= 0 && TableDefId < registry.Count(),
              "Nie ma definicji tabeli o id: " + std::to_string(TableDefId));
    const std::shared_ptr<TdefTabeli> table = registry.PodajDefTabeli(TableDefId);
    const PdefPola fd = table->defPol ? table->defPol->PodajPole(FieldName) : nullptr;
    KV_ASSERT(fd != nullptr, "Nie ma definicji pola: " + FieldName + " w tabeli: " + table->NazwaTabeli);
    return AddField(fd, AliasTab.empty() ? table->AliasTabeli : AliasTab);
}

void TkvDataSetTool::AddFields(int TableDefId, const std::string& FieldNames, const std::string& AliasTab) {
    // "*" adds every defined field of the table. A table without field definitions adds nothing.
    if (FieldNames == "*") {
        TdefTabel& registry = DefFields();
        KV_ASSERT(TableDefId >= 0 && TableDefId < registry.Count(), "Nie ma definicji tabeli o takim ID");
        const std::shared_ptr<TdefTabeli> table = registry.PodajDefTabeli(TableDefId);
        const std::string alias = AliasTab.empty() ? table->AliasTabeli : AliasTab;
        if (table->defPol)
            for (const PdefPola& fd : *table->defPol) AddField(fd, alias);
        return;
    }
    const int count = TokenCount(FieldNames, ';');
    // Tokens are numbered from 1. Each name goes through the single-field form, so an unknown name
    // fails its assertion.
    for (int i = 1; i <= count; ++i) AddField(TableDefId, GetToken(FieldNames, i, ';'), AliasTab);
}

// The value is 30 with "+c" and 10 otherwise.
int TkvDataSetTool::GetLock_Sleep_Count(std::string_view param) { return HasKvOption(param, "+c") ? 30 : 10; }

}  // namespace kv
