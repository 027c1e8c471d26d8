#pragma once
// The suite's query as code sees it that works with the database through interfaces (the
// transaction's PodajQI among them). The query component in data/ implements it; db/ cannot
// see that component, so the transaction gets its queries from a factory data/ installs.
//
// Reference counting is on only in interface mode: _Release of the last reference frees the
// query. Bookmarks are record numbers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Variant.h"

namespace platform {
class TComponent;
class TField;
}  // namespace platform

namespace kv {

class IKVDatabase;
class IKVTransaction;
class TkvTransaction;

using TKVBookmark = int;

class IKVQuery {
public:
    virtual IKVDatabase* getDataBase() = 0;
    virtual void setDataBase(IKVDatabase* database) = 0;
    virtual IKVTransaction* getTransaction() = 0;
    virtual void setTransaction(IKVTransaction* transaction) = 0;
    virtual std::string getSelectSQL() = 0;
    virtual void setSelectSQL(const std::string& text) = 0;
    virtual bool BOF_() = 0;
    virtual bool EOF_() = 0;  // EOF is a macro of the C library
    virtual bool get_Active() = 0;
    virtual void set_Active(bool active) = 0;
    virtual bool get_IsEmpty() = 0;
    virtual int get_RecordCount() = 0;
    virtual std::string get_Name() = 0;
    virtual void set_Name(const std::string& name) = 0;
    virtual platform::TField* GetColumnField(int index) = 0;
    virtual void FieldLoadFromStream(platform::TField& field, const std::uint8_t* bytes, std::int64_t size) = 0;
    virtual void FieldSaveToStream(platform::TField& field, std::vector<std::uint8_t>& bytes, std::int64_t& size) = 0;
    virtual std::string GetFieldNames_() = 0;
    virtual int FieldCount_() = 0;
    virtual platform::TField* FindField_(const std::string& name) = 0;
    virtual platform::TField* F(const std::string& name) = 0;
    virtual TKVBookmark GetBookmark_() = 0;
    virtual void GotoBookmark_(TKVBookmark bookmark) = 0;
    virtual bool BookmarkValid_(TKVBookmark bookmark) = 0;
    virtual int CompareBookmarks_(TKVBookmark a, TKVBookmark b) = 0;
    virtual void FreeBookmark_(TKVBookmark bookmark) = 0;
    virtual bool Locate_(const std::string& keyFields, const platform::TVariant& keyValues,
                         platform::TLocateOptions options) = 0;
    virtual bool InheritsFrom_(const std::string& className) = 0;
    virtual void Open() = 0;
    virtual void Prepare() = 0;
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual int MoveBy(int distance) = 0;
    virtual void Next() = 0;
    virtual void Edit() = 0;
    virtual void Insert() = 0;
    virtual void Delete() = 0;
    virtual void Post() = 0;
    virtual void Refresh() = 0;
    virtual void Close() = 0;

    // The basic interface's counting (1 and nothing outside interface mode).
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    ~IKVQuery() = default;
};

// A new query in interface mode (one reference held by the caller) on a transaction, with a
// SELECT text (may be empty). Installed by the query component; absent: no query.
using TKVQueryFactory = std::function<IKVQuery*(TkvTransaction& transaction, const std::string& selectSql)>;
void SetKVQueryFactory(TKVQueryFactory factory);
[[nodiscard]] IKVQuery* CreateKVQuery(TkvTransaction& transaction, const std::string& selectSql);

}  // namespace kv
