/* PROFSVC: the named, typed entries of a configuration profile (.CFG), and the typed records kept inside them.
 * Requests of all threads and processes are served one at a time. See docs/formats/profile.md for the file. */
#ifndef TELLURIN_PROFSVC_H
#define TELLURIN_PROFSVC_H

#include <tellurin/export.h>

enum {
    PROFILE_NAME_LENGTH = 8,         /* entry and record-set names, blank-padded; all blanks matches any name */
    PROFILE_DESCRIPTION_LENGTH = 60, /* blank-padded */
    PROFILE_BLOCK_SIZE = 512,        /* the header, and the most data that one instance holds */
    PROFILE_MAX_FILE_NAME = 255,
    PROFILE_MAX_LOCK_NAME = 64,

    PROFILE_TYPE_HEADER = 0, /* locks only */
    PROFILE_FIRST_TYPE = 1,
    PROFILE_FIRST_RECORD_TYPE = 31,
    PROFILE_LAST_TYPE = 72,
    PROFILE_TYPE_WHOLE = 73, /* locks only: the whole profile */

    PROFILE_WAIT_FOREVER = -1
};

typedef struct PROFILE_LEVEL {
    uint8_t version;
    uint8_t release;
    uint8_t modification;
} PROFILE_LEVEL;

/* Entries */

enum PROFILE_FUNCTION {
    PROFILE_OPEN = 1,
    PROFILE_READ = 2,
    PROFILE_WRITE = 3,
    PROFILE_DELETE = 4, /* a base entry goes with its instances; later instances are numbered down */
    PROFILE_LIST = 5,
    PROFILE_CLOSE = 6,
    PROFILE_READ_HEADER = 7,
    PROFILE_WRITE_HEADER = 8, /* all but the place and length of the allocated area, which stay as stored */
    PROFILE_LOCK = 9,
    PROFILE_UNLOCK = 10
};

/* With neither mode the profile is opened for reading. A level is accepted with one match bit, or with EQUAL and one
 * other; without a level to compare, only 2.0.0 is. */
enum PROFILE_OPEN_FLAG {
    PROFILE_OPEN_EXCLUSIVE_UPDATE = 0x0400,
    PROFILE_OPEN_SHARED_UPDATE = 0x0020,
    PROFILE_LEVEL_LOWER = 0x0002,
    PROFILE_LEVEL_HIGHER = 0x0004,
    PROFILE_LEVEL_EQUAL = 0x0008
};

/* The first kind that is set counts, in this order. */
enum PROFILE_WRITE_FLAG {
    PROFILE_REPLACE = 0x0800,
    PROFILE_REPLACE_DESCRIBED = 0x1000, /* the description too, when one is given */
    PROFILE_CREATE = 0x4000,
    PROFILE_ADD_INSTANCE = 0x2000,
    PROFILE_UNMARKED = 0x0100 /* with any kind: the profile is not marked as changed */
};

/* A row is the name; with NUL or TAB, the name and a NUL. With DESCRIPTIONS it is the name, four blanks and the
 * description, or (with NUL or TAB) the name, that separator, the description and a NUL. */
enum PROFILE_LIST_FLAG {
    PROFILE_LIST_COUNT_ONLY = 0x0001,
    PROFILE_LIST_TAB = 0x0010,
    PROFILE_LIST_NUL = 0x0040,
    PROFILE_LIST_DESCRIPTIONS = 0x0200,
    PROFILE_LIST_HIDDEN = 0x8000
};

enum PROFILE_CODE {
    PROFILE_OK = 0,
    PROFILE_FILE_MISSING = 1,
    PROFILE_NOT_A_PROFILE = 2,
    PROFILE_MODE_CONFLICT = 3,
    PROFILE_BAD_HANDLE = 4, /* also: a change through a handle opened for reading */
    PROFILE_ENTRY_MISSING = 5,
    PROFILE_ENTRY_EXISTS = 8,
    PROFILE_BASE_MISSING = 9,
    PROFILE_UNKNOWN_FUNCTION = 10,
    PROFILE_TABLE_FULL = 11, /* 20 profiles are open, or 20 processes have opened this one */
    PROFILE_END_OF_FILE = 12,
    PROFILE_NO_ROOM = 13, /* the disk is full, or the entry has as many instances as it can have */
    PROFILE_WRONG_LEVEL = 14,
    PROFILE_FILE_IN_USE = 15,
    PROFILE_LOCK_TIMED_OUT = 16,
    PROFILE_BAD_FIELD = 17,
    PROFILE_LOCK_ALREADY_HELD = 18,
    PROFILE_LOCK_NOT_HELD = 19,
    PROFILE_SYSTEM_FAILURE = 20,
    PROFILE_CLOSED_WITH_LOCKS = 21, /* a warning: the profile is closed */
    PROFILE_DONE_UNDER_LOCK = 22,   /* a warning: another owner holds a lock, and the request was carried out */
    PROFILE_LOCKED = 23
};

/* The reasons of PROFILE_BAD_FIELD and RECORD_BAD_FIELD. */
enum PROFILE_FIELD {
    PROFILE_FIELD_TYPE = 2,
    PROFILE_FIELD_NOT_SHARED = 6, /* locks need a profile that is open for shared update */
    PROFILE_FIELD_HANDLE = 15,
    PROFILE_FIELD_DATA = 16,
    PROFILE_FIELD_INSTANCE_COUNT = 18,
    PROFILE_FIELD_ROW_COUNT = 23,
    PROFILE_FIELD_KEY = 27,
    PROFILE_FIELD_FILE_NAME_LENGTH = 29
};

