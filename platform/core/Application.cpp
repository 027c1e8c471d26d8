#include "platform/core/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>

namespace platform {
namespace {

std::size_t LastDelimiter(std::string_view path) { return path.find_last_of('/'); }

}  // namespace

std::string ExeName() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::string ExeDir() { return ExtractFileDir(ExeName()); }

std::vector<std::string> ProgramParams() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> params;
    std::string item;
    bool first = true;
    while (std::getline(in, item, '\0')) {
        if (!first) params.push_back(item);
        first = false;
    }
    return params;
}

std::string ComputerName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string ExtractFileName(std::string_view path) {
    const auto slash = LastDelimiter(path);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFilePath(std::string_view path) {
    const auto slash = LastDelimiter(path);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileDir(std::string_view path) {
    const auto slash = LastDelimiter(path);
    if (slash == std::string_view::npos) return {};
    // The root keeps its slash: the folder of "/x" is "/".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string ExtractFileExt(std::string_view path) {
    const auto dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.') return {};
    return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const auto dot = path.find_last_of("./");
    const std::string_view stem = dot != std::string_view::npos && path[dot] == '.' ? path.substr(0, dot) : path;
    return std::string(stem) + std::string(ext);
}

bool FileExists(std::string_view path) {
    struct stat st{};
    return ::stat(std::string(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st{};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    if (out.empty() || out.back() != '/') out.push_back('/');
    return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

void SleepMs(int milliseconds) {
    if (milliseconds <= 0) return;
    timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000L};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace platform
