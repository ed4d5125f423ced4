// What the installer keeps in the product directory and under the root. See docs/formats/installed-product.md.
#pragma once

#include <tellurin/respdrv.h>

#include <string>
#include <string_view>

#include "host/error.h"

namespace tellurin::installer {

/// Lies in the work directory and holds the path of a TL.INI that the run has created. Should the run be killed, the
/// next one learns from it that the product is not installed there after all.
constexpr std::string_view new_settings_marker = "TLINI.NEW";

/// A missing file reads as empty.
host::Result<std::string> read_if_present(std::string_view path);

std::string settings_path(const RUX_PARAMETERS& block);

/// A TL.INI for a product that is being installed.
host::Result<> create_settings(const RUX_PARAMETERS& block);

/// Stores the workstation type and, unless the run only changed some other configuration, the default configuration.
host::Result<> update_settings(const RUX_PARAMETERS& block);

/// Puts the directory first in the saved search path of that name.
host::Result<> save_in_search_path(std::string_view name, std::string_view directory);

host::Result<> find_installed_components(RUX_PARAMETERS& block);
/// Writes the bundle list and adds the components that are to be installed. None is ever taken away.
host::Result<> install_components(const RUX_PARAMETERS& block);

/// Adds the block's start-up lines to STARTUP.LST, but none that is there already.
host::Result<> save_startup_lines(const RUX_PARAMETERS& block);

}  // namespace tellurin::installer
