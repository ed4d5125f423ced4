/* Records the WORKSTATION group of the default configuration in C:\INVENT.RSP. */
#include <stdio.h>
#include <tellurin/envmgr.h>
#include <tellurin/respdrv.h>

int main(void) {
    char directory[260];
    if (TLKGETTLPATH(NULL, directory, 0, sizeof directory) != TLK_OK) {
        fputs("The product is not installed on this root.\n", stderr);
        return 1;
    }

    TLK_CONFIG_DEFAULTS defaults;
    /* There is room for one record in defaults, and the count says so. */
    uint16_t count = 1;
    const uint16_t result = TLKQUERYSERVICES(TLK_KERNEL, TLK_ANY_STATUS, 0, &defaults, &count);
    if (result != TLK_OK) {
        TLKDISPLAYERROR(result);
        return 1;
    }

    char configuration[sizeof directory + sizeof defaults.default_name];
    /* The precision stops the copy after eight characters, so the name needs no terminator. The
       buffer has room for both parts in full. */
    snprintf(configuration, sizeof configuration, "%s%.8s", directory, defaults.default_name);
    printf("Recording %s\n", configuration);
    /* The result of the recording becomes the exit code of the program. */
    return RECORD(configuration, "C:\\INVENT.RSP", NULL, " WORKSTATION ", RECORD_FROM_COMMAND);
}
