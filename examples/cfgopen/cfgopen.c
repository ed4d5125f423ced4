/* A very small configuration program, in C: a menu in front of the file procedures. Start it with `make dialog`. */
#include <stdio.h>
#include <string.h>
#include <tellurin/envmgr.h>
#include <tellurin/profsvc.h>
#include <tellurin/siteproc.h>

/* Where the last configuration was found; the next dialog starts there. */
static char directory[ZAN_PATH_LENGTH];

static const char* type_name(uint16_t type) {
    return type == ZAN_CLIENT ? "client" : type == ZAN_SERVER ? "server" : "standalone";
}

/* The profile is flushed when it is closed, so the result counts. */
static int close_profile(uint16_t handle) {
    PROFILE_RETURN_CODE result = {0};
    PROFILE_REQUEST request = {.function = PROFILE_CLOSE, .handle = &handle, .return_code = &result};
    PROFSVC(&request);
    return result.code == PROFILE_OK;
}

/* Fills in what both uses have in common, runs the dialog, and says what came of it. */
static void choose(FILE_PROC_CONTEXT context, const char* success) {
    char name[ZAN_PATH_LENGTH] = "";
    context.pre_fill = 1;
    context.name_buffer = name;
    context.directory_buffer = directory;
    ZANOPEN(&context);

    if (context.result != ZAN_DONE) {
        puts(context.result == ZAN_CANCELLED ? "Cancelled." : "That failed.");
        return;
    }
    printf("%s %s in %s (%s)%s%s\n", context.created ? "Created" : success, name, directory,
           type_name(context.workstation_type), context.description[0] ? ": " : ".", context.description);
    /* A real program would work on the profile here. */
    if (context.profile_handle != 0 && !close_profile(context.profile_handle)) puts("It could not be saved.");
}

static void open_configuration(void) {
    const FILE_PROC_CONTEXT context = {
        .mode = ZAN_OPEN_CONFIG,
        .product_data = 1,
        .open_mode = PROFILE_OPEN_SHARED_UPDATE,
        .create = 1,
        .caller_text = "Pick a configuration, or type a new name to create one.",
        .editable_description = 1,
        .workstation_type = ZAN_STANDALONE,
        .second_setting = ZAN_SETTING_BASIC,
    };
    choose(context, "Opened");
}

static void choose_default(void) {
    TLK_CONFIG_DEFAULTS defaults = {0};
    uint16_t count = 1;
    char current[sizeof defaults.default_name + 1] = "";
    if (TLKQUERYSERVICES(TLK_KERNEL, TLK_ANY_STATUS, 0, &defaults, &count) == TLK_OK) {
        memcpy(current, defaults.default_name, sizeof defaults.default_name);
    }
    const FILE_PROC_CONTEXT context = {
        .mode = ZAN_CHOOSE_DEFAULT,
        .current_default = current,
        .choose_only = 1,
        .caller_text = "Only configurations that are unchanged since their verify are listed.",
    };
    choose(context, "The default is now");
}

static void show_log(uint8_t type) {
    LOG_REQUEST request = {.log_type = type};
    if (!ZANLOGEXISTS(&request)) {
        puts("There is no such log yet.");
        return;
    }
    ZANVIEWLOG(&request);
    if (request.result != ZAN_DONE) puts("The log could not be shown.");
}

/* The first character of the next line; 'q' at the end of the input. */
static int read_command(void) {
    char line[80];
    fputs(
        "\n  o  open, create or upgrade a configuration\n"
        "  d  choose the default configuration\n"
        "  v  show the verify log\n"
        "  u  show the upgrade log\n"
        "  a  show all logs\n"
        "  q  quit\n"
        "Type a letter and press Enter: ",
        stdout);
    fflush(stdout);
    return fgets(line, sizeof line, stdin) ? line[0] : 'q';
}

int main(void) {
    if (TLKGETTLPATH(NULL, directory, 0, sizeof directory) != TLK_OK) {
        fputs("The product is not installed under this root. Run tlsetup first, or try `make dialog`.\n", stderr);
        return 1;
    }
    for (;;) {
        switch (read_command()) {
        case 'o': open_configuration(); break;
        case 'd': choose_default(); break;
        case 'v': show_log(ZAN_VERIFY_LOG); break;
        case 'u': show_log(ZAN_UPGRADE_LOG); break;
        case 'a': show_log(ZAN_ALL_LOGS); break;
        case 'q': return 0;
        default: break;
        }
    }
}
