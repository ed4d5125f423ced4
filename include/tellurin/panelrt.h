/* PANELRT: full-screen dialogs, driven by command texts. See docs/panel-dialogs.md. */
#ifndef TELLURIN_PANELRT_H
#define TELLURIN_PANELRT_H

#include <string.h>
#include <tellurin/export.h>

enum {
    DWL_MAX_REQUEST = 255,  /* bytes of a command text */
    DWL_VALUE_BUFFER = 512, /* bytes of the buffer that an exit routine gets */
    DWL_BINARY_MARK = 0xFF  /* what follows it in a command text is data, and keeps its case */
};

/* Return codes in rising severity. Each service adds its own. */
enum {
    DWL_DONE = 0,
    DWL_WARNING = 4,
    DWL_NOT_FOUND = 8,
    DWL_INVALID = 12,
    DWL_TRUNCATED = 16,
    DWL_SEVERE = 20,    /* also: this process belongs to no dialog */
    DWL_ABANDONED = 21, /* the user gave up the request, or ended the dialog */
    DWL_TOO_DEEP = 22,  /* too many requests are in progress inside each other */

    /* How the user left a panel: the results of DISPLAY and PANREAD. */
    DWL_ENTERED = 0,
    DWL_PICKED = 2,
    DWL_TIMED_OUT = 4,
    DWL_MOUSE_BUTTON = 5,
    DWL_QUIT = 6,
    DWL_END = 8,
    DWL_RETURN = 9,
    DWL_PANEL_TOO_WIDE = 10
};

/* CALLER_CONVENTION: how a program lays out its storage. The two mode bytes are its high and its low byte. */
enum {
    DWL_INTERPRETER = 0x8000,        /* 3-byte string descriptors, a string space and a table of variables */
    DWL_STRING_DESCRIPTORS = 0x4000, /* 4-byte string descriptors */
    DWL_ALTERNATE_FLOATS = 0x2000,   /* floating values as the two above have them, with the exponent last */
    DWL_PLAIN = 0x1000,
    DWL_BYTE_PREFIXES = 0x0800, /* one-byte length prefixes, word-aligned lists */
    DWL_BIG_ENDIAN = 0x0400,
    DWL_TERMINATED_ELEMENTS = 0x0200, /* a zero byte follows each element of an array */
    DWL_ALIGNED = 0x0100,             /* word-aligned lists */
    DWL_PLAIN_TOO = 0x0080
};

typedef struct SERVICE_DESCRIPTOR {
    uint16_t length;
    const char* text;
    void* data_base; /* what the 16-bit offsets of the conventions 0x8000 and 0x4000 count from */
} SERVICE_DESCRIPTOR;

/* Runs one dialog as the program's command line says, and ends the process. */
TELLURIN_EXPORT uint16_t _DWLCINI1(void);

/* Serves one request of the dialog's starter, or of a program that descends from it. */
TELLURIN_EXPORT void DWLPSRV(const SERVICE_DESCRIPTOR* descriptor, uint16_t* return_code, const uint8_t mode[2]);

/* What an exit routine is asked to do. */
enum {
    DWL_FETCH = 1,
    DWL_STORE = 2,
    DWL_SCROLL = 3,
    DWL_INITIALISE = 4,
    DWL_CURSOR_MOVED = 5,
    DWL_KEY_TYPED = 6,
    DWL_WHOLE_VALUE = 7,
    DWL_SCROLL_STATE = 8,
    DWL_NOTIFY = 9,
    DWL_COMMAND = 10
};

/* The answer to DWL_SCROLL_STATE: 10 bytes. */
typedef struct DWL_SCROLL_RECORD {
    uint16_t top_row;
    uint16_t left_column;
    uint16_t visible_rows;
    uint16_t visible_columns;
    uint8_t directions;
    uint8_t reserved;
} DWL_SCROLL_RECORD;

enum { DWL_MORE_ABOVE = 0x80, DWL_MORE_BELOW = 0x40, DWL_MORE_LEFT = 0x20, DWL_MORE_RIGHT = 0x10 };

