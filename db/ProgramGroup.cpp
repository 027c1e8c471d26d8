#include "db/ProgramGroup.h"

// Resolved by the program's own declaration when it makes one; absent (a null address) otherwise.
extern "C" {
extern const int kv_program_group_id __attribute__((weak));
}

namespace kv {

int ProgramGroupNumber() {
    static const int number = &kv_program_group_id != nullptr ? kv_program_group_id : 0;
    return number;
}

}  // namespace kv
