/* NODEDEF3: turns the node definitions of a configuration of an older level into NAME.NDF and NAME.SEC. */
#ifndef TELLURIN_NODEDEF3_H
#define TELLURIN_NODEDEF3_H

#include <tellurin/liftcfg.h>

typedef struct CONTROL_INFO CONTROL_INFO;

/* Any other result is that of the NODEDEF or NODEDEF2 routine that failed. */
enum {
    MIGRATE_DONE = 0,
    MIGRATE_BAD_NAME = 23,
    MIGRATE_NOT_NEEDED = 62,   /* the profile does not use SNA; nothing is written */
    MIGRATE_INCOMPLETE = 63,   /* the profile lacks one of its areas, or has not been verified */
    MIGRATE_NOT_CONVERTED = 66 /* a definition has no counterpart, and cannot be left out */
};

/* As `mode`: the node starts its attach manager although the old configuration did not. */
enum { MIGRATE_KEEP_ATTACH_MANAGER = 2 };

/* Reads NAME.CFG, which is still at `level`, and NAME.CF2 if there is one; writes nothing unless `write` is set.
 * `network_name`, 8 characters, serves a node whose network is not known. `keyword_file` and `log_file` may be null.
 *
 * `info` is null, or an empty control info that receives the verbs; the records of its list 38 then name the link of
 * each 3270 session. `display_flags` count only without one. */
TELLURIN_EXPORT uint16_t MIGRATE_CONFIGURATION(const char* name, const char* keyword_file, const char* log_file,
                                               uint16_t display_flags, uint16_t unused1, const CONFIG_LEVEL* level,
                                               uint16_t write, const char* network_name, const void* unused2,
                                               uint8_t mode, CONTROL_INFO* info, const char* unused3);

#endif