/* Success is told by `code` alone. `reason` is the field for BAD_FIELD, the low byte of the host's result for
 * SYSTEM_FAILURE, and the header's status byte after a successful open, write or delete. */
typedef struct PROFILE_RETURN_CODE {
    uint8_t code;
    uint8_t reason;
} PROFILE_RETURN_CODE;

/* Hands a named or whole-type lock to another thread. The ids are the host's short ones. */
typedef struct LOCK_TRANSFER_BLOCK {
    uint16_t process;
    uint16_t thread;
    uint16_t new_process;
    uint16_t new_thread;
} LOCK_TRANSFER_BLOCK;

typedef struct PROFILE_REQUEST {
    uint8_t function;
    uint8_t type;
    uint16_t instance; /* 0 is the base entry. List: the low byte is a count of blank rows to put first */
    /* Open: the file name, which is upper-cased in place. Lock, unlock: NUL-terminated. Otherwise an entry name.
     * Null is replaced by a blank name. */
    char* name;
    int32_t timeout;      /* lock: milliseconds for each wait */
    uint16_t system_code; /* out: the host's result with SYSTEM_FAILURE, else 0 */
    uint16_t reserved;
    uint16_t length; /* read, write; lowered to PROFILE_BLOCK_SIZE */
    uint16_t flags;
    uint16_t* handle;
    void* data;
    PROFILE_RETURN_CODE* return_code; /* without one nothing is done */
    union {
        PROFILE_LEVEL* level; /* open: the level to compare with, which becomes the file's; may be null */
        uint16_t* count;      /* read: the instances of a base entry; add: the new one's number; list: the rows */
    };
    union {
        char* description;                   /* read, write; may be null */
        char** list;                         /* the caller releases it with free() */
        const LOCK_TRANSFER_BLOCK* transfer; /* lock; may be null */
    };
} PROFILE_REQUEST;

TELLURIN_EXPORT void PROFSVC(PROFILE_REQUEST* request);

/* Records */

enum RECORD_FUNCTION {
    RECORD_INIT = 1,
    RECORD_READ = 2,
    RECORD_WRITE = 3,
    RECORD_DELETE = 4,
    RECORD_LIST = 5,
    RECORD_RESET = 6 /* forgets the index of one type, or (type 0) of all */
};

/* Rows are laid out like those of an entry list, with the key in place of the name. */
enum RECORD_OPTION {
    RECORD_DIRECT = 0x20, /* read, write: the set's base record; also for types below 31 */

    RECORD_UNMARKED = 0x04,
    RECORD_KEEP_STATE = 0x10, /* write: byte 10 is stored as given */
    RECORD_CREATE = 0x40,     /* with DIRECT, the buffer is the set's whole base block */

    RECORD_DELETE_ALL = 0x10, /* all but the protected records */

    RECORD_LIST_TAB = 0x01,
    RECORD_LIST_MATCH_ANY = 0x02, /* one equal field is enough */
    RECORD_LIST_COUNT_ONLY = 0x04,
    RECORD_LIST_DESCRIPTIONS = 0x08,
    RECORD_LIST_NUL = 0x10,
    RECORD_LIST_PROTECTED = 0x80
};

enum RECORD_CODE {
    RECORD_OK = 0,
    RECORD_MISSING = 2,
    RECORD_EXISTS = 3,
    RECORD_READ_FAILED = 4, /* for these three the reason is a PROFILE_CODE */
    RECORD_WRITE_FAILED = 5,
    RECORD_DELETE_FAILED = 6,
    RECORD_SYSTEM_FAILURE = 7,
    RECORD_UNKNOWN_FUNCTION = 9,
    RECORD_BAD_HANDLE = 10,
    RECORD_FILTER_UNENDED = 11,
    RECORD_BAD_FIELD = 17,
    RECORD_DONE_UNDER_LOCK = 22, /* a warning: another owner holds a lock, and the request was carried out */
    RECORD_LOCKED = 23
};

typedef struct RECORD_RETURN_CODE {
    uint8_t code;
    uint8_t reason;
} RECORD_RETURN_CODE;

/* A filter holds one pointer for each filter field of the set, in their order: to the wanted value, or null for any.
 * This mark ends it, at the latest behind the last field. */
#define RECORD_FILTER_END ((const void*)UINTPTR_MAX)

typedef struct RECORD_REQUEST {
    uint8_t function;
    uint8_t type;
    uint8_t options;
    uint8_t reserved_rows; /* list: blank rows to put first */
    uint16_t handle;
    uint16_t reserved1;
    const char* set_name; /* null is replaced by a blank name */
    uint16_t system_code; /* out: the host's result when that is the cause, else 0 */
    uint16_t reserved2;
    union {
        const void* key;           /* of the set's key length */
        const void* const* filter; /* list; may be null */
    };
    RECORD_RETURN_CODE* return_code; /* without one nothing is done */
    void* record;                    /* of the set's record length, which is PROFILE_BLOCK_SIZE at most */
    uint16_t* row_count;
    uint8_t* row_size; /* may be null */
    char** list;       /* may be null; the caller releases the list with free() */
} RECORD_REQUEST;

TELLURIN_EXPORT void RRSMAIN(RECORD_REQUEST* request);

#endif
