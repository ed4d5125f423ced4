/* RECODER: 256-byte translate tables between two code pages. See docs/formats/code-page-table.md. */
#ifndef TELLURIN_RECODER_H
#define TELLURIN_RECODER_H

#include <tellurin/export.h>

enum { RECODE_TABLE_SIZE = 256 };

enum RECODE_MODE {
    RECODE_ONE_TO_ONE = 0x01,          /* a permutation, which the opposite direction undoes */
    RECODE_SECOND_COUNTRY_LIST = 0x10, /* no country has equivalent characters, so these two change nothing */
    RECODE_FIRST_COUNTRY_LIST = 0x20,
    RECODE_THROUGH_FALLBACK = 0x40, /* what the target lacks comes from code page 65100; cancels RECODE_ONE_TO_ONE */
    RECODE_LINE_CONTROLS = 0x80     /* the ASCII-type page's byte 0x1C stands for the EBCDIC-type page's NEXT LINE */
};

enum RECODE_RESULT { RECODE_OK = 0, RECODE_BAD_SOURCE = 1, RECODE_BAD_TARGET = 2, RECODE_SYSTEM_ERROR = 3 };

enum BUILD_CODE { BUILD_DONE = 0, BUILD_TABLE_ERROR = 1, BUILD_SYSTEM_ERROR = 2 };
enum BUILD_SLOT { BUILD_SOURCE = 0, BUILD_TARGET = 1, BUILD_FALLBACK = 2 };

/* The subcodes of a table error for the source page. The slot is added to them. */
enum BUILD_SUBCODE {
    BUILD_PAGE_UNSUPPORTED = 1,
    BUILD_FILE_UNREADABLE = 3,
    BUILD_TOO_MANY_RECORDS = 6,
    BUILD_TOO_FEW_RECORDS = 9,
    BUILD_TOO_MANY_NAMES = 12,
    BUILD_FILE_MISSING = 15
};

typedef struct BUILD_RESULT {
    uint16_t code;
    uint16_t subcode;
    uint16_t system_code;
    uint16_t slot;
} BUILD_RESULT;

/* Table files are sought beside the active configuration, or without a running kernel in the product directory.
 * A byte without a counterpart becomes the low byte of `substitute`. The table is changed only on success. */
TELLURIN_EXPORT void RECODER(uint16_t source, uint16_t target, uint8_t* table, uint16_t mode, uint16_t substitute,
                             uint8_t* result);

/* The same with the table files of a given directory. */
TELLURIN_EXPORT void WUPBLDBE(uint16_t source, uint16_t target, uint8_t* table, uint16_t mode, uint16_t substitute,
                              const char* directory, uint16_t directory_length, BUILD_RESULT* result);

#endif
