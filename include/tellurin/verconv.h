/* VERCONV: verifies one configuration, writes its binary node definitions and converts what depends on it. */
#ifndef TELLURIN_VERCONV_H
#define TELLURIN_VERCONV_H

#include <tellurin/export.h>

/* The worst that a verify met. */
enum {
    VERIFY_CLEAN = 0,
    VERIFY_WARNINGS = 1,
    VERIFY_ERRORS = 2,
    VERIFY_SEVERE = 8 /* the verify could not be completed */
};

/* Who is calling. For the response-file driver, node definitions are looked for in the current directory. */
enum { VERIFY_CALLER_UPGRADE = 1, VERIFY_CALLER_RESPONSE_FILE = 3 };

/* Zero the block, then set what applies. Texts end at a NUL or, at their greatest length, at the last non-blank. */
typedef struct VERIFY_REQUEST {
    uint16_t profile_handle;      /* of the configuration, which the caller opened for update and closes afterwards */
    const char* config_file_name; /* as it was opened; at most 260 characters */
    const void* kernel_segment;   /* the kernel's status segment while the kernel runs, else null */
    uint8_t severity;             /* out */
    uint8_t error_mark;           /* out: the profile header's status byte, 0 for a configuration fit to be used */
    uint8_t update_running_node;  /* not 0: hand the node definitions to the running node as well */
    uint8_t restart_needed;       /* out: 1, or 0 when `update_running_node` was 1 and the node took the definitions */
    uint8_t caller_kind;
    uint8_t check_network_ini;         /* 1: check NETWORK.INI and the connection directories */
    const char* network_ini_path;      /* null: NETWORK.INI in the product directory */
    const char* log_path;              /* null: VERIFY.LOG in the product directory */
    struct CONTROL_INFO* control_info; /* the caller's node definitions; null to have them read, and freed again */
    const char* keyword_file;          /* the keyword control file; null for the default */
    const char* node_password;         /* at most 8 characters; null for none */
} VERIFY_REQUEST;

/* The outcome is in the request, the profile header and the log. One verify runs at a time on the whole system; a
 * second caller waits for it. */
TELLURIN_EXPORT void VERCONV(VERIFY_REQUEST* request);

#endif
