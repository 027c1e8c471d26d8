#pragma once
// The suite's fixed colours for the system's colour references. While the mapping is on, every
// system colour that becomes a real colour (platform::ColorToRGB) takes the colour of this
// table instead of the system's; rich-text areas keep the system's own (ColorToNativeRGB).

#include <optional>

#include "platform/core/Color.h"

namespace kv {

// The fixed colour of a system colour index; none for index 25 and indices above 30, which
// keep the system's value.
std::optional<platform::TColor> FixedSystemColor(int index);

// The same table as a palette for the darkness test: a system colour without an entry is 0.
platform::TColor PaletteColor(platform::TColor color);

// Installs the mapping into the platform (the style object does so at start-up) and takes it
// out again.
void InstallSystemColorMapping();
void RemoveSystemColorMapping();

// Suspends and resumes the mapping, nestable: it is on again when every DisableHacks has its
// EnableHacks.
void DisableHacks();
void EnableHacks();
bool HacksActive();

// DisableHacks for the life of a scope.
class [[nodiscard]] TSystemColorHacksOff {
public:
    TSystemColorHacksOff() { DisableHacks(); }
    ~TSystemColorHacksOff() { EnableHacks(); }
    TSystemColorHacksOff(const TSystemColorHacksOff&) = delete;
    TSystemColorHacksOff& operator=(const TSystemColorHacksOff&) = delete;
};

}  // namespace kv
