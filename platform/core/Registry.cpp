#include "platform/core/Registry.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Each key is {"keys": {name: key...}, "values": {name: string | integer}}; the
// file holds the root key. Names keep the spelling they were created with.
json NewKey() { return json{{"keys", json::object()}, {"values", json::object()}}; }

std::string Quoted(std::string_view name) { return "\u201E" + std::string(name) + "\u201D"; }

json LoadRoot() {
    const std::string path = TRegistry::StorageFile();
    std::ifstream in(path, std::ios::binary);
    if (!in) return NewKey();
    std::ostringstream buf;
    buf << in.rdbuf();
    json root = json::parse(buf.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw ERegistryException("Uszkodzony plik rejestru " + path);
    if (!root.contains("keys") || !root["keys"].is_object()) root["keys"] = json::object();
    if (!root.contains("values") || !root["values"].is_object()) root["values"] = json::object();
    return root;
}

void SaveRoot(const json& root) {
    namespace fs = std::filesystem;
    const fs::path path = TRegistry::StorageFile();
    const std::string failed = "Nie można zapisać pliku rejestru " + path.string();
    std::string text;
    try {
        text = root.dump(2);
    } catch (const json::exception&) {
        throw ERegistryException(failed + " (nieprawidłowy tekst UTF-8)");
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!ReplaceFileContents(path.string(), text)) throw ERegistryException(failed);
}

// The entry of `object` whose name matches without regard to case.
json::iterator FindEntry(json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (AnsiSameText(it.key(), name)) return it;
    return object.end();
}

// Walks from the root; with `create` the missing keys are added. Fills `names`
// with the stored spelling of every step.
json* Navigate(json& root, const std::vector<std::string>& parts, bool create,
               std::vector<std::string>* names = nullptr) {
    json* node = &root;
    if (names) names->clear();
    for (const auto& part : parts) {
        json& keys = (*node)["keys"];
        auto it = FindEntry(keys, part);
        if (it == keys.end()) {
            if (!create) return nullptr;
            keys[part] = NewKey();
            it = keys.find(part);
        }
        if (names) names->push_back(it.key());
        node = &it.value();
        if (!node->contains("values")) (*node)["values"] = json::object();
        if (!node->contains("keys")) (*node)["keys"] = json::object();
    }
    return node;
}

std::vector<std::string> SplitKey(std::string_view key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == '\\') {
            if (i > start) parts.emplace_back(key.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

TRegistry::TRegistry(RootKey root) : root_(root) {}

std::string TRegistry::StorageFile() {
    if (const char* file = std::getenv("KV_REGISTRY_FILE"); file && *file) return file;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/orvana/registry.json";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/orvana/registry.json";
}

std::vector<std::string> TRegistry::Resolve(std::string_view key) const {
    std::vector<std::string> parts;
    if (open_ && (key.empty() || key.front() != '\\')) parts = current_;
    for (auto& part : SplitKey(key)) parts.push_back(std::move(part));
    return parts;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const std::vector<std::string> parts = Resolve(key);
    json root = LoadRoot();
    std::vector<std::string> names;
    const bool existed = Navigate(root, parts, false, &names) != nullptr;
    if (!existed) {
        if (!canCreate) return false;
        Navigate(root, parts, true, &names);
        SaveRoot(root);
    }
    current_ = std::move(names);
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    if (!OpenKey(key, false)) return false;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey() {
    current_.clear();
    open_ = false;
    readOnly_ = false;
}

bool TRegistry::KeyExists(std::string_view key) {
    json root = LoadRoot();
    return Navigate(root, Resolve(key), false) != nullptr;
}

bool TRegistry::ValueExists(std::string_view name) {
    if (!open_) return false;
    json root = LoadRoot();
    json* node = Navigate(root, current_, false);
    return node && FindEntry((*node)["values"], name) != (*node)["values"].end();
}

std::string TRegistry::ReadString(std::string_view name) {
    if (!open_) return {};
    json root = LoadRoot();
    json* node = Navigate(root, current_, false);
    if (!node) return {};
    json& values = (*node)["values"];
    const auto it = FindEntry(values, name);
    if (it == values.end()) return {};
    if (!it->is_string()) throw ERegistryException("Nieprawidłowy typ danych wartości " + Quoted(name));
    return it->get<std::string>();
}

int TRegistry::ReadInteger(std::string_view name) {
    json root = LoadRoot();
    json* node = open_ ? Navigate(root, current_, false) : nullptr;
    if (node) {
        json& values = (*node)["values"];
        const auto it = FindEntry(values, name);
        if (it != values.end() && it->is_number_integer()) {
            const auto v = it->get<long long>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        }
        if (it != values.end())
            throw ERegistryException("Nieprawidłowy typ danych wartości " + Quoted(name));
    }
    throw ERegistryException("Wartość " + Quoted(name) + " nie istnieje w rejestrze");
}

void TRegistry::CheckWritable(std::string_view name) const {
    if (!open_) throw ERegistryException("Nie można zapisać wartości " + Quoted(name) + ": brak otwartego klucza");
    if (readOnly_)
        throw ERegistryException("Nie można zapisać wartości " + Quoted(name) + ": klucz otwarty tylko do odczytu");
}

namespace {

template <class Value>
void StoreValue(const std::vector<std::string>& keyPath, std::string_view name, Value value) {
    json root = LoadRoot();
    json* node = Navigate(root, keyPath, false);
    if (!node) throw ERegistryException("Nie można zapisać wartości " + Quoted(name) + ": klucz nie istnieje");
    json& values = (*node)["values"];
    const auto it = FindEntry(values, name);
    if (it != values.end())
        *it = value;
    else
        values[std::string(name)] = value;
    SaveRoot(root);
}

}  // namespace

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    CheckWritable(name);
    StoreValue(current_, name, std::string(value));
}

void TRegistry::WriteInteger(std::string_view name, int value) {
    CheckWritable(name);
    StoreValue(current_, name, value);
}

bool TRegistry::DeleteValue(std::string_view name) {
    CheckWritable(name);
    json root = LoadRoot();
    json* node = Navigate(root, current_, false);
    if (!node) return false;
    json& values = (*node)["values"];
    const auto it = FindEntry(values, name);
    if (it == values.end()) return false;
    values.erase(it);
    SaveRoot(root);
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    const std::vector<std::string> parts = Resolve(key);
    if (parts.empty()) return false;  // the root itself is not deletable
    json root = LoadRoot();
    json* parent = Navigate(root, {parts.begin(), parts.end() - 1}, false);
    if (!parent) return false;
    json& keys = (*parent)["keys"];
    const auto it = FindEntry(keys, parts.back());
    if (it == keys.end()) return false;
    keys.erase(it);
    SaveRoot(root);
    return true;
}

std::string TRegistry::CurrentPath() const {
    std::string path;
    for (const auto& part : current_) {
        if (!path.empty()) path.push_back('\\');
        path += part;
    }
    return path;
}

}  // namespace platform
