/* TLINST: what a run asks of the installer. Each entry returns 0, or 1 after a message in the run log. */
#ifndef TELLURIN_TLINST_H
#define TELLURIN_TLINST_H

#include <tellurin/respdrv.h>

enum { INS_COPY_FILES = 6 };
enum { INS_NEW_CONFIGURATION = 1 };

/* Creates TL.INI in the product directory, by which the product's libraries find that directory. */
TELLURIN_EXPORT uint16_t _INSWRITETLINI(RUX_PARAMETERS* parameters);

/* Copies the files that match `pattern` from one directory into another. The one action is INS_COPY_FILES. */
TELLURIN_EXPORT uint16_t _INSFILEMGR(RUX_PARAMETERS* parameters, uint16_t action, const char* source_directory,
                                     const char* pattern, const char* target_directory);

/* Puts the directory first in the saved "PATH" or "DPATH", for programs that start later. */
TELLURIN_EXPORT uint16_t _INSSETPATH(const char* variable, const char* directory, RUX_PARAMETERS* parameters);

/* Fills in which components the product directory holds. */
TELLURIN_EXPORT uint16_t _INSINSPECTTL20(RUX_PARAMETERS* parameters);

/* Checks, through `profile_handle`, that the configuration is at the level of this release. `which` is
 * INS_NEW_CONFIGURATION. */
TELLURIN_EXPORT uint16_t _INSCFGHEADERINFO(RUX_PARAMETERS* parameters, uint16_t which);

#endif
