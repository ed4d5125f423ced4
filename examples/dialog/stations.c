/* The program of the example dialog. Each run does one task; what the next run needs stays in the shared pool. */
#include <stdio.h>
#include <tellurin/panelrt.h>

/* A formatted row takes 8+2+7+2+10+2+1 = 32 characters, which fits ROW_LENGTH. FIRST_STATIONS must
   not exceed MOST_STATIONS, because start() appends without a check. */
enum { MOST_STATIONS = 40, FIRST_STATIONS = 25, NAME_LENGTH = 8, ROW_LENGTH = 36 };

static char rows[MOST_STATIONS][ROW_LENGTH + 1];
static int16_t count;

static void share(const char* name, const char* value) {
    char request[32];
    uint16_t length = (uint16_t)strlen(value);
    snprintf(request, sizeof request, "VUPDATE %s SHARED", name);
    dwl_copy(request, (void*)value, &length);
}

/* COUNT has to be tied to its variable and fetched before the loop, which it bounds. Each row is
   read with a length of ROW_LENGTH, so the extra byte at its end stays zero and terminates the
   text. */
static void load_stations(void) {
    dwl_define("VDEFINE COUNT I", &count, sizeof count);
    dwl_command("VGET COUNT SHARED");
    for (int index = 0; index < count; ++index) {
        char request[32];
        uint16_t length = ROW_LENGTH;
        snprintf(request, sizeof request, "VOBTAIN ROW%d SHARED", index);
        dwl_copy(request, rows[index], &length);
    }
}

/* After a removal the pool still holds the old last row, such as ROW24 when 25 stations become 24.
   That does no harm, since the next load stops at COUNT. */
static void save_stations(void) {
    for (int index = 0; index < count; ++index) {
        char name[16];
        snprintf(name, sizeof name, "ROW%d", index);
        share(name, rows[index]);
    }
    dwl_command("VPUT COUNT SHARED");
}

/* The caller makes sure that a row is free and that link is 0 to 2. At most eight characters of
   the name are read, so a full field without a terminator will do. */
static void append_station(const char* name, uint8_t address, int link, char start) {
    static const char* const links[] = {"Token ring", "SDLC", "X.25"};
    snprintf(rows[count++], sizeof rows[0], "%-8.8s  %7d  %-10.10s  %c", name, address, links[link], start);
}

static void start(void) {
    share("ZF01", "HELP");
    share("ZF03", "END");
    share("ZF07", "UP");
    share("ZF08", "DOWN");
    share("ZMAT", "GBI/YBI/WRI");
    for (int number = 1; number <= FIRST_STATIONS; ++number) {
        char name[16];
        snprintf(name, sizeof name, "BRANCH%02d", number);
        append_station(name, (uint8_t)number, number % 3, 'Y');
    }
    share("ZSEL", "MENU.PAN");
}

static void add(void) {
    /* Defined storage must last as long as its definition. */
    static char name[NAME_LENGTH], starts = 'N';
    static int16_t address = 1, link;
    if (count == MOST_STATIONS) {
        dwl_command("SETMSG DEMO0003 -P");
        return;
    }
    dwl_define("VDEFINE NAME C", name, sizeof name);
    dwl_define("VDEFINE START C", &starts, sizeof starts);
    dwl_define("VDEFINE ADDRESS I", &address, sizeof address);
    dwl_define("VDEFINE LINK I", &link, sizeof link);
    if (dwl_command("DISPLAY ADD") == DWL_ENTERED) {
        /* The panel's link number counts from 1 and the table of names from 0, so 1 becomes "Token
           ring". */
        append_station(name, (uint8_t)address, link - 1, starts);
        dwl_command("SETMSG DEMO0001");
    }
}

static int confirmed(void) {
    char column[4] = "";
    uint16_t length = sizeof column - 1;
    dwl_command("PANWRT CONFIRM");
    /* The result is kept before the panel is deleted, because the answer depends on this call and
       not on the later ones. */
    const uint16_t result = dwl_command("PANREAD CONFIRM");
    dwl_command("PANDEL CONFIRM -S");
    dwl_copy("VOBTAIN ZAFC ASIS", column, &length);
    return result == DWL_PICKED && strcmp(column, "0") == 0;
}

static void list(void) {
    static int16_t top, left, chosen;
    dwl_define("VDEFINE CHOSEN I", &chosen, sizeof chosen);
    while (count > 0) {
        /* The array is defined anew on each pass, since the number of rows changes with every
           removal. */
        dwl_command("VDELETE ROWS F");
        dwl_define_array("VDEFARR ROWS C", rows, sizeof rows[0], (uint16_t)count, &top, &left);
        if (dwl_command("DISPLAY LIST") != DWL_ENTERED) break;
        if (chosen < 1) continue;

        char name[NAME_LENGTH + 1] = "";
        share("NAME", memcpy(name, rows[chosen - 1], NAME_LENGTH));
        if (!confirmed()) continue;
        /* Closes the gap. With 25 rows and the third chosen, the 22 rows after it move up by one. */
        memmove(rows + chosen - 1, rows + chosen, (size_t)(count - chosen) * sizeof rows[0]);
        /* If the removed row was the last and also the top one shown, top would now point past the
           end, so it steps back: from 24 to 23 when 25 rows become 24. */
        if (--count == top && top > 0) --top;
        chosen = 0;
        dwl_command("SETMSG DEMO0004");
    }
}

int main(int argc, char** argv) {
    if (argc != 2 || dwl_command("VRESET F") != DWL_DONE) {
        fputs("This program is a step of the example dialog; `make panel-demo` starts that.\n", stderr);
        return 1;
    }
    load_stations();
    if (strcmp(argv[1], "START") == 0) start();
    if (strcmp(argv[1], "ADD") == 0) add();
    if (strcmp(argv[1], "LIST") == 0) list();
    save_stations();
    return 0;
}
