#pragma once
// Small file helpers shared by every subsystem.
#include <optional>
#include <string>

namespace lumora {

std::optional<std::string> readFile(const std::string& path);
// Writes to a temporary file in the same directory and renames it over the target, so a
// crash mid-write leaves the old file whole. Answers false on failure (nothing is logged).
[[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates the directory with its parents; answers whether it exists afterwards.
[[nodiscard]] bool createDirectories(const std::string& path);
std::string joinPath(const std::string& directory, const std::string& name);

}  // namespace lumora
