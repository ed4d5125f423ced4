// What must be on the boot drive before a run can start.
#pragma once

#include <tellurin/respdrv.h>

#include <string_view>

#include "host/error.h"

namespace tellurin::installer {

constexpr const char* installer_directory = R"(C:\VNT\TLSETUP)";

/// Creates whatever is missing of the system profiles and the installer directory. A data file there is replaced only
/// when the shipped one is newer.
host::Result<> lay_out_root();

/// Empties the work directory, and takes back a TL.INI that a killed run had created.
host::Result<> clear_leftovers(const RUX_PARAMETERS& block);

/// Deletes the file, read-only or not, if it is there.
host::Result<> discard_file(std::string_view path);

}  // namespace tellurin::installer
