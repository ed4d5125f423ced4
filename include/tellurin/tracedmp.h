/* TRACEDMP: the client of the trace and dump service, which is the program OVKRASP.EXE. A request that needs the
 * service starts it. Any thread of any process may call. See docs/formats/trace.md. */
#ifndef TELLURIN_TRACEDMP_H
#define TELLURIN_TRACEDMP_H

#include <tellurin/export.h>

enum TRACE_CODE {
    TRACE_WRITE_RECORD = 30,           /* TRACE_RECORD_REQUEST; OVKRASTI only */
    TRACE_SET_TRACING = 72,            /* TRACE_CONTROL_REQUEST */
    TRACE_DUMP = 73,                   /* TRACE_DUMP_REQUEST */
    TRACE_QUERY = 74,                  /* TRACE_QUERY_REQUEST */
    TRACE_WRITE_OUT = 76,              /* TRACE_WRITE_OUT_REQUEST */
    TRACE_REGISTER_COMPONENT = 0xFFF1, /* TRACE_COMPONENT_REQUEST; OVKRASTI only */
    TRACE_REGISTER_GROUP = 0xFFF2,     /* TRACE_GROUP_REQUEST; OVKRASTI only */
    TRACE_REGISTER_WINDOW = 0xFFF4,    /* TRACE_WINDOW_REQUEST; OVKRASTI only */
    TRACE_END_SERVICE = 0xFFFF         /* the head alone; the registry and the buffers are given up */
};

enum TRACE_RESULT {
    TRACE_DONE = 0,
    TRACE_BAD_FIELD = 0x0100,        /* the secondary result is a fault or a reason */
    TRACE_WRONG_STATE = 0x0200,      /* likewise */
    TRACE_SERVICE_ENDED = 0x04F0,    /* without answering; the next request that may start it does so */
    TRACE_BAD_BLOCK = 0x08F0,        /* a null pointer for the block */
    TRACE_SYSTEM_FAILURE = 0x11F0,   /* the secondary result is the host's code */
    TRACE_FORMATTER_FAILED = 0x11F1, /* the secondary result is the formatter's code */
    TRACE_NOT_AVAILABLE = 0x12F0,
    TRACE_FILE_EXISTS = 0x3000,
    TRACE_FILE_FULL = 0x3100,
    TRACE_UNKNOWN_CODE = 0xFFFF
};

/* A fault is the whole secondary result. */
enum TRACE_FAULT {
    TRACE_BAD_STAMP = -1,
    TRACE_BAD_STAMP_OPTION = -2,
    TRACE_TABLE_FULL = -5,
    TRACE_NAME_DIFFERS = -8,
    TRACE_NO_SUCH_GROUP = -10,
    TRACE_NO_SUCH_COMPONENT = -11,
    TRACE_BAD_VERSION = -13,
    TRACE_BAD_KIND = -14,
    TRACE_BAD_SUBCODE = -28,
    TRACE_DUMP_FILE_BUSY = -29,
    TRACE_NO_DUMP_RUNNING = -30,
    TRACE_IS_OFF = -31,
    TRACE_BAD_DESTINATION = -32
};

/* A reason is the high word of the secondary result, whose low word is then 0. */
enum TRACE_REASON {
    TRACE_BAD_AREA = 0x0600, /* a null pointer, or a record of more than its destination holds */
    TRACE_NO_COMPONENTS = 0x1806,
    TRACE_DATA_LIMIT_TOO_LARGE = 0x1906,
    TRACE_BAD_ACTION = 0x2406,
    TRACE_TOO_MUCH_STORAGE = 0x2706,
    TRACE_WRITE_OUT_RUNNING = 0x2906,
    TRACE_BAD_FILE_MODE = 0x2B06,
    TRACE_NOTHING_TRACED = 0x2C06,
    TRACE_DUMP_RUNNING = 0x2D06,
    TRACE_BAD_OPTION = 0x2F06,
    TRACE_NOTHING_DUMPED = 0x3306,
    TRACE_BUFFER_TOO_SMALL = 0xB401
};

