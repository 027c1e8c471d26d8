/*
 * Keeps one process-wide query factory in a function-local static; SetKVQueryFactory replaces it,
 * and CreateKVQuery returns null while no factory is installed.
 */
#include "db/IKVQuery.h"

#include <utility>

namespace kv {

namespace {

TKVQueryFactory& Factory() {
    static TKVQueryFactory factory;
    return factory;
}

}  // namespace

void SetKVQueryFactory(TKVQueryFactory factory) { Factory() = std::move(factory); }

IKVQuery* CreateKVQuery(TkvTransaction& transaction, const std::string& selectSql) {
    return Factory() ? Factory()(transaction, selectSql) : nullptr;
}

}  // namespace kv
