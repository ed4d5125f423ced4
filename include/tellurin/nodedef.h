/* NODEDEF: one node configuration in memory, as numbered lists of verbs, and the readers of its connection data.
 *
 * A verb is a header directly followed by a body: the fixed part, which starts with the opcode word, and then
 * sub-records {length, kind, data}. One thread uses a control info at a time. A list number above 49 names a list
 * that is empty and takes nothing. */
#ifndef TELLURIN_NODEDEF_H
#define TELLURIN_NODEDEF_H

#include <tellurin/cfgkit.h>

typedef struct CONTROL_INFO CONTROL_INFO;

typedef struct VERB_HEADER {
    struct VERB_HEADER* next; /* read only; null at the end of a list */
    char tag[8];              /* "DEF_VERB", or "DEF_DATA" for the opcodes 110 to 115 */
    uint16_t fixed_length;
    uint16_t spare;
    uint16_t total_length; /* the fixed part and the sub-records */
    uint8_t deleted;
    uint8_t change_state;
} VERB_HEADER;

enum {
    VERB_HEADER_SIZE = 20,   /* what a header counts for in the sizes of GET_VERB_STORAGE */
    VERB_SEGMENT_LIMIT = 10, /* the storage, in units of 64 KB, that the product gives a configuration */
    VERB_DESCRIPTION_LIMIT = 64
};

/* change_state */
enum {
    VERB_STATE_NEW = 0,
    VERB_STATE_DEFAULT = 1,     /* a mode or class of service as the library supplied it */
    VERB_STATE_CHANGED = 2,     /* such a mode after a change */
    VERB_STATE_SERVICE_NAME = 1 /* of other verbs: the name starts with a binary byte */
};

/* The kind of adjacent node that a new logical link leads to. Any other kind leaves the defaults alone. */
enum {
    LINK_KIND_NETWORK_NODE = 0,
    LINK_KIND_TYPE_0 = 1,
    LINK_KIND_TYPE_1 = 2,
    LINK_KIND_TYPE_1_AT_STARTUP = 3,
    LINK_KIND_TYPE_0_WITH_CP_SESSIONS = 4,
    LINK_KIND_NONE = 9999
};

/* Results */
enum {
    NODEDEF_OK = 0,
    NODEDEF_OPEN_FAILED = 33, /* the profile, or LUPROF.DAT */
    NODEDEF_READ_FAILED = 43,
    NODEDEF_LEVEL_TOO_LOW = 65,
    NODEDEF_NO_MEMORY = 70,
    NODEDEF_NO_VERB_STORAGE = 74,
    NODEDEF_NO_DLC_FILE = 75, /* LUPROF.DAT is not along DPATH */
    NODEDEF_NO_SUMMARY_ENTRY = 80,
    NODEDEF_NO_WORKSTATION_ENTRY = 81,
    NODEDEF_CLOSE_FAILED = 82,
    NODEDEF_RESET_FAILED = 83
};

/* Storage and lists */

/* Whoever makes a control info frees it. Its verbs may take `segments` times 64 KB. */
TELLURIN_EXPORT uint16_t INITIALIZE_CONTROL_INFO(CONTROL_INFO** control, uint16_t display_flags, uint16_t segments);
TELLURIN_EXPORT uint16_t FREE_CONTROL_INFO(CONTROL_INFO* control);

/* A zeroed verb in no list; `size` is its total length plus VERB_HEADER_SIZE. Null after message 402, which with
 * `parsing` is a parsing error and stops the reader. */
TELLURIN_EXPORT VERB_HEADER* GET_VERB_STORAGE(uint16_t size, CONTROL_INFO* control, uint16_t parsing);
/* A verb that is still in a list leaves it. The verb knows its control info, so `control` may be null. */
TELLURIN_EXPORT uint16_t FREE_VERB_STORAGE(VERB_HEADER* header, uint16_t size, CONTROL_INFO* control);
TELLURIN_EXPORT uint16_t FREE_VERB_LIST(uint16_t list, CONTROL_INFO* control);
/* Frees every verb and leaves every list empty. Returns the segment limit. */
TELLURIN_EXPORT uint16_t FREE_ALL_VERB_STORAGE(CONTROL_INFO* control);

TELLURIN_EXPORT VERB_HEADER* ENQUEUE_VERB(VERB_HEADER* header, uint16_t list, CONTROL_INFO* control);
TELLURIN_EXPORT void DEQUEUE_VERB(VERB_HEADER* header, uint16_t list, CONTROL_INFO* control);

/* These two pass over the verbs marked deleted. */
TELLURIN_EXPORT VERB_HEADER* GET_FIRST_VERB(uint16_t list, CONTROL_INFO* control);
TELLURIN_EXPORT VERB_HEADER* GET_NEXT_VERB(VERB_HEADER* header);

TELLURIN_EXPORT void* VERB_HEADER_TO_VERB(VERB_HEADER* header);
TELLURIN_EXPORT VERB_HEADER* VERB_TO_VERB_HEADER(void* verb);

/* Verbs by position. Positions count from 1 and include the verbs marked deleted. A void pointer is a body, and null
 * when there is no such verb or no storage. A description that starts with a blank is none, and is emptied in the
 * caller's buffer. */

