// A text INI file, as KEYINI reads and rewrites it: every section, keyword and parameter is read, one of each is
// changed, and the file that is written back must come back unchanged from a second rewrite.
#include <tellurin/keyini.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_root.h"
#include "host/files.h"

using namespace tellurin;

namespace {

constexpr const char* file = R"(C:\NET\IN.INI)";

// Lists the sections for a null section, else that section's keywords. The names are copies, so a
// caller may change the profile while going through them.
std::vector<std::string> names(PROT_HANDLE profile, const char* section) {
    uint32_t size = 0;
    if (!PROTQUERYPROFILESIZE(profile, section, nullptr, &size) || size == 0) return {};
    std::string list(size, '\0');
    PROTQUERYPROFILESTRING(profile, section, nullptr, "", list.data(), size);
    std::vector<std::string> found;
    // Each step goes just past the next NUL, and an empty name ends the list. For A, NUL, BC, NUL,
    // NUL the starts are 0 and 2, and the NUL at 5 stops the loop.
    for (size_t at = 0; at < list.size() && list[at] != '\0'; at = list.find('\0', at) + 1) {
        found.emplace_back(list.c_str() + at);
    }
    return found;
}

void read_parameters(const char* value) {
    char buffer[512];
    const uint16_t count = PROTCOUNTPARAMETER(value);
    // Runs one past the last index, so that an absent parameter is asked for too: a count of 2
    // gives 0, 1 and 2.
    for (uint16_t index = 0; index <= count; ++index) (void)PROTQUERYPARAMETER(value, index, buffer, sizeof buffer);
    (void)PROTWRITEPARAMETER(value, "NEW", count / 2, buffer, sizeof buffer);
    (void)PROTWRITEPARAMETER(value, nullptr, 0, buffer, sizeof buffer);
}

// Opens and closes with no change between, so any difference comes from parsing and writing alone.
// A failed open gives an empty text, which the caller's comparison then catches unless the file
// was empty.
std::string rewrite() {
    const PROT_HANDLE profile = PROTOPENPROFILE(0, file);
    if (profile < PROT_FIRST_HANDLE) return {};
    (void)PROTCLOSEPROFILE(profile, 1);
    return host::read_file(file).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::put_input(file, data, size);

    const PROT_HANDLE profile = PROTOPENPROFILE(0, file);
    if (profile >= PROT_FIRST_HANDLE) {
        for (const std::string& section : names(profile, nullptr)) {
            for (const std::string& keyword : names(profile, section.c_str())) {
                const char* value = nullptr;
                // The value belongs to the profile and lasts only until it is replaced or deleted,
                // so it is used before ADDED is written.
                if (PROTQUERYPROFILEPTR(profile, section.c_str(), keyword.c_str(), &value)) read_parameters(value);
            }
            (void)PROTWRITEPROFILESTRING(profile, section.c_str(), "ADDED", "1 \"two three\"");
        }
        if (PROTCLOSEPROFILE(profile, 1) == PROT_DONE) {
            // The first rewrite may differ from the input, since comments are lost, so its output
            // is the text that the second must reproduce.
            const std::string once = host::read_file(file).value_or("");
            if (rewrite() != once) std::abort();
        }
    }

    // After a successful close this reads the rewritten text, otherwise the original input.
    const PROT_HANDLE isdn = NETOPENPROFILE(0, file);
    if (isdn >= PROT_FIRST_HANDLE) {
        char titles[1024];
        NETGETTITLESTRINGS(isdn, "PCMNAME", titles, sizeof titles);
        (void)NETCLOSEPROFILE(isdn, 0);
    }
    return 0;
}
