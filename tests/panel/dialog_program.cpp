// A program of a dialog. Its first argument says what it does; it reports by its exit status and by shared variables.
#include <tellurin/panelrt.h>
#include <unistd.h>

#include <map>
#include <string>

#include "base/text.h"
#include "host/drives.h"
#include "host/environment.h"

using namespace tellurin;

namespace {

// The value is taken as a copy, so value.data() is writable, as the call needs. The service's code
// is returned so that a role can use it as its exit status.
int share(const std::string& name, std::string value) {
    auto length = static_cast<uint16_t>(value.size());
    return dwl_copy(concat("VUPDATE ", name, " S").c_str(), value.data(), &length);
}

/// Lets a child change our storage, in surroundings of our choice.
int parent() {
    // The seven characters and the NUL after "parent" fill the array, so line ends matter: APART
    // is shared up to the first NUL, TOGETHER as the full eight bytes with whatever padding they
    // hold.
    char text[8] = "parent";
    dwl_define("VDEFINE TEXT C", text, sizeof text);
    host::set_variable("GREETING", "hello");
    host::set_variable("DWLPGM", "C:\\");
    ignore_failure(host::enter_directory("C:\\SUB"));
    dwl_command("SELECT PROGRAM.EXE CHILD");
    share("APART", text);
    dwl_command("SELECT -N PROGRAM.EXE CHILD");
    share("TOGETHER", {text, sizeof text});
    // LEFTOVER is defined by the child alone, so this exit status tells whether that definition
    // outlived it.
    return dwl_command("VPUT LEFTOVER");
}

int child() {
    static char leftover[4];
    dwl_define("VDEFINE LEFTOVER C", leftover, sizeof leftover);
    std::string text = "child";
    auto length = static_cast<uint16_t>(text.size());
    dwl_copy("VUPDATE TEXT F", text.data(), &length);
    return share("PLACE", host::variable("GREETING").value_or("") + ' ' + host::current_directory());
}

/// Leaves a process behind that asks only when we have gone.
int orphan() {
    // The parent's id must be read before the fork. Read in the child, it could already be that of
    // the process which adopts it, and the wait would not end.
    const pid_t parent = getpid();
    dwl_command("VRESET F");
    if (fork() != 0) return 3;
    while (getppid() == parent) usleep(1000);
    return share("LATE", "served");
}

void list_routine(const DWL_DEFINITION*, uint16_t operation, const char*, char* value, uint16_t* length, int16_t row,
                  int16_t, uint16_t*) {
    if (operation != DWL_FETCH) return;
    dwl_copy("VOBTAIN ZVER S", value, length);
    // The service has set the length to that of its own text, so the row letter goes right behind
    // it: 'a' for row 0, 'b' for row 1.
    value[(*length)++] = static_cast<char>('a' + row);
}

int display() {
    dwl_define_array("VDEFARR ROWS U", nullptr, 8, 1, reinterpret_cast<void*>(list_routine), nullptr);
    share("PID", concat(getpid()));
    return dwl_command("DISPLAY LIST");
}

int numbers() {
    float single = 1.5;
    uint8_t packed[3] = {0x01, 0x23, 0x4D};
    dwl_define("VDEFINE SINGLE F1", &single, sizeof single);
    dwl_define("VDEFINE PACKED P", packed, 4);
    dwl_command("DISPLAY NUMBERS");
    // The conditions run from left to right, so FPCONV is requested after both storages have shown
    // the user's new values. A mismatch gives 1, otherwise SETMSG supplies the exit status.
    return single == 2.5 && packed[1] == 0x93 && dwl_command("FPCONV AI4 x") == DWL_INVALID ? dwl_command("SETMSG APP1")
                                                                                            : 1;
}

int ask_big_endian() {
    const SERVICE_DESCRIPTOR descriptor{9, "VGET NONE"};
    const uint8_t mode[2] = {DWL_BIG_ENDIAN >> 8, 0};
    uint16_t code = 0;
    DWLPSRV(&descriptor, &code, mode);
    // The answer arrives high byte first. On a little-endian machine 8 is therefore read as
    // 0x0800, and the shift brings back 8.
    return code >> 8;
}

}  // namespace

int main(int, char** argv) {
    const std::map<std::string, int (*)()> roles = {
        {"PARENT", parent},
        {"CHILD", child},
        {"ORPHAN", orphan},
        {"DISPLAY", display},
        {"NUMBERS", numbers},
        {"ASK", ask_big_endian},
        {"NEST", []() -> int { return dwl_command("SELECT PROGRAM.EXE DISPLAY") + share("AFTER", "yes"); }},
    };
    // The name must match a key exactly, as at() throws for an unknown one.
    return roles.at(argv[1])();
}
