/* CFGKIT: what the configuration libraries share: fields and texts, messages, buffered files and character classes.
 * A field is an address and a length and needs no NUL; a text ends with one. */
#ifndef TELLURIN_CFGKIT_H
#define TELLURIN_CFGKIT_H

#include <tellurin/export.h>

/* Fields and texts */

TELLURIN_EXPORT uint8_t SET_FIELD(void* field, uint8_t byte, uint16_t length);
TELLURIN_EXPORT void SET_STRING(char* text, uint8_t byte);
/* 0 for null. */
TELLURIN_EXPORT uint16_t STRING_LENGTH(const char* text);
TELLURIN_EXPORT void* COPY_FIELD(void* destination, const void* source, uint16_t length);
/* Returns the length. */
TELLURIN_EXPORT uint16_t COPY_STRING(char* destination, const char* source);
TELLURIN_EXPORT uint16_t CONCATENATE_STRING(char* destination, const char* source);

/* -1, 0 or 1, by unsigned bytes; without `exact`, in upper case. */
TELLURIN_EXPORT int16_t COMPARE_FIELD(const void* first, const void* second, uint16_t length, uint16_t exact);
TELLURIN_EXPORT int16_t COMPARE_STRING(const char* first, const char* second, uint16_t exact);

/* The first such byte that is no part of a double-byte character, or null. */
TELLURIN_EXPORT char* SCAN_FIELD(const void* field, uint8_t byte, uint16_t length);
TELLURIN_EXPORT char* SCAN_STRING(const char* text, uint8_t byte);

TELLURIN_EXPORT char UPPER_CASE_CHAR(char character);
TELLURIN_EXPORT uint16_t UPPER_CASE_FIELD(void* field, uint16_t length);
TELLURIN_EXPORT uint16_t UPPER_CASE_STRING(char* text);

/* Copies the field into `buffer` (length + 1 bytes, or the field itself) and, unless it holds a NUL already, ends it
 * before its trailing blanks. */
TELLURIN_EXPORT void MAKE_ASCII_FIELD_STRING(const void* field, uint16_t length, char* buffer);

/* 1 for a lead byte of the process's code page. */
TELLURIN_EXPORT uint16_t ISDBCSCHAR(uint8_t byte);

/* 0 to 15; bit 7 is set for a character that is no digit. */
TELLURIN_EXPORT uint16_t ASCII_TO_HEX_CHAR(char digit);
/* Packs pairs of digits; an odd last digit fills a high half. Returns the number of digits. */
TELLURIN_EXPORT uint16_t ASCII_TO_HEX_FIELD(void* bytes, const char* digits, uint16_t length);
TELLURIN_EXPORT uint16_t ASCII_TO_HEX_STRING(void* bytes, const char* digits);

/* These two put the text in upper case. 0 for an empty text; -1 for a bad digit or a number beyond 32 bits. */
TELLURIN_EXPORT int32_t ASCII_TO_HEX_LONG_STRING(char* text);
TELLURIN_EXPORT int32_t ASCII_TO_LONG_STRING(char* text);

TELLURIN_EXPORT char HEX_TO_ASCII_CHAR(uint8_t value);
/* Two digits for each of `length` bytes, which is returned. */
TELLURIN_EXPORT uint16_t HEX_TO_ASCII_FIELD(const void* bytes, char* digits, uint16_t length);
TELLURIN_EXPORT uint16_t HEX_TO_ASCII_STRING(const void* bytes, char* digits, uint16_t length);
/* `text` holds 12 bytes. */
TELLURIN_EXPORT void LONG_TO_ASCII_STRING(int32_t value, char* text);

/* In place; each returns the length. */
TELLURIN_EXPORT uint16_t ASCII_TO_EBCDIC_FIELD(void* field, uint16_t length);
TELLURIN_EXPORT uint16_t ASCII_TO_EBCDIC_STRING(char* text);
TELLURIN_EXPORT uint16_t EBCDIC_TO_ASCII_FIELD(void* field, uint16_t length);
TELLURIN_EXPORT uint16_t EBCDIC_TO_ASCII_STRING(char* text);

/* Messages */

/* Which messages are shown on standard output. */
enum MESSAGE_DISPLAY_FLAGS {
    MESSAGE_SHOW_INFORMATION = 0x01,
    MESSAGE_SHOW_WARNINGS = 0x02,
    MESSAGE_SHOW_ERRORS = 0x04,
    MESSAGE_SHOW_SEVERE = 0x08,
    MESSAGE_SHOW_ALL = 0x0F
};

/* The first four put a heading before a caller's text. One less than each has no heading, and one more has blanks in
 * its place. */
