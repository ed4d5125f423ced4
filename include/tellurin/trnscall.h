/* TRNSCALL: converts double-byte characters between a workstation's and a host's code page. XFERCP loads it by name. */
#ifndef TELLURIN_TRNSCALL_H
#define TELLURIN_TRNSCALL_H

#include <tellurin/export.h>

typedef struct TRNSDT_REQUEST {
    uint16_t size; /* of this block */
    uint16_t characters;
    uint16_t length; /* twice the characters */
    char* text;      /* double-byte characters only, without shifts; converted in place */
    uint16_t source_code_page;
    uint16_t target_code_page;
} TRNSDT_REQUEST;

enum { TRNSDT_OK = 0, TRNSDT_BAD_REQUEST = 1, TRNSDT_BAD_CODE_PAGES = 2, TRNSDT_BAD_CHARACTER = 3 };

/* The text is changed only on success. */
TELLURIN_EXPORT uint16_t TRNSDT(const TRNSDT_REQUEST* request);

#endif
