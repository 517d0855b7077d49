/*
 * Makes a uniquely named directory with mkdtemp; if that fails, path_ stays empty and ok() is
 * false.
 */
#include "app/sim/temporary_folder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
