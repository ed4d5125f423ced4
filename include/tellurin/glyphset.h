/* GLYPHSET: searching and cutting text without splitting a double-byte character. XFERCP exports the same two. */
#ifndef TELLURIN_GLYPHSET_H
#define TELLURIN_GLYPHSET_H

#include <tellurin/export.h>

enum { CHAR_SCAN_DIFFERENT = 0x40, CHAR_SCAN_LAST = 0x80 };

typedef struct CHAR_SCAN_REQUEST {
    const char* text;
    uint16_t length;
    const char* character;
    uint16_t width; /* of the character: 1, or 2 (also written 0); any other finds nothing */
    uint8_t flags;
} CHAR_SCAN_REQUEST;

typedef struct TRUNC_REQUEST {
    char* field;
    uint16_t length;
} TRUNC_REQUEST;

/* The first or last character that is, or is not, the one sought; null when there is none. The last different
 * character is given by its last byte, so that the result tells the length of a text without its padding. */
TELLURIN_EXPORT const char* GLYPHSET(const CHAR_SCAN_REQUEST* request);

/* Blanks the field's last byte when it is the first half of a double-byte character. */
TELLURIN_EXPORT void QYMTRUNC(const TRUNC_REQUEST* request);

#endif
