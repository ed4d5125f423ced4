#include "formats/emulator_records.h"
#include "formats/older_emulators.h"
#include "upgrade/sections/sections.h"

namespace tellurin::upgrade {
namespace {

using Old = older::FILE_TRANSFER_SETTINGS;
using New = FILE_TRANSFER_RECORD;

/// By the old host type, counted from 1.
constexpr ProfileName default_names[] = {New::default_qe_name, New::default_krv_name, New::binary_krv_name};
constexpr std::string_view default_host_program = "GULPDOC";

constexpr std::pair<Old::Number Old::*, New::Number New::*> sizes[] = {
    {&Old::average_block_size, &New::average_block_size}, {&Old::logical_record_length, &New::logical_record_length},
    {&Old::host_block_size, &New::host_block_size},       {&Old::space_quantity, &New::space_quantity},
    {&Old::space_increment, &New::space_increment},
};

New::Number without_blanks(const Old::Number& number) {
    std::string digits(number.view());
    std::erase(digits, ' ');
    return New::Number::padded(digits, '\0');
}

void convert_host(const Old& old, New& record) {
    move_fields(old, record,
                {
                    {&Old::name, &New::name},
                    {&Old::comment, &New::comment},
                    {&Old::host_type, &New::host_type},
                    {&Old::choices, &New::append, and_following},
                });
    for (const auto& [from, to] : sizes) (record.*to).assign((old.*from).view());
    record.pc_code_page = without_blanks(old.pc_code_page);
    record.host_code_page = without_blanks(old.host_code_page);
    record.host_ft_command = {};
    if (old.host_ft_command.trimmed() != default_host_program)
        record.host_ft_command.assign(old.host_ft_command.view());
}

}  // namespace

void LFTDXFER(Conversion& conversion, EntryType type) {
    for (const Old& old : conversion.old_records_as<Old>(type, WithProtected::Yes)) {
        if (old.host_type < 1 || old.host_type > std::size(default_names)) continue;
        auto record = conversion.new_record<New>(default_names[old.host_type - 1]);
        convert_host(old, record);
        conversion.create_or_replace(New::type, record.name, bytes_of(record));
    }
}

}  // namespace tellurin::upgrade
