#pragma once
// Placeholder until the generator source lands.
#include "db/access/FIBDatabase.h"
namespace kv {
class TkvGetGenerator {
public:
    TkvGetGenerator(TFIBDatabase*, int) {}
};
}  // namespace kv
