/* NODEDEF2: reads, verifies and writes a node configuration (NAME.NDF, NAME.SEC and NAME.CF2).
 *
 * A configuration name may have a drive, a directory and the extension of one of its files. A failure is reported as
 * an APN message by the routine that meets it. A CONTROL_INFO (see nodedef.h) is used by one thread at a time. */
#ifndef TELLURIN_NODEDEF2_H
#define TELLURIN_NODEDEF2_H

#include <tellurin/export.h>

typedef struct CONTROL_INFO CONTROL_INFO;
typedef struct VERB_HEADER VERB_HEADER;

/* The results that callers act on. Every other one names the step that failed. */
enum {
    NODEDEF2_OK = 0,
    NODEDEF2_NO_TEXT_FILE = 1,    /* there is no .NDF; the security file alone was read */
    NODEDEF2_NOT_ALL_APPLIED = 2, /* written, but the running node did not take every verb */
    NODEDEF2_TEXT_FILE_UNOPENED = 30,
    NODEDEF2_NO_BINARY_FILE = 32,
    NODEDEF2_FAILED = 255
};

/* A whole configuration */

/* One entry of the outgoing connection directory. */
typedef struct OUTGOING_ENTRY_REQUEST {
    char name[18];
    uint16_t size_needed; /* out: set when the buffer is too small */
    uint16_t size;
    void* buffer;
} OUTGOING_ENTRY_REQUEST;

/* How the verification asks for a link's outgoing directory entry. The routine answers 0 when it has read the entry.
 * Without a block or a routine every entry counts as present. */
typedef struct DIRECTORY_LOOKUP {
    uint16_t (*read_outgoing_entry)(void* context, OUTGOING_ENTRY_REQUEST* request);
    void* context;
} DIRECTORY_LOOKUP;

/* The bits of VERIFY_NODE_CONFIGURATION's `features`. */
enum { NODE_HAS_GATEWAY = 0x01, NODE_HAS_LUA = 0x02 };

/* Loads the configuration: from the text (or from a .CF2 that is current) when `read_text` is set, else from the .CF2.
 * When `*info` is null a control info is created and, on success only, stored there; a second creating call of this
 * process then waits, up to a minute, until the first has been freed. `keyword_file` may be null. */
TELLURIN_EXPORT uint16_t READ_NODE_CONFIGURATION(const char* name, const char* keyword_file, uint16_t display_flags,
                                                 uint16_t read_text, uint16_t option, CONTROL_INFO** info);

/* Reads the configuration when `*info` is null, adds the connection data of NAME.CFG and verifies it. A control info
 * created here is freed again on failure. Messages go to `log_file`, or to the default log when that is null.
 * `profile_header` is null, or the caller's copy of the profile's 512-byte header: the verify state is then kept in
 * that copy, which the caller writes back. */
TELLURIN_EXPORT uint16_t VERIFY_NODE_CONFIGURATION(const char* name, const char* keyword_file, const char* log_file,
                                                   const DIRECTORY_LOOKUP* lookup, uint16_t display_flags,
                                                   uint16_t read_text, uint16_t option, uint16_t* information_seen,
                                                   uint16_t* warning_seen, uint8_t* features, CONTROL_INFO** info,
                                                   void* profile_header);

/* WRITE_BINARY_FILE, with a log file and a header copy as above. */
TELLURIN_EXPORT uint16_t UPDATE_NODE_CONFIGURATION(const char* name, const char* log_file, uint16_t dynamic_update,
                                                   const char* password, CONTROL_INFO* info, void* profile_header);

/* With `created` set, frees a control info that one of the entries above created; else releases its verbs only. */
TELLURIN_EXPORT uint16_t FREE_NODE_CONFIGURATION(uint16_t created, CONTROL_INFO* info);

/* The verify state, kept in the header of NAME.CFG */

/* SNA_VERIFY_FLAGS: what SET_SNA_VERIFY_FLAGS is to record. Of two that contradict, the later one here wins. */
enum {
    SNA_SET_CHANGED = 0x04, /* and unverified */
    SNA_SET_UNCHANGED = 0x08,
    SNA_SET_VERIFIED = 0x01,
    SNA_SET_UNVERIFIED = 0x02,
    SNA_STAMP_NDF = 0x10,
    SNA_STAMP_SEC = 0x20,
    SNA_STAMP_CF2 = 0x40,
    SNA_STAMP_NOW = 0x80 /* first give the stamped files the current time */
};

