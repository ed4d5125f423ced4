// A configuration's .CFG: every entry and record set read through profile and record services, one entry and one record
// added, and then the file lifted as an older level would be.
#include <tellurin/liftcfg.h>

#include <array>
#include <vector>

#include "fuzz_root.h"
#include "profile/client.h"

using namespace tellurin;

namespace {

constexpr PROFILE_LEVEL any_level{255, 255, 255};
constexpr uint8_t added_type = 250;
/// Enough for an entry with the most instances that a profile allows.
constexpr size_t entry_bytes = 512 * 256;

void read_everything(const ProfileHandle& profile) {
    (void)profile.read_header();
    std::vector<uint8_t> entry(entry_bytes);
    std::array<uint8_t, 4096> record{};
    for (unsigned type = 1; type < 256; ++type) {
        const auto entries = profile.list_entries(type, WithHidden::Yes);
        if (entries) {
            for (const ListRow& row : *entries) (void)profile.read_entry(type, row.key, entry);
        }
        const auto records = profile.list_records(type, {.with_protected = true});
        if (!records) continue;
        (void)profile.read_base_record(type, record);
        for (const ListRow& row : *records) (void)profile.read_record(type, FieldValue(row.key), record);
    }
}

void add_to(const ProfileHandle& profile) {
    const std::array<uint8_t, 600> data{};
    (void)profile.create_entry(added_type, "FUZZ", data);
    (void)profile.add_instance(added_type, "FUZZ", std::span(data).first(100));
    (void)profile.delete_instance(added_type, "FUZZ", 1);
    (void)profile.create_record(62, FieldValue("Z"), data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::install_product();
    std::string path = fuzzing::put_input(R"(C:\CFG\IN.CFG)", data, size);

    if (auto opened = Profile::open(path, ProfileMode::Read, LevelMatch::AtMost, any_level)) {
        read_everything(*opened);
        (void)opened->close();
    }
    if (auto opened = Profile::open(path, ProfileMode::ExclusiveUpdate)) {
        add_to(*opened);
        (void)opened->close();
    }

    fuzzing::put_input(path, data, size);
    UPGRADE_CONTROL_BLOCK block{};
    block.configuration = path.data();
    LIFTCFG(&block);
    return 0;
}
