/* UPGRADE: what an interactive configuration program needs to lift a configuration. */
#ifndef TELLURIN_UPGRADE_H
#define TELLURIN_UPGRADE_H

#include <tellurin/siteproc.h>

TELLURIN_EXPORT void ZANUPGRD(UPGRADE_REQUEST* request);

/* What suits this workstation's keyboard and country. The texts end with a NUL. */
typedef struct KEYBOARD_DEFAULTS {
    uint16_t kind;        /* in: 2 asks for the second set of the Japanese tables */
    char first_table[9];  /* for the AT keyboard */
    char second_table[9]; /* for the enhanced keyboard */
    char third_table[9];  /* in double-byte countries only */
    uint16_t host_code_page;
    uint16_t pc_code_page;
    char layout[3];
    char sub_layout[5];
    uint16_t keyboard_code_page;
    uint16_t hardware_id;
    uint16_t country;
} KEYBOARD_DEFAULTS;

/* With the last two the values are those of the United States. */
enum { KEYBOARD_KNOWN = 0, KEYBOARD_UNKNOWN = 1, KEYBOARD_NOT_QUERIED = 8 };

TELLURIN_EXPORT uint16_t CALLGETKBDFLT(KEYBOARD_DEFAULTS* defaults);

#endif
