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
    TLK_SYSTEM_FAILURE = 255,
    TLK_HIGHEST_CODE = 0xFFFF
};

enum KERNEL_STATUS {
    TLK_KERNEL_STOPPED = 0,
    TLK_KERNEL_STARTING = 1,
    TLK_KERNEL_RUNNING = 2,
    TLK_KERNEL_STOPPING = 3,
    TLK_KERNEL_STOPPING_NOW = 4
};

/* Two words that all processes share, so they are reached through their addresses; null when the root is out of reach.
 * The first holds a KERNEL_STATUS, the second the code of the last failure to start the kernel or to read its files. */
TELLURIN_EXPORT volatile uint16_t* _KERNELSTATUS(void);
TELLURIN_EXPORT volatile uint16_t* _ERRORDAT(void);

enum { TLK_DO_NOT_START = 0x01, TLK_ANY_CONFIG = 0x04 };

/* Starts the kernel with the named configuration, or for null the default one, and waits until it is ready. A kernel
 * that runs already must be using that configuration. For a start, the name is cut in place at its first period. */
TELLURIN_EXPORT uint16_t TLKKERNELREG(uint16_t flags, char* config_name, const char* parameters);

enum SERVICE_TYPE {
    TLK_ALL_SERVICES = 1, /* the next four */
    TLK_APPC = 2,
    TLK_SRPI = 3,
    TLK_X25 = 4,
    TLK_ACDI = 5,
    TLK_ALL_SESSIONS = 6, /* of both emulators */
    TLK_ROLE = 8,
    TLK_KERNEL = 9,
    TLK_EMULATOR_3270 = 11,
    TLK_EMULATOR_5250 = 12,
    TLK_SESSIONS_3270 = 13,
    TLK_SESSIONS_5250 = 14
};

/* The statuses of services and sessions, and the filter that selects all of them. */
enum { TLK_INACTIVE = 0, TLK_ACTIVE = 2, TLK_ANY_STATUS = 99 };

/* In these records texts are padded with blanks and have no terminator. */
#pragma pack(push, 1)
typedef struct SERVICE_ENTRY {
    uint16_t result;
    char session[8]; /* its letter or its long name */
    uint8_t reserved[2];
} SERVICE_ENTRY;

/* For activating 5250 sessions. */
typedef struct LONG_SERVICE_ENTRY {
    SERVICE_ENTRY entry;
    uint8_t reserved[37];
} LONG_SERVICE_ENTRY;

typedef struct TLK_CONFIG_DEFAULTS {
    char default_name[8]; /* padded with NULs, as the active name is while the kernel runs */
    char active_name[8];
    uint16_t workstation_level; /* 32 client, 64 server, 128 neither */
} TLK_CONFIG_DEFAULTS;

typedef struct TLK_SERVICE_STATUS {
    char name[8];
    uint16_t type;
    uint16_t reserved;
    uint16_t status;
} TLK_SERVICE_STATUS;

enum { TLK_SESSION_BY_NAU = 9, TLK_SESSION_BY_TERMINAL = 10, TLK_SESSION_5250 = 12 };

typedef struct TLK_SESSION {
    char long_name[8];
    char letter;
    uint16_t kind;
    char comment[60];
} TLK_SESSION;

typedef struct TLK_3270_SESSION_STATUS {
    TLK_SESSION session;
    uint16_t status;
} TLK_3270_SESSION_STATUS;

typedef struct TLK_5250_SESSION_STATUS {
    TLK_SESSION session;
    char partner_lu[17];
    char mode_name[8];
    char workstation_id[10];
    uint8_t reserved[2];
    uint16_t status;
} TLK_5250_SESSION_STATUS;
#pragma pack(pop)

/* Ask the kernel to start or stop a service, and wait for its answer. For the two emulators, `entries` names sessions
 * and receives a result for each; without any, all of the emulator's sessions are meant. `reserved` must be 0. */
TELLURIN_EXPORT uint16_t TLKACTIVATESERVICE(uint16_t reserved, uint16_t type, void* entries, uint16_t count);
TELLURIN_EXPORT uint16_t TLKDEACTIVATESERVICE(uint16_t immediate, uint16_t reserved, uint16_t type, void* entries,
                                              uint16_t count);

/* The status and the name of a service, of the workstation's role or of the kernel; `name` has room for 9 bytes. For an
 * emulator it also says what is meant: the whole service when blank, else a session by its letter or by the first four
 * characters of its long name. */
TELLURIN_EXPORT uint16_t TLKQUERYSTATUS(uint16_t reserved, uint16_t type, uint16_t* status, char* name);

/* Lists TLK_CONFIG_DEFAULTS (for TLK_KERNEL), TLK_SERVICE_STATUS (TLK_ALL_SERVICES) or the sessions of an emulator.
 * `count` gives the records there is room for and receives how many match. */
TELLURIN_EXPORT uint16_t TLKQUERYSERVICES(uint16_t type, uint16_t status_filter, uint32_t reserved, void* records,
                                          uint16_t* count);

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