enum MESSAGE_TYPE {
    MESSAGE_TYPE_INFORMATION = 2,
    MESSAGE_TYPE_WARNING = 5,
    MESSAGE_TYPE_ERROR = 8,
    MESSAGE_TYPE_SEVERE = 11,
    MESSAGE_TYPE_SUMMARY = 13, /* shown when any display flag is set */
    MESSAGE_TYPE_LOG_ONLY = 14
};

enum { MESSAGE_TEXT_LIMIT = 2048 };

/* Shows message APNnnnn as `display_flags` say, and logs it unless `log_switch` is null. A `text` stands in for the
 * numbered one and is shown in lines of 77 characters. */
TELLURIN_EXPORT void DISPLAY_MESSAGE(const char* text, uint16_t message, const void* log_switch, uint16_t type,
                                     uint16_t display_flags, uint16_t insert_count, const char* const* inserts);

/* The log of the process from now on; null for the default log. Returns its argument. */
TELLURIN_EXPORT const char* SET_LOG_FILENAME(const char* file_name);
/* Accepted from callers that choose a form of log; there is only one. Returns its argument. */
TELLURIN_EXPORT uint16_t LOG_MESSAGES_TO_DAT_FILE(uint16_t flag);
/* Whether a message has gone to the default log since the last reset. */
TELLURIN_EXPORT uint16_t ARE_DEF_MSG_LOGGED(void);
TELLURIN_EXPORT void RESET_DEF_MSG_LOGGED(void);

/* Replace %1 to %4 in `text`, which must have room for the result, and return the new length. When the result would
 * be longer than MESSAGE_TEXT_LIMIT they return the host's code 87 and leave the text alone. */
TELLURIN_EXPORT uint16_t INSERT_MESSAGE_ONE_PARM(char* text, const char* first);
TELLURIN_EXPORT uint16_t INSERT_MESSAGE_TWO_PARMS(char* text, const char* first, const char* second);
TELLURIN_EXPORT uint16_t INSERT_MESSAGE_THREE_PARMS(char* text, const char* first, const char* second,
                                                    const char* third);
TELLURIN_EXPORT uint16_t INSERT_MESSAGE_FOUR_PARMS(char* text, const char* first, const char* second, const char* third,
                                                   const char* fourth);

/* Appends a text of MSGHOARD.PML, and a second unless its number is 0, to the text in `buffer`, as far as there is
 * room. 1 when a text cannot be had, else 0. `anchor` is not used. */
TELLURIN_EXPORT uint16_t GET_TEXT_STRING(const void* anchor, uint16_t text, uint16_t second_text, char* buffer,
                                         uint16_t size);
/* The same and then CR LF. */
TELLURIN_EXPORT uint16_t GET_TEXT_STRING_LINE(const void* anchor, uint16_t text, uint16_t second_text, char* buffer,
                                              uint16_t size);

enum { DATE_TIME_NO_COUNTRY = 110 };

/* The time (7 bytes) and the date (9 bytes) as the country writes them: "12:05a", "12-31-99". */
TELLURIN_EXPORT uint16_t GET_DATE_TIME(char* time, char* date, uint16_t* host_result);

/* Files an error record. `module` is a field of 8 characters. */
TELLURIN_EXPORT uint16_t LOG_DOS_ERROR(uint32_t error, uint16_t value, const char* module);

/* Buffered files. Each call returns 0, a host result, or one of: */

enum { FILE_SHORT_WRITE = 10, FILE_NO_END_MARK = 11, FILE_PUSH_BACK_FULL = 12 };

/* The step that failed, stored through `error` unless that is null. */
typedef uint32_t FILE_ERROR_CODE;
enum {
    FILE_ERROR_OPEN = 0x47100000,
    FILE_ERROR_READ = 0x01900000,
    FILE_ERROR_WRITE = 0x02900000,
    FILE_ERROR_SEEK = 0x3B100000,
    FILE_ERROR_CLOSE = 0x3C100000,
    FILE_ERROR_ALLOCATE = 0x22100000
};

enum { FILE_SEEK_START = 0, FILE_SEEK_CURRENT = 1, FILE_SEEK_END = 2 };
enum { FILE_BUFFER_LENGTH = 4096, FILE_PUSH_BACK_LIMIT = 10 };

typedef struct BUFFERED_FILE BUFFERED_FILE;

/* `mode` is "r", "w" or "a"; then "t" for a text, which gets a closing Ctrl-Z, or "b"; then "l" to keep other writers
 * out. `*file` is null after a failure. */
