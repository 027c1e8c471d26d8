#include "common/GlobalInterface.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <utility>

#include "platform/core/Application.h"

namespace kv {
namespace {

// Hooks are installed once at start-up but may be read from worker threads (the
// database layer logs from them), hence the lock and the atomic.
std::mutex g_hookLock;
std::shared_ptr<IMessages> g_messages;
PlainMessageBoxFn g_plainBox;
std::atomic<TGlobalLogger*> g_logger{nullptr};

// Like the platform's application title: the program's name without extension.
std::string ApplicationTitle() {
    try {
        return platform::ChangeFileExt(platform::ExtractFileName(platform::ExeName()), "");
    } catch (...) {
        return std::string();
    }
}

void DefaultPlainBox(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << std::endl;
}

}  // namespace

std::shared_ptr<TKomPrzekierowanie> KomPrzekierowanie;

bool KomPrzekierowanieAktywne() { return KomPrzekierowanie && KomPrzekierowanie->IsActive(); }

std::shared_ptr<IMessages> GlobalMessages() {
    std::lock_guard<std::mutex> lock(g_hookLock);
    return g_messages;
}

void SetGlobalMessages(std::shared_ptr<IMessages> messages) {
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_messages = std::move(messages);
}

TGlobalLogger* GlobalLogger() { return g_logger.load(std::memory_order_acquire); }

void SetGlobalLogger(TGlobalLogger* logger) { g_logger.store(logger, std::memory_order_release); }

void LogMsg(const std::string& text, int level) {
    if (TGlobalLogger* logger = GlobalLogger()) logger->Log(text, level);
}

void SetPlainMessageBox(PlainMessageBoxFn box) {
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_plainBox = std::move(box);
}

void PlainMessageBox(const std::string& text) {
    PlainMessageBoxFn box;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        box = g_plainBox;
    }
    if (box)
        box(ApplicationTitle(), text);
    else
        DefaultPlainBox(ApplicationTitle(), text);
}

void ShowErrorMsg(const std::string& text) {
    if (auto messages = GlobalMessages())
        messages->BladOk_OLite(text);
    else
        PlainMessageBox(text);
}

}  // namespace kv