TELLURIN_EXPORT void* GET_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t position);
TELLURIN_EXPORT void* FIRST_APPN_VERB(CONTROL_INFO* control, uint16_t list);
TELLURIN_EXPORT void* NEXT_APPN_VERB(void* verb);
TELLURIN_EXPORT void* LAST_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t* count);
TELLURIN_EXPORT uint16_t QUERY_VERB_INDEX(CONTROL_INFO* control, uint16_t list, void* verb);

/* The length of the description. `buffer` is null or holds VERB_DESCRIPTION_LIMIT + 1 bytes. */
TELLURIN_EXPORT uint16_t QUERY_VERB_DESCRIPTION(void* verb, char* buffer);
TELLURIN_EXPORT uint16_t QUERY_VERB_DESCRIPTION_SIZE(void* verb);

/* A verb in no list: a copy of the one at `source`, or for 0 a new one with the defaults of its opcode. For a copy, a
 * size of 0 and a null description mean the source's. */
TELLURIN_EXPORT void* CREATE_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t source, uint16_t opcode,
                                       uint16_t link_kind, uint16_t fixed_size, char* description);
/* The same at the end of the list. `position`, unless null, gives the source and receives the new position. */
TELLURIN_EXPORT void* ADD_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t* position, uint16_t opcode,
                                    uint16_t link_kind, uint16_t fixed_size, char* description);
TELLURIN_EXPORT void* COPY_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t position);

/* The verb as it now is, perhaps at another address. A size of 0 and a null description mean no change. */
TELLURIN_EXPORT void* CHANGE_VERB_SIZE(CONTROL_INFO* control, uint16_t list, uint16_t position, uint16_t fixed_size,
                                       char* description);
/* Here a null description removes it. */
TELLURIN_EXPORT void* SET_VERB_DESCRIPTION(CONTROL_INFO* control, uint16_t list, uint16_t position, char* description);

TELLURIN_EXPORT uint16_t VERB_DELETED(void* verb);
/* Only marks the verb, so that positions stay as they are until REMOVE_DELETED_VERBS. */
TELLURIN_EXPORT VERB_HEADER* DELETE_APPN_VERB(void* verb);
TELLURIN_EXPORT void REMOVE_DELETED_VERBS(CONTROL_INFO* control, uint16_t list);

/* The reporters of the node-definitions reader. Each says where, then reports as DISPLAY_MESSAGE does. */

TELLURIN_EXPORT uint16_t ASCII_FILE_PARSING_CRIT(const char* text, uint16_t message, uint16_t insert_count,
                                                 const char* const* inserts, CONTROL_INFO* control);
TELLURIN_EXPORT uint16_t ASCII_FILE_PARSING_ERROR(const char* text, uint16_t message, uint16_t insert_count,
                                                  const char* const* inserts, CONTROL_INFO* control);
TELLURIN_EXPORT void ASCII_FILE_VERB_ERROR(const char* text, uint16_t message, uint16_t verb_token,
                                           uint16_t insert_count, const char* const* inserts, CONTROL_INFO* control);
TELLURIN_EXPORT void ASCII_FILE_VERB_WARNING(const char* text, uint16_t message, uint16_t verb_token,
                                             uint16_t insert_count, const char* const* inserts, CONTROL_INFO* control);

/* Passwords as they are stored. Each changes (length modulo 256) / 2 words in place and returns that count. */

TELLURIN_EXPORT uint16_t MASK(void* field, uint16_t length);
TELLURIN_EXPORT uint16_t UNMASK(void* field, uint16_t length);
/* For the key that locks a configuration profile. */
TELLURIN_EXPORT uint16_t MASK2(void* field, uint16_t length);

/* Connection data. A DLC name is a field of 8 characters. */

TELLURIN_EXPORT uint16_t IS_LAN_ADAPTER(const char* dlc_name, CONTROL_INFO* control);
TELLURIN_EXPORT void COMPUTE_SNA_DEST_ADDR(void* link_verb, const char* dlc_name, uint8_t adapter_number,
                                           uint8_t address_length, const void* address, CONTROL_INFO* control);

/* Appends the connection data of a profile of an older level to the lists 30 to 43 and, with `with_verbs`, its SNA
 * verbs to the lists 44 to 49. `dlc_file` is LUPROF.DAT, or null. `skip_adapters` leaves out the adapters, the node
 * identifiers and the verbs. */
TELLURIN_EXPORT uint16_t PARSE_LANCIA3_FILE(BUFFERED_FILE* profile, BUFFERED_FILE* dlc_file, uint16_t skip_adapters,
                                            uint16_t with_verbs, CONTROL_INFO* control);

/* Replaces the lists 30 to 43 with the connection data of a profile of the current level. */
TELLURIN_EXPORT uint16_t READ_LANCIA4_FILE(const char* profile_name, CONTROL_INFO* control);
/* The same, but the earlier records of the lists 30 and 32 to 43 are kept, in no list, until the control info is freed,
 * so that a caller may go on reading those it holds. */
TELLURIN_EXPORT uint16_t READ_LANCIA_X25_ENTRIES(const char* profile_name, CONTROL_INFO* control);

#endif