TELLURIN_EXPORT uint16_t OPEN_FILE(const char* name, BUFFERED_FILE** file, const char* mode, uint16_t buffer_length,
                                   FILE_ERROR_CODE* error);
TELLURIN_EXPORT uint16_t INHERIT_FILE(uint16_t handle, BUFFERED_FILE** file, const char* mode, uint16_t buffer_length,
                                      FILE_ERROR_CODE* error);
TELLURIN_EXPORT uint16_t READ_FILE(BUFFERED_FILE* file, void* buffer, uint16_t length, uint16_t* bytes_read,
                                   FILE_ERROR_CODE* error);
/* Ctrl-Z at the end. */
TELLURIN_EXPORT uint16_t GET_CHAR(BUFFERED_FILE* file, char* character, FILE_ERROR_CODE* error);
/* Pushes a character back; there is always room for FILE_PUSH_BACK_LIMIT. */
TELLURIN_EXPORT uint16_t PUT_CHAR(BUFFERED_FILE* file, char character);
TELLURIN_EXPORT uint16_t WRITE_FILE(BUFFERED_FILE* file, const void* data, uint16_t length, FILE_ERROR_CODE* error);
TELLURIN_EXPORT uint16_t FLUSH_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error);
/* FILE_SEEK_CURRENT counts from the next unread byte. */
TELLURIN_EXPORT uint16_t SEEK_FILE(BUFFERED_FILE* file, uint16_t method, int32_t distance, FILE_ERROR_CODE* error);
/* Both end `file`, whatever they return. RELEASE_FILE leaves its handle open. */
TELLURIN_EXPORT uint16_t RELEASE_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error);
TELLURIN_EXPORT uint16_t CLOSE_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error);

/* Character classes */

enum {
    TEXT_CLASS_PRINTABLE = 0x300,
    TEXT_CLASS_DIGITS = 0x301,
    TEXT_CLASS_HEX_DIGITS = 0x302,
    TEXT_CLASS_HEX_LITERAL = 0x303, /* X'1F' */
    TEXT_CLASS_LETTERS = 0x304,
    TEXT_CLASS_LETTERS_AND_DIGITS = 0x305,
    TEXT_CLASS_UPPER_CASE = 0x306,
    TEXT_CLASS_LOWER_CASE = 0x307,
    TEXT_CLASS_LAN_ADDRESS = 0x308,
    TEXT_CLASS_WORD = 0x309, /* stands in a node-definitions file as one item */
    TEXT_CLASS_FREE_TEXT = 0x30A,
    TEXT_CLASS_FILE_WORD = 0x30B,
    TEXT_CLASS_PATH = 0x30C,
    TEXT_CLASS_PARAMETERS = 0x30D,
    TEXT_CLASS_FILE_STEM = 0x30E,
    TEXT_CLASS_ALIAS_WORD = 0x30F,
    TEXT_CLASS_ALIAS = 0x310,
    TEXT_CLASS_HEX_PATTERN = 0x318,
    TEXT_CLASS_DIGIT_PATTERN = 0x31C,

    SNA_CLASS_NAME = 0x200,
    SNA_CLASS_QUALIFIED_NAME = 0x204,
    SNA_CLASS_SHORT_NAME = 0x208,
    SNA_CLASS_FREE_TEXT = 0x20C,
    SNA_CLASS_SERVICE_NAME = 0x210, /* X'05',AB */
    SNA_CLASS_TEXT = 0x214,
    SNA_CLASS_NAME_PATTERN = 0x218,
    SNA_CLASS_OWN_NAME = 0x21C,

    /* Added to an SNA class. */
    SNA_CLASS_DIGIT_FIRST = 0x01,
    SNA_CLASS_LOWER_CASE = 0x02,
    /* Added to any class: `length` is the length of the text. */
    CLASS_COUNTED = 0xC0
};

/* 0 for a valid text, else the position, from 1, of the first refused character. A `length` of 0 stands for a text
 * with a NUL. Any other length, unless the class is counted, is the position at which the first character alone is
 * tried: the result is 0 or 1, and a valid character of a service name is put in upper case. `*detail` becomes 0. */
TELLURIN_EXPORT uint16_t ASCIICLASSVALIDATION(uint16_t class_word, char* text, uint16_t length, uint16_t* detail);
TELLURIN_EXPORT uint16_t SNACLASSVALIDATION(uint16_t class_word, char* text, uint16_t length, uint16_t* detail);

/* The 13 special characters of the node-definitions file that the classes heed, or null. The caller keeps them. */
TELLURIN_EXPORT const char* SETDELIMITERVALUES(const char* delimiters);
TELLURIN_EXPORT const char* QUERYDELIMITERVALUES(void);

#endif
