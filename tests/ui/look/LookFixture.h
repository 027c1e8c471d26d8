#pragma once
// Shared by the look's tests: the suite's system colour mapping switched on for one test, a
// private registry file, and the style object put back to a plain one afterwards.
#include <gtest/gtest.h>

#include "tests/platform/core/EnvGuard.h"
#include "tests/platform/core/TempDir.h"
#include "ui/look/KvStyle.h"
#include "ui/look/SystemColors.h"

namespace kv::test {

class SystemColorMappingOn {
public:
    SystemColorMappingOn() { InstallSystemColorMapping(); }
    ~SystemColorMappingOn() { RemoveSystemColorMapping(); }
    SystemColorMappingOn(const SystemColorMappingOn&) = delete;
    SystemColorMappingOn& operator=(const SystemColorMappingOn&) = delete;
};

// A registry of the test's own, removed with it.
class PrivateRegistry {
public:
    PrivateRegistry() { env_.Set("KV_REGISTRY_FILE", dir_.File("registry.json")); }

private:
    platform::test::TempDir dir_;
    platform::test::EnvGuard env_;
};

// Whatever style a test installs, a plain one is in force after it.
class StyleRestorer {
public:
    ~StyleRestorer() {
        TkvStyle::SetWin10LookForbidden(false);
        TkvStyle::SetInstalledFontQuery({});
        TkvStyle::Install(nullptr);
        RemoveSystemColorMapping();
    }
};

}  // namespace kv::test
