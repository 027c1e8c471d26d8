// Uses one piece of each layer it links: the common unit, the catalogue (embedded resources),
// the access layer (and with it fbclient) and the Qt message box.
#include "catalogue/OrvanaString.h"
#include "common/Global.h"
#include "db/access/FIBDatabase.h"
#include "ui/messages/qt/KomQtPresenter.h"

#include <iostream>

int main() {
    void (*install)() = &kv::InstallQtMessages;
    const auto version = kv::ParseServerVersion("LI-V3.0.11.33637 Firebird 3.0");
    std::cout << kv::TokenCount("a;b;c", ';') << ' ' << kv::GetOrvanaString("resTAK") << ' '
              << version[0] << '.' << version[1] << '.' << version[2] << ' '
              << (install != nullptr ? "qt" : "-") << '\n';
    return 0;
}
