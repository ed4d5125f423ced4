/* RESPDRV: applies a response file to a configuration, unattended, and records a configuration as a response file.
 * An installer calls RUX_SHELL, stores the result in the block and calls RUX_CLEANUP. One call at a time per process.
 */
#ifndef TELLURIN_RESPDRV_H
#define TELLURIN_RESPDRV_H

#include <tellurin/export.h>

/* The least size of each buffer that the block points to. */
enum { RUX_BUFFER_SIZE = 260 };

/* Run codes. The last three are an installer's own, for RUX_CLEANUP; RUX_SHELL never returns them. */
enum {
    RUX_DONE = 0,
    RUX_WARNINGS = 1024,
    RUX_ERRORS = 2048,
    RUX_STOPPED = 3072,
    RUX_STOPPED_CHANGING = 3076,
    RUX_INSTALLATION_FAILED = 3084,
    RUX_RESTART = 0xFE00,
    RUX_RESTART_WITH_WARNINGS = 0xFE04
};

/* Install types: what is left for the installer to do. */
enum {
    RUX_INSTALL_NEW = 0,             /* update type 1 */
    RUX_INSTALL_AGAIN = 1,           /* update type 5 */
    RUX_INSTALL_UPGRADE = 2,         /* update type 2 */
    RUX_INSTALL_CHANGE = 4,          /* update type 3 */
    RUX_INSTALL_REMOVE = 5,          /* update type 6 */
    RUX_INSTALL_NOTHING = 8,         /* update types 0 and 4 */
    RUX_INSTALL_NEW_OVER_CURRENT = 9 /* update type 1 where this release is installed already */
};

/* Workstation codes, the values of TLWORKSTATIONTYPE: profile levels 128, 64 and 32. */
enum { RUX_WORKSTATION_STANDALONE = 1, RUX_WORKSTATION_SERVER = 2, RUX_WORKSTATION_CLIENT = 3 };

/* What a drive holds. The two earlier releases name their default configuration in OVK.PRO and in QOXLVL.INI. */
enum {
    RUX_DRIVE_EMPTY = 0,
    RUX_DRIVE_REMNANTS = 1,
    RUX_DRIVE_FIRST_RELEASE = 2,
    RUX_DRIVE_PREVIOUS_RELEASE = 3,
    RUX_DRIVE_CURRENT_RELEASE = 4
};

/* Bits of `product_status`. No product counts as installed when it is 0 or has RUX_STATUS_REMOVED. */
enum { RUX_STATUS_EARLIER_RELEASE = 0x01, RUX_STATUS_CURRENT_RELEASE = 0x02, RUX_STATUS_REMOVED = 0x10 };

/* Bits of `flags`. */
enum {
    RUX_FLAG_KEEP_SOURCE = 0x0002,   /* TLSOURCE is ignored */
    RUX_FLAG_NO_MIGRATION = 0x0004,  /* skip the keyword-level check */
    RUX_FLAG_KEEP_MIGRATED = 0x0008, /* set by the run: the migrated file failed to parse and is kept */
    RUX_FLAG_NO_WINDOW = 0x0010,     /* no progress window, and so nobody to change a diskette */
    RUX_FLAG_KEY_IN_OPTIONS = 0x0040 /* the configuration key follows /KL in `options` */
};

typedef struct DRIVE_TABLE_ROW {
    uint16_t drive;  /* 0 is A: */
    uint16_t usable; /* TLTARGET may name it */
    uint16_t removable;
} DRIVE_TABLE_ROW;

enum { RUX_DRIVE_COUNT = 26 };

typedef struct DRIVE_TABLE {
    uint16_t count;
    DRIVE_TABLE_ROW rows[RUX_DRIVE_COUNT];
} DRIVE_TABLE;

typedef struct DRIVE_STATE_NODE {
    uint16_t drive; /* 0 is A: */
    uint16_t state; /* RUX_DRIVE_... */
    uint16_t kind;  /* RUX_WORKSTATION_..., of the product installed there */
    const struct DRIVE_STATE_NODE* next;
} DRIVE_STATE_NODE;

