// Files that hold secrets (client keys): owner-only from the first byte,
// written whole or not at all.
#pragma once

#include <optional>
#include <string>

namespace orvex::runtime {

// Writes `bytes` as `folder`/`name` with mode 0600, through a temporary file
// renamed into place, never following a link. The reason when it failed.
std::optional<std::string> write_private_file(const std::string& folder, const std::string& name,
                                              const std::string& bytes);

// The same for a path: its folder and its last part.
std::optional<std::string> write_private_file(const std::string& path, const std::string& bytes);

}  // namespace orvex::runtime
