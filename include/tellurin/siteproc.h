/* SITEPROC: the file procedures of an interactive configuration program. They open, create and upgrade a
 * configuration, with a dialog where the user must choose, set the default configuration, and show the logs. */
#ifndef TELLURIN_SITEPROC_H
#define TELLURIN_SITEPROC_H

#include <tellurin/export.h>

/* The size of every path buffer. */
enum { ZAN_PATH_LENGTH = 260 };

enum ZAN_RESULT { ZAN_DONE = 0, ZAN_FAILED = 1, ZAN_CANCELLED = 2 };
enum ZAN_MODE { ZAN_OPEN_CONFIG = 0, ZAN_CHOOSE_DEFAULT = 1 };
enum ZAN_WORKSTATION_TYPE { ZAN_STANDALONE = 1, ZAN_SERVER = 2, ZAN_CLIENT = 3 };

/* Kept in the workstation item for the configuration program, which alone acts on it. */
enum ZAN_SECOND_SETTING { ZAN_SETTING_BASIC = 1, ZAN_SETTING_ADVANCED = 2, ZAN_SETTING_OTHER = 3 };

/* The caller zeroes the block and fills in what is not marked "out". Flags are 0 or 1. */
typedef struct FILE_PROC_CONTEXT {
    uintptr_t owner_handle; /* handed on to the upgrade module */
    uintptr_t owner;        /* a terminal has one window and one anchor, so these two are not looked at */
    uint16_t mode;          /* ZAN_MODE */
    uintptr_t anchor_block;
    const char* current_default; /* for ZAN_CHOOSE_DEFAULT */
    uint16_t pre_fill;           /* always show the dialog, with the given names in its fields */
    uint16_t choose_only;        /* test the configuration and close it again; nothing is created */
    uint16_t product_data;       /* hold OVKCFG.DAT open, and ask about a configuration that is not the active one */
    uint16_t open_mode;          /* 0 or a PROFILE_OPEN_... mode of <tellurin/profsvc.h> */
    uint16_t create;             /* a missing configuration may be made from the template OVKCFGT.DAT */
    const char* directory;       /* of the product's files and logs; null: the product directory */

    /* In and out, ZAN_PATH_LENGTH bytes each. When they name a configuration that opens, no dialog is shown. */
    char* name_buffer;
    char* directory_buffer;

    const char* caller_text;       /* a line for the dialog, or null */
    uint16_t editable_description; /* the user may type the description, which is then stored */
    uint16_t workstation_type;     /* in: expected, and given to a new configuration; out: the chosen one's */
    uint16_t second_setting;       /* in: given to a new configuration; out: the chosen one's */
    uint16_t check_type;           /* compare the workstation types */
    uint8_t reserved[8];

    uint16_t result;            /* out: ZAN_RESULT */
    uint16_t created;           /* out: the configuration was made in this call */
    uint16_t settings_accepted; /* out: 0 when the user said that it is for another workstation */
    uint16_t profile_handle;    /* out: open, and the caller's to close; 0 with `choose_only` and after a failure */
    uint16_t data_file_handle;  /* of OVKCFG.DAT, during the call */
    char description[69];       /* in: for a new configuration, unless one is typed; out: at most 60 characters */
    const char* template_path;  /* during the call */
    uint16_t path_length;       /* out: ZAN_PATH_LENGTH */
    uint16_t profile_code;      /* out: why profile services refused the configuration that the caller named */
    char special_characters[8]; /* out: * . \ : [ ] ? / in the current code page */
    void* open_state;           /* the library's, during the call */
} FILE_PROC_CONTEXT;

/* Not re-entered while its dialog runs. Without a terminal, boxes go to standard error and a dialog counts as
 * cancelled. The default is changed only through the dialog, so set `pre_fill` to offer a name for it. */
TELLURIN_EXPORT void ZANOPEN(FILE_PROC_CONTEXT* context);

/* 1 when the product is running with the configuration of that name (without extension) in that directory. */
TELLURIN_EXPORT uint16_t ZANCONFIGISACTIVE(const char* name, const char* directory, FILE_PROC_CONTEXT* context);

enum ZAN_LOG_TYPE { ZAN_VERIFY_LOG = 1, ZAN_UPGRADE_LOG = 2, ZAN_ALL_LOGS = 3 };

typedef struct LOG_REQUEST {
    uint8_t log_type;      /* ZAN_LOG_TYPE */
    const char* directory; /* null: the product directory */
    uint16_t result;       /* out: ZAN_DONE or ZAN_FAILED */
} LOG_REQUEST;

/* The log's full name, or "*" for ZAN_ALL_LOGS. ZAN_DONE or ZAN_FAILED. */
TELLURIN_EXPORT uint16_t ZANGETFQLOGNAME(uint16_t log_type, char* buffer, const char* directory, uint16_t buffer_size);

/* 1 when the log exists, and always for ZAN_ALL_LOGS. The request's result tells whether its name could be made. */
TELLURIN_EXPORT uint16_t ZANLOGEXISTS(LOG_REQUEST* request);

/* Shows the log with the program vistrail.exe, which has the terminal until the user leaves it. */
TELLURIN_EXPORT void ZANVIEWLOG(LOG_REQUEST* request);

typedef void (*ZAN_ENTRY)(void);

/* Loads a module of the installation and finds one entry; the result is in the context. Modules stay loaded, so the
 * handle needs no freeing. It is null unless the module was found. */
TELLURIN_EXPORT void ZANLOADMODULE(FILE_PROC_CONTEXT* context, const char* module_name, const char* entry_name,
                                   ZAN_ENTRY* entry, void** module_handle);

/* What ZANOPEN asks of the module UPGRADE, which it loads by name. */

enum ZAN_UPGRADE_RESULT {
    ZAN_UPGRADE_DONE = 0,
    ZAN_UPGRADE_WARNINGS = 17, /* at the current level; the upgrade log says what is wrong with it */
    ZAN_UPGRADE_REFUSED = 21,  /* nothing was tried */
    ZAN_UPGRADE_ERROR = 22     /* the old files are back in place; the upgrade log says why */
};

typedef struct UPGRADE_REQUEST {
    const char* file_name;   /* "C:\TLLIB\DEMO.CFG" */
    uint16_t profile_handle; /* open, or 0. ZANUPGRD closes it, whatever the result. */
    uintptr_t owner_handle;
    uint16_t data_file_open;   /* 1: `data_file_handle` is given. It stays open. */
    uint16_t data_file_handle; /* of OVKCFG.DAT */
    uint16_t result;           /* out: ZAN_UPGRADE_RESULT */
    uint8_t level[3];          /* version, release and modification, as the open found them */
    const char* directory;     /* of the configuration */
    uint16_t owner_dialog;
    uint16_t open_mode; /* the caller's */
} UPGRADE_REQUEST;

#endif
