/* ENVMGR: the client of the product's kernel, and the way to the product directory and its settings. */
#ifndef TELLURIN_ENVMGR_H
#define TELLURIN_ENVMGR_H

#include <tellurin/export.h>

/* The results of all entries. A code of the kernel's own is passed through unchanged. */
enum ENVMGR_RETURN_CODE {
    TLK_OK = 0,
    TLK_BAD_PARAMETER = 22,
    TLK_BAD_REQUEST = 23, /* from the kernel */
    TLK_BAD_STATUS_FILTER = 24,
    TLK_NOT_RUNNING = 37,
    TLK_NAME_TOO_LONG = 39,
    TLK_BAD_WORKSTATION_TYPE = 41,
    TLK_OTHER_CONFIG_ACTIVE = 42,
    TLK_SESSION_OF_OTHER_KIND = 44,
    TLK_CONFIG_MISSING = 45,
    TLK_CONFIG_UNREADABLE = 46,
    TLK_SETTINGS_MISSING = 47,
    TLK_KEYWORD_MISSING = 48,
    TLK_CONFIG_UNVERIFIED = 49,
    TLK_CONFIG_OF_OTHER_LEVEL = 50,
    TLK_STOPPING = 51,
    TLK_KERNEL_BUSY = 52, /* from the kernel */
    TLK_SESSION_MISSING = 54,
    TLK_BUFFER_TOO_SMALL = 55,
    TLK_SYSTEM_FAILURE = 255
};

/* Where TLKGETTLPATH searches. Neither bit means both. */
enum { TLK_SEARCH_PATH = 0x01, TLK_SEARCH_DPATH = 0x02 };

/* Gives the full name of a file in the current directory or along the search paths. For a null name it gives the
 * product directory, the one that holds TL.INI, with its closing backslash. When nothing is found the result is the
 * host's: 2 as a rule. */
TELLURIN_EXPORT uint16_t TLKGETTLPATH(const char* file_name, char* buffer, uint16_t search_flags, uint16_t buffer_size);

/* Shows and logs the message for a result of this library, with the details that the last failing call of any process
 * left behind. TLK_SYSTEM_FAILURE when the result has no message. */
TELLURIN_EXPORT uint16_t TLKDISPLAYERROR(uint16_t code);

#endif
