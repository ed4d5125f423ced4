/*
 * Entry points for the run and its clean-up, which both refuse an incomplete parameter block
 * before using it.
 */
#include <tellurin/respdrv.h>

#include "base/entry.h"
#include "driver/cleanup.h"
#include "driver/run.h"

using namespace tellurin;

namespace {

// Tests the pointers only; an empty string passes, and the run fills in some of those.
bool is_complete(const RUX_PARAMETERS* block) {
    return block && block->response_file && block->source_path && block->product_directory &&
           block->configuration_name && block->target_directory && block->migrated_file && is_letter(block->boot_drive);
}

}  // namespace

uint16_t RUX_SHELL(RUX_PARAMETERS* parameters) {
    if (!is_complete(parameters)) return RUX_STOPPED;
    return guarded_entry<uint16_t>(RUX_STOPPED, [&] { return Run(*parameters).execute(); });
}

uint16_t RUX_CLEANUP(RUX_PARAMETERS* parameters) {
    if (!is_complete(parameters)) return RUX_STOPPED;
    const auto result = guarded_entry<uint16_t>(RUX_STOPPED, [&] { return clean_up_after_run(*parameters); });
    // A zero result keeps the final code already there.
    if (result != 0) parameters->final_code = result;
    return result;
}
