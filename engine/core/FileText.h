#pragma once
// Whole files read into memory, for the small text and settings files the engine keeps.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or none when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace engine