/* What the VDEFARR request of a name with format U or X gave. */
typedef struct DWL_DEFINITION {
    void* storage;
    uint16_t length;
    uint16_t exit_word;
    void* address_2;
} DWL_DEFINITION;

/* With a result above 8 the value is the identifier or the text of a message for the user. */
typedef void DWL_EXIT_ROUTINE(const DWL_DEFINITION* definition, uint16_t operation, const char* name, char* value,
                              uint16_t* length, int16_t row, int16_t column, uint16_t* result);

/* An exit module exports DWLINIT, which defines its names with format X, and the routine DWLEXIT. */
typedef uint16_t DWL_INIT_ROUTINE(void);

/* The rest builds requests of the convention DWL_PLAIN: a text, then its data in order. */
typedef struct DWL_REQUEST {
    char text[DWL_MAX_REQUEST];
    size_t length; /* beyond the text when that overflowed, which DWLPSRV refuses */
    int has_data;
} DWL_REQUEST;

static inline void dwl_append(DWL_REQUEST* request, const void* bytes, size_t count) {
    if (request->length + count <= DWL_MAX_REQUEST) memcpy(request->text + request->length, bytes, count);
    request->length = request->length + count <= DWL_MAX_REQUEST ? request->length + count : DWL_MAX_REQUEST + 1;
}

static inline DWL_REQUEST dwl_request(const char* text) {
    DWL_REQUEST request = {{0}, 0, 0};
    dwl_append(&request, text, strlen(text));
    return request;
}

static inline void dwl_add_data(DWL_REQUEST* request, const void* bytes, size_t count) {
    if (!request->has_data) dwl_append(request, " \xFF", 2);
    request->has_data = 1;
    dwl_append(request, bytes, count);
}

static inline void dwl_add_word(DWL_REQUEST* request, uint16_t word) {
    const uint8_t bytes[2] = {(uint8_t)word, (uint8_t)(word >> 8)};
    dwl_add_data(request, bytes, sizeof bytes);
}

static inline void dwl_add_address(DWL_REQUEST* request, const void* address) {
    dwl_add_data(request, &address, sizeof address);
}

static inline uint16_t dwl_send(const DWL_REQUEST* request) {
    const SERVICE_DESCRIPTOR descriptor = {(uint16_t)request->length, request->text, NULL};
    const uint8_t mode[2] = {DWL_PLAIN >> 8, 0};
    uint16_t code = DWL_SEVERE;
    DWLPSRV(&descriptor, &code, mode);
    return code;
}

/* dwl_command("DISPLAY ORDER") */
static inline uint16_t dwl_command(const char* text) {
    const DWL_REQUEST request = dwl_request(text);
    return dwl_send(&request);
}

/* dwl_define("VDEFINE NAME C", name, sizeof name) */
static inline uint16_t dwl_define(const char* text, void* storage, uint16_t length) {
    DWL_REQUEST request = dwl_request(text);
    dwl_add_word(&request, length);
    dwl_add_address(&request, storage);
    return dwl_send(&request);
}

/* dwl_define_array("VDEFARR LIST C", rows, sizeof rows[0], count, &top_row, &left_column) */
static inline uint16_t dwl_define_array(const char* text, void* storage, uint16_t length, uint16_t count,
                                        void* address_1, void* address_2) {
    DWL_REQUEST request = dwl_request(text);
    dwl_add_word(&request, length);
    dwl_add_address(&request, storage);
    dwl_add_word(&request, count);
    dwl_add_address(&request, address_1);
    dwl_add_address(&request, address_2);
    return dwl_send(&request);
}

/* dwl_copy("VOBTAIN ZDAT S", date, &length), and likewise VUPDATE */
static inline uint16_t dwl_copy(const char* text, void* storage, uint16_t* length) {
    DWL_REQUEST request = dwl_request(text);
    dwl_add_address(&request, length);
    dwl_add_address(&request, storage);
    return dwl_send(&request);
}

#endif
