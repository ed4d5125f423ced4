/*
 * Entry points that run the upgrade of a configuration and tell callers the path of its log. Both
 * turn the outcome into a result code.
 */
#include <tellurin/liftcfg.h>

#include "base/entry.h"
#include "upgrade/log.h"
#include "upgrade/upgrade.h"

using namespace tellurin;

void LIFTCFG(UPGRADE_CONTROL_BLOCK* block) {
    if (!block) return;
    block->result = guarded_entry<uint16_t>(UPGRADE_FAILED, [&] {
        return block->configuration ? upgrade::lift_configuration(*block) : uint16_t{UPGRADE_NOT_FOUND};
    });
    // These two results appear in both fields; any other leaves zero in the second.
    const bool repeated = block->result == UPGRADE_VERIFY_ERRORS || block->result == UPGRADE_FAILED;
    block->secondary_result = repeated ? block->result : 0;
}

uint16_t GET_UPGRADE_LOG_NAME(char* buffer, uint16_t buffer_size) {
    return guarded_entry<uint16_t>(UPGRADE_FAILED, [&] {
        // A null buffer is refused before the log object is built.
        return buffer && copy_c_text({buffer, buffer_size}, upgrade::UpgradeLog().path()) ? UPGRADE_DONE
                                                                                          : UPGRADE_FAILED;
    });
}
