/* LIFTCFG: lifts a configuration profile of an older level to 2.0.0, in place. One upgrade runs at a time per root. */
#ifndef TELLURIN_LIFTCFG_H
#define TELLURIN_LIFTCFG_H

#include <tellurin/export.h>

enum {
    UPGRADE_DONE = 0,
    UPGRADE_NOT_FOUND = 1,
    UPGRADE_NOT_A_PROFILE = 2,
    UPGRADE_UNKNOWN_LEVEL = 3,
    UPGRADE_IN_USE = 5,
    UPGRADE_NOT_NEEDED = 6,     /* it is at 2.0.0 already */
    UPGRADE_NOT_VERIFIED = 13,  /* the old configuration was changed and not verified, or failed its verify */
    UPGRADE_VERIFY_ERRORS = 17, /* lifted, but with errors */
    UPGRADE_FAILED = 22         /* the old files are back in place */
};

typedef struct CONFIG_LEVEL {
    uint8_t version;
    uint8_t release;
    uint8_t modification;
} CONFIG_LEVEL;

/* The caller zeroes the block and sets `configuration`. */
typedef struct UPGRADE_CONTROL_BLOCK {
    char* configuration;       /* the .CFG file; UPGRADE_VERIFY_ERRORS cuts the extension off, unless `keep` is 1 */
    uint16_t profile_handle;   /* the caller's when `open_marker` is set; afterwards the one that LIFTCFG opened */
    uint16_t keep;             /* 1: the caller's handle is not closed first, and no copy of the old files stays */
    const void* open_marker;   /* not null: the caller holds the profile open */
    uint16_t source_handle;    /* of the saved old profile */
    uint16_t data_file_open;   /* not 0: `data_file_handle` is the caller's */
    uint16_t data_file_handle; /* of OVKCFG.DAT */
    uint16_t secondary_result; /* repeats UPGRADE_VERIFY_ERRORS and UPGRADE_FAILED; otherwise 0 */
    uint16_t result;           /* UPGRADE_... */
    CONFIG_LEVEL level;        /* out: the level it is lifted from */
    uint16_t migration_failed; /* out: 1 when the node definitions could not be migrated */
} UPGRADE_CONTROL_BLOCK;

/* The outcome is in the block, and its reasons are in the upgrade log. The old files are saved in the product directory
 * as OVKnnnn.CFG, .NDF, .CF2 and .SEC meanwhile. The profile is replaced, so nobody else may have it open, and none of
 * the handles that LIFTCFG opened is open afterwards. */
TELLURIN_EXPORT void LIFTCFG(UPGRADE_CONTROL_BLOCK* block);

/* Gives the full name of the upgrade log. UPGRADE_DONE, or UPGRADE_FAILED when it is not known or does not fit. */
TELLURIN_EXPORT uint16_t GET_UPGRADE_LOG_NAME(char* buffer, uint16_t buffer_size);

#endif
