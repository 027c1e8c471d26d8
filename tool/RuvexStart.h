#pragma once
// The start-up of the administration tool (what TfRuvex's FormCreate runs), without windows:
// baza.set beside the program, the administrator login (factory-default password first, then
// passwords typed into the prompt), and the refusal of a Firebird Classic server on Linux.
// Messages go through the message box; the prompt through the installed view.

#include <functional>
#include <memory>
#include <string>

namespace kv {

class IPytHasloView;

// How the start-up ended.
enum class TRuvexStan {
    Complete,  // the main window waits for the operator
    Stopped,   // an error while the server information was read: shown, the later steps skipped
    Ended,     // the tool ends (no baza.set, prompt aborted, Classic server, settings unreadable)
};

inline constexpr const char* kBrakBazaSet =
    "Program Ruvex musi znajdować się w tym samym katalogu, co plik baza.set!";
inline constexpr const char* kNieprawidloweHaslo = "Nieprawidłowe hasło!";
// The server name of the login test when the settings name none and the protocol is local.
inline constexpr const char* kLocalServerOverTcp = "localhost";
inline constexpr const char* kSerwerClassic =
    "Wykryto serwer Firebird Classic na platformie Linux.\rProgram Ruvex nie może pracować z takim serwerem.";

class TRuvexStart {
public:
    // exePath: the program beside whose settings the tool works; empty: this program.
    explicit TRuvexStart(std::string exePath = {});

    // The administrator password prompt (the window's or the console's). Without one every
    // prompt counts as aborted.
    std::shared_ptr<IPytHasloView> PasswordView;
    // Handed to the server information reader (its pause before a message); empty: a real sleep.
    std::function<void(int milliseconds)> Pause;

    // The start-up sequence.
    TRuvexStan FormCreate();
    // One server test as "UserName" with the settings file of the program (silent on failure).
    bool CheckServerLogin(const std::string& UserName, const std::string& Password);
    // True when the server information reader reports the marker "LI ...".
    bool IsLinuxClassicServer();

    // --- state ---
    std::string Haslo;        // the typed password the server accepted; empty for the default one
    bool Przerwano = false;   // the operator aborted the prompt
    std::string fShared;      // SharedDir as read by the last server test

    // --- what the start-up found, for the main window ---
    std::string ServerVersion;
    std::string ServerImplementation;
    std::string SettingsFile;      // full path of the settings file read
    std::string DatabaseLocation;  // the connection path of the database directory

    int LoginTests() const { return loginTests_; }  // server tests made so far
    const std::string& ExePath() const { return exePath_; }

private:
    std::string exePath_;
    int loginTests_ = 0;
};

}  // namespace kv
