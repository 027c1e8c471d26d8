#pragma once
// The progress manager as the query's passes over their rows see it (data/kvQueryHooks.h).

#include <memory>

#include "data/kvQueryHooks.h"

namespace kv {

class TZarzadcaPostep;

// Passes go to `manager` (DodajOknoPostepu, StepIt, EndStepIt, Przerwano).
[[nodiscard]] std::shared_ptr<IQueryProgress> QueryProgressOf(TZarzadcaPostep& manager);

// Start-up: the queries' passes report through the program's progress manager.
void InstallQueryProgress();

}  // namespace kv
