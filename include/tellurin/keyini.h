/* KEYINI: text INI files as profiles in memory, and the parameters within a value. See docs/formats/text-ini.md.
 * A profile belongs to the process that opened it and is used by one thread at a time. Names ignore case. */
#ifndef TELLURIN_KEYINI_H
#define TELLURIN_KEYINI_H

#include <tellurin/export.h>

/* An open profile or, below PROT_FIRST_HANDLE, the code of a failed open: one of these, or the host's. */
typedef uintptr_t PROT_HANDLE;

enum {
    PROT_NO_STORAGE = 255,
    PROT_SIZE_UNKNOWN = 0x8001,
    PROT_FILE_EMPTY = 0x8002,
    PROT_FILE_TOO_LARGE = 0x8003, /* 65536 bytes or more */
    PROT_READ_FAILED = 0x8005,
    PROT_READ_SHORT = 0x8006,
    PROT_NO_SECTION = 0x8007, /* the text does not begin with a section line */
    PROT_BAD_SECTION_LINE = 0x8008,
    PROT_EMPTY_SECTION = 0x8009, /* only a section named after an adapter driver may have no keyword */
    PROT_KEYWORD_TOO_LONG = 0x800A,
    PROT_BAD_KEYWORD_LINE = 0x800B,
    PROT_QUOTE_UNCLOSED = 0x800C,
    PROT_FIRST_HANDLE = 0x10000
};

/* The results of a close. After a failure the file is as it was. */
enum {
    PROT_DONE = 1,
    PROT_CREATE_FAILED = 0x8000,
    PROT_WRITE_FAILED = 0x8001, /* also: the text would have more than 65535 bytes */
    PROT_CLOSE_FAILED = 0x8003,
    PROT_NO_WORK_AREA = 0x8004
};

/* Reads the whole file; a missing one is an empty profile. Either way it gains DRIVERNAME in [PROT_MAN]. A null name
 * gives an empty profile without a file. */
TELLURIN_EXPORT PROT_HANDLE PROTOPENPROFILE(uint32_t unused, const char* file_name);

/* Frees the profile whatever the result. With `write` set it first replaces the file, whose comments are lost. */
TELLURIN_EXPORT uint16_t PROTCLOSEPROFILE(PROT_HANDLE profile, uint16_t write);

/* Queries. A null section asks for the names of the sections, and a null keyword for those of the section's keywords:
 * each name ends with a NUL, and another NUL ends the list. */

/* 1, with the size of the value or list including its last NUL; 0 when it is absent. */
TELLURIN_EXPORT uint16_t PROTQUERYPROFILESIZE(PROT_HANDLE profile, const char* section, const char* keyword,
                                              uint32_t* size);

/* 1, with the value itself, which lasts until it is replaced or deleted or the profile is closed; else 0. */
TELLURIN_EXPORT uint16_t PROTQUERYPROFILEPTR(PROT_HANDLE profile, const char* section, const char* keyword,
                                             const char** value);

/* Copies as much as fits in the low 16 bits of `buffer_size`, so a text that is cut has no NUL. The result counts the
 * bytes copied, but not the NUL that ends a list. */
TELLURIN_EXPORT uint32_t PROTQUERYPROFILESTRING(PROT_HANDLE profile, const char* section, const char* keyword,
                                                const char* default_value, char* buffer, uint32_t buffer_size);

/* A null value deletes the keyword, and with the last keyword its section; a null keyword deletes the section.
 * 1 when done; 0 without a section name, and for a name or value that could not be read back from the file. */
TELLURIN_EXPORT uint16_t PROTWRITEPROFILESTRING(PROT_HANDLE profile, const char* section, const char* keyword,
                                                const char* value);

/* Parameters are counted from 0 and separated by blanks, tabs, a comma or a semicolon, except within double quotes. */

/* At least 1, even for an empty value. */
TELLURIN_EXPORT uint16_t PROTCOUNTPARAMETER(const char* value);

/* The parameter's length; 0 when it is absent, empty or does not fit with its NUL. */
TELLURIN_EXPORT uint32_t PROTQUERYPARAMETER(const char* value, uint16_t index, char* buffer, uint32_t buffer_size);

/* Makes `value` with that parameter replaced, added or (for null) removed. Its length; 0 when it does not fit. */
TELLURIN_EXPORT uint32_t PROTWRITEPARAMETER(const char* value, const char* parameter, uint16_t index, char* buffer,
                                            uint32_t buffer_size);

/* A profile without a file, made from the [ISDN] sections of a text: one section for each PCMNAME. */
TELLURIN_EXPORT PROT_HANDLE NETOPENPROFILE(uint32_t unused, const char* file_name);
TELLURIN_EXPORT uint16_t NETCLOSEPROFILE(PROT_HANDLE profile, uint16_t unused);
TELLURIN_EXPORT uint16_t NETQUERYPROFILESIZE(PROT_HANDLE profile, const char* section, const char* keyword,
                                             uint32_t* size);
TELLURIN_EXPORT uint16_t NETQUERYPROFILEPTR(PROT_HANDLE profile, const char* section, const char* keyword,
                                            const char** value);
TELLURIN_EXPORT uint32_t NETQUERYPROFILESTRING(PROT_HANDLE profile, const char* section, const char* keyword,
                                               const char* default_value, char* buffer, uint32_t buffer_size);

/* The keyword's value in each section that has it, one after the other, each with its NUL. */
TELLURIN_EXPORT void NETGETTITLESTRINGS(PROT_HANDLE profile, const char* keyword, char* buffer, uint32_t buffer_size);

#endif
