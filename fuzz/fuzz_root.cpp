/*
 * Gives a fuzz target a private directory tree that stands in for the drives, and puts files into
 * it. The root is made once per process and reused, so the public functions first go through
 * enter_root(), which creates it if needed and makes the boot drive current again. Between inputs
 * clear_drive() empties the drive but spares the product files, which lets install_product() skip
 * those already there. Setup that fails aborts the process.
 */
#include "fuzz_root.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/drive_path.h"
#include "base/text.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"

namespace tellurin::fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view product_directory = "TLLIB";
constexpr std::array<std::string_view, 5> product_files = {"TL.INI", "LUPROF.DAT", "OVKCFG.DAT", "OVKCFGT.DAT",
                                                           "VERBKEYS.CTL"};

std::string make_root() {
    std::string directory = fs::temp_directory_path() / "tellurin-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so directory holds the real name from here
    // on.
    if (!mkdtemp(directory.data())) std::abort();
    const std::string root = directory + "/root";
    // The directory of the boot drive is made before the root comes into use, and enter_root()
    // relies on it being there.
    fs::create_directories(concat(root, '/', host::boot_drive));
    host::use_root(root);
    host::set_variable("TELLURIN_PAUSE_LIMIT", "0");
    host::set_variable("TELLURIN_SKIP_FLUSH", "1");
    return root;
}

// The static local runs make_root() on the first call only.
const std::string& root() {
    static const std::string made = make_root();
    return made;
}

}  // namespace

void enter_root() {
    fs::current_path(concat(root(), '/', host::boot_drive));
    if (!host::enter_directory(concat(host::boot_drive, ":\\"))) std::abort();
}

std::string put_input(std::string_view path, const uint8_t* data, size_t size) {
    enter_root();
    const auto full = host::full_path(path);
    if (!full || !host::make_directories(directory_of(*full))) std::abort();
    std::ofstream file(host::native_path(*full).value(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing here brings a failed write to light before the target reads the file.
    if (!file.flush()) std::abort();
    return *full;
}

void clear_drive() {
    enter_root();
    std::error_code ignored;
    const fs::path drive = concat(root(), '/', host::boot_drive);
    for (const auto& entry : fs::directory_iterator(drive)) {
        if (entry.path().filename() != product_directory) fs::remove_all(entry, ignored);
    }
    if (!fs::exists(drive / product_directory)) return;
    for (const auto& entry : fs::directory_iterator(drive / product_directory)) {
        const std::string name = entry.path().filename();
        // Inside the product directory only the listed names survive, so anything else an input
        // left there is removed.
        if (std::ranges::find(product_files, name) == product_files.end()) fs::remove_all(entry, ignored);
    }
}

void install_product() {
    enter_root();
    const std::string directory = concat(host::boot_drive, ":\\", product_directory);
    host::set_variable("DPATH", directory);
    // The system's own profiles, which an upgrade fills in.
    if (!host::make_directories(concat(host::boot_drive, ":\\VNT"))) std::abort();
    for (const std::string_view name : product_files) {
        const std::string path = concat(directory, '\\', name);
        if (host::exists(path)) continue;
        // TL.INI starts out empty; the other files are copied from the data files.
        const std::string bytes = name == "TL.INI" ? std::string() : host::read_data_file(name).value();
        put_input(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

}  // namespace tellurin::fuzzing
