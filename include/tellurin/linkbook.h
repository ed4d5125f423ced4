/* LINKBOOK: the current network type of NETWORK.INI, and the directories of incoming and outgoing connections in that
 * type's connection profile. No file stays open between calls. See docs/formats/text-ini.md. */
#ifndef TELLURIN_LINKBOOK_H
#define TELLURIN_LINKBOOK_H

#include <tellurin/keyini.h>

/* Besides these, an entry may return the code of a failed PROTOPENPROFILE. */
enum {
    LINKBOOK_OK = 0,
    LINKBOOK_BUFFER_TOO_SMALL = 2, /* the size needed is returned */
    LINKBOOK_UNKNOWN_TYPE = 3,
    LINKBOOK_WRITE_FAILED = 6,
    LINKBOOK_BAD_PROFILE_NAME = 7, /* the type's third parameter is no plain file name of at most 12 characters */
    LINKBOOK_TYPE_DEFAULTED = 8,   /* no type was current, so the first has been made so */
    LINKBOOK_NO_NETWORKS = 9,      /* NETWORK.INI is missing, or has no [NETWORKDEFS] */
    LINKBOOK_ENTRY_MISSING = 13165,
    LINKBOOK_OPEN_FAILED = 13166,
    LINKBOOK_READ_FAILED = 13167
};

/* The parts of a directory entry. Any other number means LINKBOOK_OUTGOING. */
enum {
    LINKBOOK_INCOMING_PART_1 = 0,
    LINKBOOK_INCOMING_PART_2 = 1,
    LINKBOOK_INCOMING = 2, /* for TLXLIST and TLXDEL only */
    LINKBOOK_OUTGOING = 3,
    LINKBOOK_INCOMING_FLAG = 4,
    LINKBOOK_CALL_DATA = 5,
    LINKBOOK_ANSWER_DATA = 6,
    LINKBOOK_CALL_START = 7,
    LINKBOOK_ANSWER_START = 8
};

/* Zero it, or set the first field. The entries fill each null field when they first need it. The texts that they store
 * last as long as the process, and they never free a caller's. */
typedef struct NETWORK_CONFIG_BLOCK {
    const char* network_ini_path;
    const char* network_type;
    const char* connection_profile_path;
} NETWORK_CONFIG_BLOCK;

/* A size is the buffer's capacity, or the length to write; a read turns it into the bytes read. A size needed is set
 * when the buffer is too small. */
typedef struct INCOMING_PARTS {
    uint16_t size_needed[2];
    uint16_t size[2]; /* writing 0 bytes deletes that part */
    void* buffer[2];
} INCOMING_PARTS;

typedef struct OUTGOING_PART {
    uint16_t size_needed;
    uint16_t size;
    void* buffer;
} OUTGOING_PART;

typedef struct CONNECTION_DIRECTORY_RECORD {
    char name[18];
    union {
        INCOMING_PARTS incoming;
        OUTGOING_PART outgoing;
    };
} CONNECTION_DIRECTORY_RECORD;

/* \TLLIB\NETWORK.INI on the drive whose \TLLIB is in PATH, else on C:. */
TELLURIN_EXPORT uint16_t GETNETINIPATH(NETWORK_CONFIG_BLOCK* block);

/* The caller closes the profile. */
TELLURIN_EXPORT PROT_HANDLE OPENNETWORKINI(const char* path);

TELLURIN_EXPORT uint16_t GETNETWORKTYPE(NETWORK_CONFIG_BLOCK* block);

/* Rewrites NETWORK.INI. Success is PROT_DONE; 0 means that the file cannot hold this type's name. */
TELLURIN_EXPORT uint16_t SETNETWORKTYPE(NETWORK_CONFIG_BLOCK* block);

TELLURIN_EXPORT uint16_t GETCXMINIPATH(NETWORK_CONFIG_BLOCK* block);

/* One part of the entry that `record` names. `*size` is the capacity, and becomes the part's size. */
TELLURIN_EXPORT uint16_t GET(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const CONNECTION_DIRECTORY_RECORD* record,
                             void* buffer, uint32_t* size);

/* Null data deletes the part. */
TELLURIN_EXPORT uint16_t PUT(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const CONNECTION_DIRECTORY_RECORD* record,
                             const void* data, uint32_t size);

/* Read and write a whole incoming or outgoing entry. */
TELLURIN_EXPORT uint16_t TLXDIRI(NETWORK_CONFIG_BLOCK* block, CONNECTION_DIRECTORY_RECORD* record);
TELLURIN_EXPORT uint16_t TLXDIRO(NETWORK_CONFIG_BLOCK* block, CONNECTION_DIRECTORY_RECORD* record);
TELLURIN_EXPORT uint16_t TLXPUTI(NETWORK_CONFIG_BLOCK* block, const CONNECTION_DIRECTORY_RECORD* record);
TELLURIN_EXPORT uint16_t TLXPUTO(NETWORK_CONFIG_BLOCK* block, const CONNECTION_DIRECTORY_RECORD* record);

/* The names of the incoming or outgoing entries, each with a NUL, and a last NUL. `*size` is the capacity; it becomes 0
 * when there is no entry, and the size needed when the list does not fit. */
TELLURIN_EXPORT uint16_t TLXLIST(NETWORK_CONFIG_BLOCK* block, uint16_t kind, char* buffer, uint32_t* size);

/* Deletes an incoming or outgoing entry with all that belongs to it, or only its call start or answer start. */
TELLURIN_EXPORT uint16_t TLXDEL(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const char* name);

#endif