/* Every request starts with this. */
typedef struct TRACE_REQUEST {
    uint16_t code;
    uint16_t reserved;
    int32_t secondary; /* out */
} TRACE_REQUEST;

/* Records */

enum { TRACE_MAX_HEADER = 256, TRACE_MAX_DATA_LIMIT = 12000, TRACE_MAX_BUFFERS = 16, TRACE_RAW_RECORD = 0xFF };
enum TRACE_STAMP_OPTION { TRACE_STAMP_NONE = 0, TRACE_STAMP_NOW = 1, TRACE_STAMP_GIVEN = 2 };
enum TRACE_DESTINATION { TRACE_TO_STORAGE = 0, TRACE_TO_DUMP_FILE = 1 };

typedef struct TRACE_STAMP {
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
    uint8_t hundredths;
} TRACE_STAMP;

typedef struct TRACE_RECORD_REQUEST {
    TRACE_REQUEST head;
    const void* header;
    uint16_t header_length; /* cut to TRACE_MAX_HEADER */
    void* data;             /* only read; with `locate` it is set to the stored record, behind its length and type */
    uint16_t data_length;   /* in storage cut to the data limit, unless raw; with `locate` set to the stored length */
    uint8_t stamp_option;
    uint8_t destination;
    uint8_t locate; /* 1: reserve the record in storage, and leave its header and data to the caller */
    uint8_t kind;   /* TRACE_RAW_RECORD: data alone */
    TRACE_STAMP stamp;
    uint8_t reserved[8];
} TRACE_RECORD_REQUEST;

/* Files. They are their owner's alone. */

enum TRACE_FILE_MODE { TRACE_FILE_NEW = 0, TRACE_FILE_REPLACE = 1, TRACE_FILE_APPEND = 2 /* dumps only */ };
enum TRACE_FILE_FORMAT { TRACE_AS_TEXT = 0, TRACE_AS_BINARY = 1 };

/* Moves the records in storage to a file, oldest first. After a failure they are still in storage. */
typedef struct TRACE_WRITE_OUT_REQUEST {
    TRACE_REQUEST head;
    const char* file_name;
    uint8_t file_mode;
    uint8_t format;
    uint8_t reserved[2];
} TRACE_WRITE_OUT_REQUEST;

/* Control and dumps. An item names a point: its group id in the high word, its index in the low word. */

enum TRACE_ACTION {
    TRACE_OFF = 0,  /* the points named; when there are no items, tracing as a whole */
    TRACE_ON = 1,   /* tracing, and the points named */
    TRACE_RESET = 4 /* empties the buffers */
};

typedef struct TRACE_CONTROL_REQUEST {
    TRACE_REQUEST head;
    uint8_t action;
    uint8_t all_points; /* 1: as if every trace point were named */
    uint16_t item_count;
    uint32_t* items;       /* come back sorted */
    uint16_t data_limit;   /* TRACE_ON: the most data kept of a record; 0 leaves it (at first the maximum) */
    uint16_t buffer_count; /* TRACE_ON: of 64 KB each; 0 leaves it (at first 1), and a change empties them */
    uint8_t reserved[18];
} TRACE_CONTROL_REQUEST;

typedef struct TRACE_DUMP_REQUEST {
    TRACE_REQUEST head;
    uint8_t file_mode;
    uint8_t format;
    uint16_t item_count;
    const uint32_t* items; /* the components that they belong to are dumped; without items, all */
    const char* file_name;
    uint8_t reserved[12];
} TRACE_DUMP_REQUEST;

/* A component's dump entry. The service calls it with the items that are the component's, and it writes its records
 * with TRACE_TO_DUMP_FILE. A result other than 0 becomes the dump's. */
typedef uint16_t TRACE_DUMP_ENTRY(const char* component_name, const uint32_t* items, uint16_t item_count);

