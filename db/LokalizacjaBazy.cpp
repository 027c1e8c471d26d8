#include "db/LokalizacjaBazy.h"

#include <cstdio>
#include <filesystem>

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/Registry.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

constexpr const char* kSection = "MAIN";

std::string& SharedDirectoryStorage() {
    static std::string dir;
    return dir;
}

// A Boolean stored as an integer; an empty or non-numeric value counts as missing.
bool ReadIntBool(const platform::TIniFile& ini, const char* key, bool defaultValue) {
    std::int32_t value = 0;
    if (!platform::TryStrToInt(ini.ReadString(kSection, key, ""), value)) return defaultValue;
    return value != 0;
}

}  // namespace

TProtocol ProtocolFromSettings(bool remoteSerwer, std::uint8_t protocolName) {
    if (!remoteSerwer) return TProtocol::Local;
    switch (protocolName) {
        case npTCP: return TProtocol::TCP;
        case npNamedPipes: return TProtocol::NamedPipe;
        case npSPX: return TProtocol::SPX;
        default: return TProtocol::Local;
    }
}

const char* ProtocolName(TProtocol protocol) {
    switch (protocol) {
        case TProtocol::TCP: return "TCP";
        case TProtocol::SPX: return "SPX";
        case TProtocol::NamedPipe: return "NamedPipe";
        case TProtocol::Local: return "Local";
    }
    return "Local";
}

const std::string& SharedDirectory() { return SharedDirectoryStorage(); }
void SetSharedDirectory(std::string dir) { SharedDirectoryStorage() = std::move(dir); }

std::string ChooseSettingsFile(const std::string& aIniFile, const std::string& exePath) {
    const std::string exeDir = platform::ExtractFileDir(exePath);
    std::string chosen = aIniFile.empty() ? JoinPath(exeDir, "baza.set") : aIniFile;
    // Sibling programs named TOLKAVEN... keep their own settings file NAME.set. The name is the
    // executable's base name; on Linux there is usually no extension to strip.
    const std::string file = platform::ExtractFileName(exePath);
    const std::string ext = platform::ExtractFileExt(file);
    const std::string base = file.substr(0, file.size() - ext.size());
    if (platform::AnsiUpperCase(base).rfind("TOLKAVEN", 0) == 0) chosen = JoinPath(exeDir, base + ".set");
    return chosen;
}

TLokalizacjaBazyFile::TLokalizacjaBazyFile(const std::string& aIniFile)
    : TLokalizacjaBazyFile(aIniFile, platform::ExeName()) {}

TLokalizacjaBazyFile::TLokalizacjaBazyFile(const std::string& aIniFile, const std::string& exePath)
    : FExeDir(platform::ExtractFileDir(exePath)),
      FIniFileName(ChooseSettingsFile(aIniFile, exePath)),
      FiniFile(std::make_unique<platform::TIniFile>(FIniFileName)) {
    DatabaseDir = JoinPath(FExeDir, "BAZA");
    SharedDir = JoinPath(FExeDir, "SHARED");
    ProfileDir = SharedDir;
}

TLokalizacjaBazyFile::~TLokalizacjaBazyFile() = default;

std::string TLokalizacjaBazyFile::FileName() const { return platform::ExtractFileName(FIniFileName); }

void TLokalizacjaBazyFile::LoadFields() {
    const platform::TIniFile& ini = *FiniFile;
    RemoteSerwer = ReadIntBool(ini, "REMOTE", true);
    SerwerName = ini.ReadString(kSection, "SERWER_NAME", "localhost");
    ProtocolName = static_cast<std::uint8_t>(ini.ReadInteger(kSection, "PROTOCOL_NAME", 0) & 0xFF);
    DatabaseDir = ini.ReadString(kSection, "DATABASE_DIR", "");
    if (DatabaseDir.empty()) DatabaseDir = JoinPath(FExeDir, "BAZA");
    SharedDir = ini.ReadString(kSection, "SHARED_DIR", "");
    if (SharedDir.empty()) SharedDir = JoinPath(FExeDir, "SHARED");
    SetSharedDirectory(SharedDir);
    ProfileDir = ini.ReadString(kSection, "PROFIL_DIR", "");
    if (ProfileDir.empty()) ProfileDir = SharedDir;
    DatabaseFileExt = ini.ReadString(kSection, "DATABASE_FILE_EXT", "");
    if (DatabaseFileExt.empty()) DatabaseFileExt = ".gdb";
}

void TLokalizacjaBazyFile::Load() {
    try {
        LoadFields();
    } catch (const std::exception& e) {
        // One message, then a silent abort so the caller's operation ends without a second one.
        ShowErrorMsg(std::string("Błąd czytania ustawień dostępu do bazy danych.\r") + e.what());
        platform::Abort();
    }
}

std::string TLokalizacjaBazyFile::RegistryPath() const {
    if (!RemoteSerwer) return DatabaseDir;
    switch (ProtocolName) {
        case npTCP: return SerwerName + ":" + DatabaseDir;
        case npNamedPipes: return "\\\\" + SerwerName + "\\" + DatabaseDir;
        case npSPX: return SerwerName + "@" + DatabaseDir;
        default: return {};
    }
}

void TLokalizacjaBazyFile::Save() {
    // All seven keys in one replacement of the file: a value the file cannot hold stops the
    // save before anything is written, so programs never meet half-saved settings.
    platform::TIniFile::TChanges ini(*FiniFile);
    ini.WriteString(kSection, "REMOTE", RemoteSerwer ? "1" : "0");
    ini.WriteString(kSection, "SERWER_NAME", SerwerName);
    ini.WriteInteger(kSection, "PROTOCOL_NAME", ProtocolName);
    ini.WriteString(kSection, "DATABASE_DIR", DatabaseDir);
    ini.WriteString(kSection, "SHARED_DIR", SharedDir);
    ini.WriteString(kSection, "PROFIL_DIR", ProfileDir);
    ini.WriteString(kSection, "DATABASE_FILE_EXT", DatabaseFileExt);
    ini.Commit();

    platform::TRegistry registry;
    if (registry.OpenKey(RegistryKey, false)) {
        registry.WriteString(RegistryValue, RegistryPath());
        registry.CloseKey();
    }
}

void TLokalizacjaBazyFile::MakeBackup() {
    std::error_code ignored;
    std::filesystem::copy_file(FIniFileName, FIniFileName + "~",
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

void TLokalizacjaBazyFile::DeleteBackup() {
    std::error_code ignored;
    std::filesystem::remove(FIniFileName + "~", ignored);
}

void TLokalizacjaBazyFile::RestoreFromBackup() {
    const std::string backup = FIniFileName + "~";
    if (!platform::FileExists(backup)) return;
    FiniFile.reset();
    std::error_code ignored;
    std::filesystem::remove(FIniFileName, ignored);
    std::filesystem::rename(backup, FIniFileName, ignored);
    FiniFile = std::make_unique<platform::TIniFile>(FIniFileName);
}

}  // namespace kv
