#include <tellurin/liftcfg.h>

#include "base/entry.h"
#include "upgrade/upgrade.h"

using namespace tellurin;

void LIFTCFG(UPGRADE_CONTROL_BLOCK* block) {
    if (!block) return;
    block->result = guarded_entry<uint16_t>(UPGRADE_FAILED, [&] {
        return block->configuration ? upgrade::lift_configuration(*block) : uint16_t{UPGRADE_NOT_FOUND};
    });
    const bool repeated = block->result == UPGRADE_VERIFY_ERRORS || block->result == UPGRADE_FAILED;
    block->secondary_result = repeated ? block->result : 0;
}