/* The registry */

enum TRACE_KIND {
    TRACE_KIND_OFF = 0,
    TRACE_KIND_ON = 1,
    TRACE_KIND_REMOVE = 2,
    TRACE_KIND_CLEAR_POINTS = 3 /* groups only: no trace point stays active */
};

enum { TRACE_DESCRIPTOR_VERSION = 1 };

/* The texts end with a NUL, and are cut to 10, 30, 8 and 18 characters. */
typedef struct TRACE_COMPONENT_DESCRIPTOR {
    const char* name; /* case does not count */
    const char* description;
    uint8_t user_data[2];
    uint16_t version;
    const char* module_name; /* a module of the installation with a TRACE_DUMP_ENTRY; null or empty: nothing to dump */
    const char* entry_name;
} TRACE_COMPONENT_DESCRIPTOR;

typedef struct TRACE_COMPONENT_REQUEST {
    TRACE_REQUEST head;
    uint16_t kind;
    uint16_t reserved;
    const TRACE_COMPONENT_DESCRIPTOR* descriptor;
} TRACE_COMPONENT_REQUEST;

typedef struct TRACE_POINT {
    char text[24];
    uint16_t value;
    uint16_t active;   /* also set when the group is registered again and the point is active */
    uint16_t index;    /* out */
    uint16_t group_id; /* out: the component's index in the high byte, the group's in the low byte */
    uint8_t user_data[4];
} TRACE_POINT;

typedef struct TRACE_GROUP_DESCRIPTOR {
    char name[16]; /* all 16 bytes count */
    uint16_t trace_point_count;
    uint16_t dump_point_count;
    TRACE_POINT* trace_points;
    TRACE_POINT* dump_points;
} TRACE_GROUP_DESCRIPTOR;

typedef struct TRACE_GROUP_REQUEST {
    TRACE_REQUEST head;
    uint16_t kind;
    uint16_t reserved;
    const char* component_name;
    const TRACE_GROUP_DESCRIPTOR* descriptor;
} TRACE_GROUP_REQUEST;

/* The lists that a query can give. Dump points are listed for groups that are on, of components that are on. */
enum TRACE_LIST {
    TRACE_LIST_TRACE_POINTS = 0,
    TRACE_LIST_TRACE_POINTS_BRIEF = 1,
    TRACE_LIST_DUMP_POINTS = 2,
    TRACE_LIST_DUMP_POINTS_BRIEF = 3,
    TRACE_LIST_COUNT = 4
};

typedef struct TRACE_QUERY_REQUEST {
    TRACE_REQUEST head;
    uint32_t buffer_length; /* at most 65536, for which 0 stands too */
    void* buffer;
    uint32_t bytes_used;   /* out */
    uint32_t bytes_needed; /* out */
    uint8_t reserved[16];
    uint8_t wanted[TRACE_LIST_COUNT];
    void* lists[TRACE_LIST_COUNT]; /* out: where each wanted list starts in the buffer */
    uint8_t reserved_2[12];
} TRACE_QUERY_REQUEST;

/* The handle is kept in RAS_GLOBALS for the product's other programs. Nothing is posted to it: a status display reads
 * RAS_GLOBALS. */
typedef struct TRACE_WINDOW_REQUEST {
    TRACE_REQUEST head;
    uint16_t subcode; /* 1 to 5; 4 is the status window */
    uint32_t window;
} TRACE_WINDOW_REQUEST;

/* Both take the head of a request and return a TRACE_RESULT. */
TELLURIN_EXPORT uint16_t OVKRASTI(TRACE_REQUEST* request);
TELLURIN_EXPORT uint16_t TRACEDMP(TRACE_REQUEST* request);

/* Stores the address of RAS_GLOBALS, from which the offsets in it count; null when it cannot be reached. */
TELLURIN_EXPORT void GET_GLOBALS(void** slot);

#endif
