#pragma once
// The variant of the common utilities is the dataset's value type: one variant in the
// whole framework, with its conversions and comparisons (platform/dataset/Variant.h).

#include "platform/dataset/Variant.h"

namespace kv {

using Variant = platform::TVariant;

}  // namespace kv
