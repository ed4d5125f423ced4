// A code-page table file (.CPT) of a page of one's own, paired with a built-in page and with itself.
#include <tellurin/recoder.h>

#include <array>
#include <string>

#include "fuzz_root.h"

using namespace tellurin;

namespace {

constexpr uint16_t own_page = 65300;
constexpr uint16_t built_in_page = 850;
constexpr uint16_t question_mark = '?';

void build(uint16_t source, uint16_t target, uint16_t mode, const std::string& directory) {
    std::array<uint8_t, 256> table{};
    BUILD_RESULT result{};
    WUPBLDBE(source, target, table.data(), mode, question_mark, directory.c_str(),
             static_cast<uint16_t>(directory.size()), &result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::put_input(R"(C:\PAGES\65300.CPT)", data, size);
    const std::string directory = R"(C:\PAGES)";
    for (const uint16_t mode : {0, 1}) {
        build(own_page, built_in_page, mode, directory);
        build(built_in_page, own_page, mode, directory);
        build(own_page, own_page, mode, directory);
    }
    return 0;
}
