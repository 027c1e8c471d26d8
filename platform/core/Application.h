#pragma once
// The running program and file-name helpers.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string ExeName();  // full path of the running executable
std::string ExeDir();   // its folder, without trailing '/'
// The program's parameters as it was started, without the program itself.
std::vector<std::string> ProgramParams();
// The name of this computer (its host name); empty when the system does not tell.
std::string ComputerName();

std::string ExtractFileName(std::string_view path);
std::string ExtractFileDir(std::string_view path);       // without trailing '/'
std::string ExtractFilePath(std::string_view path);      // with trailing '/'
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExtractFileExt(std::string_view path);       // with the dot; empty when none
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

void SleepMs(int milliseconds);

}  // namespace platform
