/* XFERCP: the code pages on offer, and translation for a file-transfer program. One transfer at a time per process. */
#ifndef TELLURIN_XFERCP_H
#define TELLURIN_XFERCP_H

#include <tellurin/glyphset.h>

enum CODE_PAGE_RESULT { CODE_PAGE_OK = 0, CODE_PAGE_INVALID = 1, CODE_PAGE_SYSTEM_ERROR = 3, CODE_PAGE_BAD_CLASS = 4 };

/* Blank-padded texts without terminators. */
typedef struct CODE_PAGE_LIST_ENTRY {
    char code_page[5]; /* right-aligned */
    char gap[4];
    char description[60];
    char end;
} CODE_PAGE_LIST_ENTRY;

/* The code pages of a class, 1 to 8, for the current country, then those of the user's table files. The caller
 * releases the list with free(), also after a failure. */
TELLURIN_EXPORT void WUPCPLST(uint16_t* result, uint16_t* count, CODE_PAGE_LIST_ENTRY** list, uint16_t page_class);
TELLURIN_EXPORT void WUPCPVAL(uint16_t* result, uint16_t code_page, uint16_t page_class);

/* Wraps a text into lines of exactly `width` bytes, all but the first indented. `length` gives the room in `output`
 * and receives the bytes used. 0, or 1 when the rest did not fit. */
TELLURIN_EXPORT uint16_t OVKMSGFM(uint16_t indent, uint16_t width, uint16_t* length, char* output, uint16_t text_length,
                                  const char* text);

/* The transfer program's own block. A flag counts when it is 1; the texts are blank-padded. */
#pragma pack(push, 1)
typedef struct FT_TRANSFER_REQUEST {
    uint8_t reserved1[84];
    uint16_t host_type; /* 2 or 3 */
    uint8_t reserved2[2];
    uint16_t ascii;
    uint16_t crlf;
    uint8_t reserved3[40];
    char pc_code_page[5]; /* right-aligned, like the next */
    char host_code_page[5];
    uint8_t reserved4[8];
    uint16_t no_shifts;
    uint16_t shifts;
    uint16_t blank;
    uint16_t release;
    char unit[8];
    char volume[6];
    char free_options[55];
    uint16_t delete_after;
    uint16_t user;
} FT_TRANSFER_REQUEST;
#pragma pack(pop)

/* Adds the host options that the request asks for to a command, as far as they fit, and gives its new length. */
TELLURIN_EXPORT uint16_t OVKFTADC(const FT_TRANSFER_REQUEST* request, uint16_t capacity, uint16_t length,
                                  char* command);

enum FT_CONVERSION { FT_SINGLE_BYTE = 1, FT_DOUBLE_BYTE = 2, FT_CONVERSION_ERROR = 9 };

/* The caller's message numbers. */
enum FT_MESSAGE {
    FT_NOT_DOUBLE_BYTE = 380,
    FT_NO_WORK_BLOCK = 381,
    FT_NO_OPTIONS = 385, /* from OVKFTGTB */
    FT_NO_MODULE = 385,  /* from a translation */
    FT_NO_PROCEDURE = 386,
    FT_NO_STORAGE = 388,
    FT_NOT_TRANSLATABLE = 390
};

enum { FT_ERROR_KIND = 4 };

typedef struct FT_ERROR_INFO {
    uint16_t kind; /* always FT_ERROR_KIND */
    uint16_t reserved;
    uint16_t system_code;
    uint16_t message;
} FT_ERROR_INFO;

typedef struct FT_PREPARATION {
    uint16_t converts;         /* 0 for an XMODEM transfer */
    const uint8_t* lead_bytes; /* of the work block, if there is one: pairs of first and last lead byte */
    uint16_t lead_bytes_length;
    uint16_t conversion;
    const FT_ERROR_INFO* error;
} FT_PREPARATION;

/* Begins a transfer. `command` is a run of NUL-terminated texts that ends with an empty one. */
TELLURIN_EXPORT FT_PREPARATION OVKFTGTB(const char* command, uint16_t reserved, uint16_t host_code_page,
                                        uint16_t pc_code_page);

enum FT_STATE { FT_COMPLETE = 0, FT_OUTPUT_FULL = 1, FT_INPUT_LEFT_OVER = 2, FT_TRANSLATION_ERROR = 9 };

typedef struct FT_TRANSLATION {
    uint16_t done; /* 1 when nothing is kept for the next call */
    uint16_t length;
    uint16_t state;
    const FT_ERROR_INFO* error;
} FT_TRANSLATION;

/* Translate the first `length` bytes of the buffer in place, to EBCDIC and from it. What does not fit, and the first
 * half of a double-byte character at a block's end, is kept for the next call, whose `length` may be 0. */
TELLURIN_EXPORT FT_TRANSLATION OVKFTATE(uint16_t upper_case, uint16_t last_block, uint16_t capacity, char* buffer,
                                        uint16_t length);
TELLURIN_EXPORT FT_TRANSLATION OVKFTETA(uint16_t upper_case, uint16_t last_block, uint16_t capacity, char* buffer,
                                        uint16_t length);

typedef struct FT_REPLY {
    uint16_t recognised; /* 1 for the identifiers TRANS003, TRANS124 and INW00... */
    uint16_t number;     /* of a recognised identifier */
    uint16_t length;     /* of the text before the end marker */
} FT_REPLY;

/* Makes the host program's reply fit to be shown: the end marker "$" becomes a blank, and the number of a recognised
 * identifier loses its leading zeros. */
TELLURIN_EXPORT FT_REPLY OVKFTRTN(char* reply, uint16_t length, uint16_t reserved1, uint16_t reserved2);

typedef struct FT_ANCHOR {
    uint16_t valid;
    const void* data; /* the same for the life of the process, and not to be looked into */
} FT_ANCHOR;

TELLURIN_EXPORT FT_ANCHOR OVKFTPAN(void);

#endif