/* The answer of QUERY_SNA_VERIFY_FLAGS. A query that fails says unverified and changed. */
enum {
    SNA_IS_VERIFIED = 0x01,
    SNA_IS_UNVERIFIED = 0x02,
    SNA_IS_CHANGED = 0x04,
    SNA_IS_UNCHANGED = 0x08,
    SNA_CF2_IS_CURRENT = 0x100 /* neither .NDF nor .SEC has been written since the .CF2 */
};

TELLURIN_EXPORT uint16_t SET_SNA_VERIFY_FLAGS(const char* name, CONTROL_INFO* info, uint16_t flags);
TELLURIN_EXPORT uint16_t QUERY_SNA_VERIFY_FLAGS(const char* name, CONTROL_INFO* info, uint16_t* code);

/* Single files. A file that cannot be written whole keeps its old content. */

TELLURIN_EXPORT uint16_t LOAD_KEYWORDS(CONTROL_INFO* info, const char* keyword_file);
TELLURIN_EXPORT uint16_t READ_ASCII_FILE(const char* name, const char* keyword_file, CONTROL_INFO* info);

/* Without `write_all`, the verbs that the library itself supplies are left out. */
TELLURIN_EXPORT uint16_t WRITE_ASCII_FILE(const char* name, const char* keyword_file, uint16_t write_all,
                                          CONTROL_INFO* info);

TELLURIN_EXPORT uint16_t READ_SECURITY_FILE(const char* name, CONTROL_INFO* info);
TELLURIN_EXPORT uint16_t WRITE_SECURITY_FILE(const char* name, CONTROL_INFO* info);
TELLURIN_EXPORT uint16_t READ_BINARY_FILE(const char* name, CONTROL_INFO* info);

/* `password` unlocks a protected configuration: 8 characters, or fewer and a NUL, or null. With `dynamic_update` set
 * each verb is also handed to the running node. */
TELLURIN_EXPORT uint16_t WRITE_BINARY_FILE(const char* name, uint16_t dynamic_update, const char* password,
                                           CONTROL_INFO* info);

/* Loads the connection data of a profile of the older level. */
TELLURIN_EXPORT uint16_t READ_LANCIA3_FILE(const char* name, uint16_t option, CONTROL_INFO* info);

/* Verifies the verbs in memory and adds those that the node needs. The result is the code of the last error. */
TELLURIN_EXPORT uint16_t VERIFY_BINARY_FILE(uint16_t* information_seen, uint16_t* warning_seen, uint16_t option,
                                            CONTROL_INFO* info);

/* Default verbs */

/* Fills in the header and the defaults of a zeroed record whose opcode has been stored. */
TELLURIN_EXPORT void BUILD_DEFAULT_VERB(VERB_HEADER* header, uint16_t fixed_length, uint16_t sub_record_length);
TELLURIN_EXPORT uint16_t BUILD_DEFAULT_FILE_VERBS(CONTROL_INFO* info);
TELLURIN_EXPORT uint16_t BUILD_DEFAULT_CONN_NETS(CONTROL_INFO* info);

/* File names and paths */

enum {
    FILE_KIND_NDF = 0x01,
    FILE_KIND_CFG = 0x02,
    FILE_KIND_CF2 = 0x04,
    FILE_KIND_SEC = 0x08,
    FILE_KIND_CTL = 0x10,
    FILE_KIND_LOG = 0x20,
    FULL_FILE_NAME_SIZE = 260
};

TELLURIN_EXPORT uint16_t SET_PATH_NAMES(const void* unused, CONTROL_INFO* info, uint16_t* host_result);
TELLURIN_EXPORT uint16_t SET_NORM_PATH_NAMES(const void* unused1, const void* unused2, const void* unused3);
TELLURIN_EXPORT uint16_t SET_PC_PATH_NAMES(void);
TELLURIN_EXPORT uint16_t GETPATHLENGTH(void);