/* One optional component; they stand in the order of the keywords TLINSTALLSSM to TLINSTALLGLOSSARY. */
typedef struct RUX_COMPONENT {
    uint16_t installed;
    uint16_t install; /* in/out */
} RUX_COMPONENT;

enum { RUX_COMPONENT_COUNT = 10, RUX_COMPONENT_ROPS = 2 };

/* Each `char*` but `startup_lines` is a buffer of RUX_BUFFER_SIZE bytes that holds a text, if only an empty one, and
 * that the run may overwrite. A `const char*` may be null, which reads as empty. */
typedef struct RUX_PARAMETERS {
    /* For an installer with windows of its own. Our dialogs appear on the process's terminal whatever these say. */
    uint32_t anchor_block;
    uint32_t owner_window;

    const DRIVE_TABLE* drive_table;       /* null: every drive is fixed and accepted */
    const DRIVE_STATE_NODE* drive_states; /* may be null */
    char* response_file;                  /* comes back as a full path in upper case, with ".RSP" */
    const char* installer_directory;      /* holds PACEVIEW.EXE, TL.LOG and the product's data files */
    char* source_path;                    /* TLSOURCE replaces it */
    char* product_directory;              /* filled when empty; TLTARGET changes its drive */
    char* configuration_name;             /* out: the configuration that the run worked on */
    uint16_t profile_handle;              /* out: its profile, which the installer closes; untouched otherwise */
    char* target_directory;               /* out: where RUX_INSTALL_NOTHING files the configuration */
    const char* extra_directory;          /* joins PATH and DPATH for the run */
    const char* run_log_copy;             /* where RUX_CLEANUP copies the run log; empty for nowhere */
    const char* installer_log_copy;       /* the same for TL.LOG */
    char* migrated_file;                  /* the migrated response file; filled when empty */
    const char* options;
    char* startup_lines; /* out: the CONFIGSYSLINE texts, each with its NUL, then a NUL; the installer calls free() */
    char boot_drive;
    uint16_t install_type;     /* out: RUX_INSTALL_... */
    uint16_t workstation_code; /* in/out: RUX_WORKSTATION_... */
    uint16_t product_status;   /* RUX_STATUS_... */
    uint16_t final_code;       /* the installer stores the run code here; RUX_CLEANUP may raise it */
    uint16_t flags;            /* in/out: RUX_FLAG_... */
    uint16_t files_written;    /* out: 1 when this run wrote TL.INI, LUPROF.DAT and OVKCFG*.DAT */
    uint16_t install_folders;  /* in/out: cleared by TLINSTALLFOLDERS = N */
    uint16_t show_failure_box; /* RUX_CLEANUP shows a box after a failed run */
    uint16_t make_default;     /* out: 1 for TLDEFAULTCONFIG = Y with update type 3 */
    uint16_t upgrade_pending;  /* the installed product is half upgraded, so update type 2 may run over it */
    RUX_COMPONENT components[RUX_COMPONENT_COUNT];
} RUX_PARAMETERS;

/* Applies the response file to a copy of the configuration in the work directory. Returns a run code. */
TELLURIN_EXPORT uint16_t RUX_SHELL(RUX_PARAMETERS* parameters);

/* Files the configuration or undoes a failed run, as `final_code` says, removes the work directory and files the logs.
 * Returns 0, or RUX_STOPPED when there is no work directory. */
TELLURIN_EXPORT uint16_t RUX_CLEANUP(RUX_PARAMETERS* parameters);

/* Who calls RECORD. During a first installation or an upgrade few installation keywords can be read back. */
enum { RECORD_FROM_COMMAND = 0, RECORD_FROM_RUN = 1, RECORD_FROM_INSTALLING_RUN = 2 };

enum { RECORD_DONE = 0, RECORD_WARNINGS = 4, RECORD_FAILED = 16 };

/* Writes a response file that reproduces `configuration`, a path without extension. A model response file, or else a
 * list of keywords with a blank before, between and behind them, selects what is recorded; both may be null. */
TELLURIN_EXPORT uint16_t RECORD(const char* configuration, const char* response_file, const char* model_file,
                                const char* keywords, uint16_t call_type);

#endif
