// ruvex: the suite's database administration tool. Without arguments it runs in its window;
// with --console it shows no window and talks on standard input and output.

#include <QApplication>

#include <cstring>
#include <iostream>

#include "tool/ConsoleTerminal.h"
#include "tool/ProcessSignals.h"
#include "tool/PytHaslo.h"
#include "tool/RuvexConsole.h"
#include "tool/RuvexStart.h"
#include "tool/qt/PytHasloDialog.h"
#include "tool/qt/RuvexMain.h"

namespace {

constexpr const char* kUsage =
    "Użycie: ruvex [--console]\n"
    "  bez argumentów  okno programu\n"
    "  --console       bez okna: komunikaty i pytania na terminalu\n";

int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallRuvexQt();
    kv::TRuvexStart start;
    start.PasswordView = std::make_shared<kv::TPytHasloQtView>();
    kv::TfRuvex window(start);
    if (window.Stan() == kv::TRuvexStan::Ended) return 1;
    window.show();
    app.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    kv::EndOnInterruptSignals();
    if (argc == 1) return RunWindow(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--console") == 0) {
        const kv::TConsoleTerminal terminal;  // as it was, on every way out
        return kv::RunRuvexConsole(std::cin, std::cout);
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << "ruvex: nieprawidłowe wywołanie\n" << kUsage;
    return 2;
}