/* 1 when `full_name` (FULL_FILE_NAME_SIZE bytes) has received `name` with the wanted extension, else 0. */
TELLURIN_EXPORT uint16_t MAKE_FILE_NAME(const char* name, char* full_name, uint8_t allowed_kinds, uint8_t wanted_kind,
                                        CONTROL_INFO* info, uint16_t* host_result);

/* Lookups
 *
 * Each gives the body of the first verb that matches, or null. A key is a blank-padded field of the width of the one
 * it is compared with: 17 for the name of a CP, LU or connection network, 64 for a TP name, else 8. Aliases, TP names,
 * symbolic destinations and X.25 entries are compared exactly, all else without regard to case. The search ends before
 * `stop_at`; null searches the whole list. With `pattern` 1 the key may hold * and ?. */

TELLURIN_EXPORT void* FIND_CN_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_LINK_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_ADJACENT_CP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
/* A link that activates a PU of this name. A PU name that is not given, as a key or in a link, is that of the control
 * point: the part of its qualified name behind the period. */
TELLURIN_EXPORT void* FIND_PU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLU_UNINT_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLU_ALIAS(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLOC_PLU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLOC_CP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_PLOC_NN_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_COS_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_MODE_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_TP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_SYM_DEST_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_X25_DIRECTORY(const char* key, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_ADAPTER(const char* dlc_name, uint8_t adapter_number, const VERB_HEADER* stop_at,
                                   CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_LUA_NAME(const char* key, const VERB_HEADER* stop_at, uint16_t pattern, CONTROL_INFO* info);

/* With `include_node`, the node verb is the answer when only its CP alias matches. */
TELLURIN_EXPORT void* FIND_LLU_ALIAS(const char* key, uint16_t include_node, const VERB_HEADER* stop_at,
                                     uint16_t pattern, CONTROL_INFO* info);

/* A local LU, or else the record of the 3270 LU entries. */
TELLURIN_EXPORT void* FIND_LLU_NAME(const char* key, uint16_t local_lus, uint16_t entries_3270,
                                    const VERB_HEADER* stop_at, CONTROL_INFO* info);

/* The workstation that has an LU of this name. */
TELLURIN_EXPORT void* FIND_GW_WORKSTATION_NAME(const char* key, const void* stop_at_entry, CONTROL_INFO* info);

/* Who has an address on the PU of a host link. The last two answer with the LU entry and the pool inside the verb. */
TELLURIN_EXPORT void* FIND_LLU_NAU(uint8_t nau, const char* link_name, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_LUA_NAU(uint8_t nau, const char* link_name, const VERB_HEADER* stop_at, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_3270_NAU(uint8_t nau, const char* link_name, uint16_t* entry_index, CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_GW_WORKSTATION_NAU(uint8_t nau, const char* link_name, const void* stop_at_entry,
                                              CONTROL_INFO* info);
TELLURIN_EXPORT void* FIND_GW_HOST_POOL_NAU(uint8_t nau, const char* link_name, CONTROL_INFO* info);

/* An earlier link that reaches the same partner as the link with this body. */
TELLURIN_EXPORT void* FIND_REMOTE_LS(const void* link, CONTROL_INFO* info);

/* An earlier session-limit verb for the same LUs and mode. The three fields receive the given verb's, resolved. */
TELLURIN_EXPORT void* FIND_CNOS(const void* cnos, char* local_lu_alias, char* partner_lu_name, char* mode_name,
                                CONTROL_INFO* info);

/* 1 when the outgoing connection directory has an entry with this NUL-terminated name. */
TELLURIN_EXPORT uint16_t FIND_OCDT_ENTRY_NAME(const char* name, CONTROL_INFO* info);

/* 1 when a gateway host (list 6) or a gateway workstation (any other list number) uses the link. */
TELLURIN_EXPORT uint16_t CHECK_FOR_GATEWAY_ASSOCIATION(const char* link_name, CONTROL_INFO* info, uint16_t list);

/* Fills the 17 bytes at `qualified` with `name`, preceded by a network id unless it has one: that of the node verb
 * when `node` is given, else that of the 17-byte name `network_source`. */
TELLURIN_EXPORT void MAKE_FQ_NAME(const VERB_HEADER* node, const char* network_source, const char* name,
                                  uint16_t name_length, char* qualified);

#endif
