// A folder of the fuzzer's own under the system's temporary folder, made on first use and removed when the
// process ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fuzz {

inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path Path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "norvanta-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
            Path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
    };
    static const Folder folder;
    return folder.Path;
}

}  // namespace fuzz
