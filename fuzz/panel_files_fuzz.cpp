// The files of the panel runtime, each decoded from the same input: a panel (.PAN), a library of panels and message
// files, and a variable pool (.PRO or .CNF), whose records must survive being encoded again.
#include <cstdlib>

#include "fuzz_root.h"
#include "panel/library_file.h"
#include "panel/panel.h"
#include "panel/pool_file.h"

using namespace tellurin;
using namespace tellurin::panel;

namespace {

void decode_as_panel(std::string_view bytes) {
    const auto panel = decode_panel(bytes);
    if (panel) (void)panel->find_field("ZCMD");
}

void decode_as_library(std::string_view bytes) {
    const auto library = LibraryFile::decode(std::string(bytes));
    if (!library) return;
    for (const char* member : {"A.PAN", "MENU.PAN", "DWLM.MSG"}) {
        if (!library->has(member)) continue;
        if (const auto contents = library->read(member)) decode_as_panel(*contents);
    }
}

void decode_as_pool(std::string_view bytes) {
    const auto records = decode_pool_file(bytes);
    if (!records) return;
    if (decode_pool_file(encode_pool_file(*records)) != records) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzzing::as_text(data, size);
    decode_as_panel(bytes);
    decode_as_library(bytes);
    decode_as_pool(bytes);
    return 0;
}
