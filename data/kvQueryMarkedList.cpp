// The marked rows for the key lists: the walk belongs with row marking.

#include "data/kvQuery.h"
#include "platform/core/Exceptions.h"

namespace kv {

void TkvQuery::MarkedIdList(const std::function<void()>& AddCurrentRow) {
    (void)AddCurrentRow;
    KV_ASSERT(false, "sftMarked");
}

}  // namespace kv
