// A system profile: every value read, one changed, and the file saved and read again unchanged.
#include <cstdlib>

#include "fuzz_root.h"
#include "host/ini_file.h"

using namespace tellurin;

// Input that cannot be opened, or a profile that cannot be saved, ends the run quietly; only a
// difference between what was saved and what is read back aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    const std::string path = fuzzing::put_input(R"(C:\IN.INI)", data, size);

    auto profile = host::IniFile::open(path);
    if (!profile) return 0;
    for (const std::string& application : profile->applications()) {
        (void)profile->key_list_size(application);
        for (const std::string& key : profile->keys(application)) (void)profile->get(application, key);
    }
    // The explicit length of 3 keeps the NUL and the b in the value; built from the literal alone,
    // the view would end after a.
    profile->set("ADDED", "KEY", std::string_view("a\0b", 3));
    if (!profile->save()) return 0;

    // Opening the path again compares what reached the file.
    const auto saved = host::IniFile::open(path);
    if (!saved || saved->applications() != profile->applications()) std::abort();
    for (const std::string& application : profile->applications()) {
        for (const std::string& key : profile->keys(application)) {
            if (saved->get(application, key) != profile->get(application, key)) std::abort();
        }
    }
    return 0;
}
