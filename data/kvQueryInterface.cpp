// The query through IKVQuery, its field error window, BLOB fields to and from bytes, and the
// JSON of its rows.

#include <nlohmann/json.hpp>

#include "common/GlobalInterface.h"
#include "data/FieldInfo.h"
#include "data/kvQuery.h"
#include "data/kvQueryHooks.h"
#include "db/access/FIBError.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/DbErrors.h"

namespace kv {

namespace {

// The tests run in this order and the first match names the class; a type that matches none gives
// "Exception".
std::string ExceptionClassName(const platform::Exception& e) {
    if (dynamic_cast<const EFIBInterBaseError*>(&e) != nullptr) return "EFIBInterBaseError";
    if (dynamic_cast<const EFIBClientError*>(&e) != nullptr) return "EFIBClientError";
    if (dynamic_cast<const EFIBError*>(&e) != nullptr) return "EFIBError";
    if (dynamic_cast<const platform::EDatabaseError*>(&e) != nullptr) return "EDatabaseError";
    if (dynamic_cast<const platform::EConvertError*>(&e) != nullptr) return "EConvertError";
    if (dynamic_cast<const platform::EAssertionFailed*>(&e) != nullptr) return "EAssertionFailed";
    return "Exception";
}

nlohmann::json JsonValue(const platform::TField& field) {
    // Sensitive fields are masked before their value is read, so their data never reaches the
    // JSON.
    if (PoleWrazliwe(field)) return kMaskaDanych;
    const platform::TVariant value = field.platform::TField::AsVariant();
    // Null and empty values become JSON null, both integer widths become int64, doubles become
    // numbers, and every other type becomes the field's text.
    switch (value.Type()) {
        case platform::varEmpty:
        case platform::varNull: return nullptr;
        case platform::varBoolean: return value.AsBoolean();
        case platform::varInteger:
        case platform::varInt64: return value.AsInt64();
        case platform::varDouble: return value.AsDouble();
        default: return field.AsString();
    }
}

}  // namespace

// ---- the field error window ----------------------------------------------------------------

void TkvQuery::SetFieldData(platform::TField& field, const platform::TVariant& value) {
    try {
        TpFIBDataSet::SetFieldData(field, value);
    } catch (const platform::EAbort&) {
        throw;
    } catch (const platform::Exception& e) {
        // The report gives the exception class and message, then the query's name, class and
        // parent class, and the field's name and origin, each only when not empty. It passes
        // through UkryjDaneWrazliwe before it leaves.
        std::string text = "Klasa " + ExceptionClassName(e) + " " + " zgłosiła wyjątek o treści : " + e.Message() +
                           "\r\n\r\n";
        if (!Name().empty()) text += "Nazwa: " + Name() + "\r\n";
        text += "Nazwa klasy: " + ClassName() + "\r\n";
        if (const std::string parent = ClassParentName(); !parent.empty()) text += "Nazwa klasy rodzica: " + parent + "\r\n";
        if (!field.Name().empty()) text += "Nazwa pola (TField)= " + field.Name() + "\r\n";
        if (!field.Origin().empty()) text += "Pole pochodzi z " + field.Origin() + "\r\n";
        text = UkryjDaneWrazliwe(*this, text);
        const TGlobalLogger* logger = GlobalLogger();
        // The report goes to the log under verbose logging, otherwise to the installed window
        // together with the SQL text, otherwise to the global message box. If none exists it is
        // shown nowhere, but Abort still follows.
        if (logger != nullptr && logger->Verbose)
            LogMsg("[LV200] " + text, 200);
        else if (FieldErrorWindow())
            FieldErrorWindow()(text, TextSQL());
        else if (auto messages = GlobalMessages())
            messages->BladOk_OLite(text);
        // The caller must not go on as if the value were set.
        platform::Abort();
    }
}

// ---- IKVQuery ------------------------------------------------------------------------------

IKVDatabase* TkvQuery::getDataBase() { return dynamic_cast<TkvDatabase*>(Database()); }

// dynamic_cast yields null for a database that is not a TkvDatabase, and that null is passed on to
// SetDatabase.
void TkvQuery::setDataBase(IKVDatabase* database) { SetDatabase(dynamic_cast<TkvDatabase*>(database)); }

IKVTransaction* TkvQuery::getTransaction() { return dynamic_cast<TkvTransaction*>(Transaction()); }

void TkvQuery::setTransaction(IKVTransaction* transaction) {
    SetTransaction(dynamic_cast<TkvTransaction*>(transaction));
}

void TkvQuery::setSelectSQL(const std::string& text) {
    // An open query is closed before the text changes and reopened afterwards; a closed query, or
    // one given an empty text, stays closed.
    const bool wasActive = Active();
    if (wasActive) TpFIBDataSet::Close();
    SelectSQL().SetText(text);
    if (!wasActive || text.empty()) return;
    try {
        // Open failures are logged with sensitive data hidden and then swallowed, so the query can
        // be left closed after this call.
        TpFIBDataSet::Open();
    } catch (const std::exception& e) {
        // The caller is not told; the log is.
        LogMsg(std::string("[LV200] setSelectSQL: ") + UkryjDaneWrazliwe(*this, e.what()), 200);
    }
}

std::string TkvQuery::GetFieldNames_() {
    platform::TStringList names;
    for (const std::string& name : FieldNames()) names.Add(name);
    return names.DelimitedText(',');
}

void TkvQuery::FieldLoadFromStream(platform::TField& field, const std::uint8_t* bytes, std::int64_t size) {
    // The first size bytes are taken as raw characters, so size must not be negative or larger
    // than the buffer.
    field.SetAsString(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
}

void TkvQuery::FieldSaveToStream(platform::TField& field, std::vector<std::uint8_t>& bytes, std::int64_t& size) {
    // The field's text is copied byte for byte, and size reports its length.
    const std::string contents = field.platform::TField::AsString();
    bytes.assign(contents.begin(), contents.end());
    size = static_cast<std::int64_t>(bytes.size());
}

int TkvQuery::_AddRef() {
    // Outside interface mode, counting is off and both calls return 1, leaving the lifetime to the
    // owner.
    if (!FIInterfaceMode) return 1;
    return static_cast<int>(++FRefCount & 0x7fffffffU);
}

int TkvQuery::_Release() {
    if (!FIInterfaceMode) return 1;
    // A nonzero remainder returns at once; reaching zero starts the teardown handshake.
    const std::uint32_t left = --FRefCount;
    if (left != 0) return static_cast<int>(left & 0x7fffffffU);
    std::uint32_t expected = 0;
    // Bit 31: the query is going; a late _AddRef cannot bring it back to life.
    while (!FRefCount.compare_exchange_weak(expected, 0x80000000U)) {
        // If an _AddRef raised the count in the meantime, the query survives and that count is
        // returned. A spurious failure of compare_exchange_weak leaves expected at 0, and the loop
        // retries.
        if (expected != 0) return static_cast<int>(expected & 0x7fffffffU);
    }
    delete this;
    return 0;
}

// ---- JSON ----------------------------------------------------------------------------------

std::string TkvQuery::kvDataSetToJSON(platform::TDataSet* aDataSet, unsigned aRowsCount) {
    // A null dataset gives an empty string, and a closed one gives "[]".
    if (aDataSet == nullptr) return {};
    nlohmann::json rows = nlohmann::json::array();
    if (aDataSet->Active()) {
        // Controls stay disabled during the walk and are re-enabled on both the normal and the
        // exception path. The bookmark restores the cursor only if it is still valid.
        aDataSet->DisableControls();
        const platform::TBookmark place = aDataSet->GetBookmark();
        try {
            aDataSet->First();
            // The walk takes at most aRowsCount rows from the first; for example, aRowsCount 0
            // gives "[]" even for an open dataset.
            for (unsigned n = 0; n < aRowsCount && !aDataSet->Eof(); ++n, aDataSet->Next()) {
                nlohmann::json row = nlohmann::json::object();
                for (platform::TField* field : aDataSet->Fields()) row[field->FieldName()] = JsonValue(*field);
                rows.push_back(std::move(row));
            }
            if (aDataSet->BookmarkValid(place)) aDataSet->GotoBookmark(place);
        } catch (...) {
            aDataSet->EnableControls();
            throw;
        }
        aDataSet->EnableControls();
    }
    return rows.dump();
}

// ---- the transaction's queries -------------------------------------------------------------

namespace {

// The query component gives the transactions their interface queries from the start.
const bool factoryInstalled = [] {
    // This runs during static initialisation of this file, so the factory is registered without
    // any explicit call.
    SetKVQueryFactory([](TkvTransaction& transaction, const std::string& selectSql) -> IKVQuery* {
        auto* query = new TkvQuery(nullptr);
        query->SetTransaction(&transaction);
        // A transaction without a main database leaves the query's database unset.
        if (transaction.MainDatabase() != nullptr) query->SetDatabase(transaction.MainDatabase());
        if (!selectSql.empty()) query->SelectSQL().SetText(selectSql);
        // Interface mode is switched on before the first _AddRef, so the new query starts with one
        // counted reference, which the caller owns and releases through _Release.
        query->SetIInterfaceMode();
        query->_AddRef();
        return query;
    });
    return true;
}();

}  // namespace

}  // namespace kv
