#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/drives.h"

namespace tellurin {

/// Gives a benchmark empty drives of its own.
class ScratchRoot {
public:
    ScratchRoot() {
        if (!mkdtemp(directory_.data())) std::abort();
        host::use_root(directory_);
    }
    ~ScratchRoot() { std::filesystem::remove_all(directory_); }

private:
    std::string directory_ = std::filesystem::temp_directory_path() / "tellurin-bench-XXXXXX";
};

}  // namespace tellurin
