// A folder of the fuzzer's own under the system's temporary folder, made on first use and removed when the
// process ends.
#pragma once

#include "support/temp_folder.h"

#include <filesystem>

namespace norvanta::fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static const norvanta::support::TempFolder folder;
    return folder.Path();
}

}  // namespace norvanta::fuzz
