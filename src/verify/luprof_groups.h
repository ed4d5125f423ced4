// What each link and directory entry writes into its copy of a pattern of LUPROF.DAT.
#pragma once

#include <string>
#include <vector>

#include "verify/context.h"

namespace tellurin::verify {

/// A text and where it goes. Lines count from 1 within the group and columns from 0. An empty text changes nothing.
struct Cell {
    size_t line;
    size_t column;
    std::string text;
};

/// In the order of writing: where two cells overlap, the later one holds.
using Cells = std::vector<Cell>;

Cells sdlc_cells(const SDLC_DLC_RECORD& link);
Cells idlc_cells(const IDLC_DLC_RECORD& link);
Cells lan_cells(const LAN_ADAPTER_ENTRY& adapter, const DlcNames& names);
Cells twinax_cells(const TWINAX_DLC_RECORD& link);

/// `adapter` is the link's slot, counted from 0.
Cells x25_link_cells(const X25_LINK_RECORD& link, const X25_DLC_RECORD& dlc, uint8_t adapter,
                     const X25Definitions& x25);
Cells x25_directory_cells(const X25_DIRECTORY_RECORD& entry, uint8_t adapter, const X25Definitions& x25);

/// Whether the entry has a place in the copy.
bool is_remote_sna(const X25_DIRECTORY_RECORD& entry);

}  // namespace tellurin::verify
