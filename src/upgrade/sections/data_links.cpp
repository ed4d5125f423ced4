// The data link controls and the X.25 links.
#include "formats/dlc_records.h"
#include "formats/x25_records.h"
#include "upgrade/sections/sections.h"
#include "verify/common.h"

namespace tellurin::upgrade {
namespace {

using namespace older;

template <size_t N>
Text<N> i_field_size(const Text<N>& ru_size) {
    return Text<N>::padded(NUMBER_TO_DECIMAL_TEXT(DECIMAL_TEXT_TO_NUMBER(ru_size.view()) + i_field_header_length, N));
}

void convert_lan_adapter(const LAN_ADAPTER& old, LAN_ADAPTER_ENTRY& adapter) {
    using Old = LAN_ADAPTER;
    using New = LAN_ADAPTER_ENTRY;
    if (!(old.configured & New::Configured)) return;
    adapter.load = old.load;
    if (old.load != YesNo::Yes) return;
    move_fields(old, adapter,
                {
                    {&Old::kind, &New::adapter_type},
                    {&Old::link_settings, &New::per_incoming_calls, and_following},
                    {&Old::free_link, &New::free_link},
                    {&Old::send_alert, &New::send_alert},
                    {&Old::connection_network_name, &New::casm_lan_id},
                });
    adapter.flags |= New::Configured;
    adapter.max_i_field_size = i_field_size(old.max_ru_size);
}

void convert_twinax_adapter(const TWINAX_DLC_SETTINGS& old, TWINAX_DLC_RECORD& record) {
    constexpr uint16_t controller_addresses[] = {0, 4, 1, 5, 2, 6, 3};
    constexpr uint16_t interrupt_levels[] = {2, 5, 3, 6, 4, 7};
    constexpr uint16_t memory_locations[] = {0xFC, 0xAC, 0xBC, 0xCC, 0xDC, 0xEC};
    record.adapter_type = old.adapter_type;
    record.io_port = old.io_port;
    record.max_i_field_size = i_field_size(old.max_ru_size);
    apply_choice(record.controller_address, old.controller_choice, controller_addresses);
    apply_choice(record.int_level, old.int_level_choice, interrupt_levels);
    apply_choice(record.shared_ram_location, old.shared_ram_choice, memory_locations);
}

/// Links could share an adapter record. Now each has its own, under its own name.
void convert_x25_link(const Conversion& conversion, const X25_LINK_RECORD& old,
                      const X25_LINK_ADAPTER_RECORD& old_adapter) {
    auto adapter = conversion.new_record<X25_LINK_ADAPTER_RECORD>(X25_LINK_ADAPTER_RECORD::default_name);
    adapter.name = old.name;
    adapter.comment = old_adapter.comment;
    adapter.adapter_slot_number = old_adapter.adapter_slot_number;
    conversion.create(adapter.name, adapter);

    // The older levels had everything before the settings for ISDN.
    constexpr size_t start = offsetof(X25_LINK_RECORD, name);
    constexpr size_t end = offsetof(X25_LINK_RECORD, adapter_class);
    auto link = conversion.new_record<X25_LINK_RECORD>(X25_LINK_RECORD::default_name);
    std::copy_n(bytes_of(old).begin() + start, end - start, writable_bytes_of(link).begin() + start);
    link.adapter_name = adapter.name;
    conversion.create(link.name, link);
}

}  // namespace

void LFTDSDL(Conversion& conversion, EntryType type) {
    using Old = SDLC_ADAPTER;
    using New = SDLC_DLC_RECORD;
    const auto pair = conversion.old_entry<ADAPTER_PAIR<Old>>(type);
    for (size_t number = 0; number < std::size(pair.adapters); ++number) {
        const Old& old = pair.adapters[number];
        if (!(old.configured & New::Configured) || old.load != YesNo::Yes) continue;
        auto record = conversion.new_record<New>(New::default_key);
        move_fields(old, record,
                    {
                        {&Old::configured, &New::flags},
                        {&Old::free_link, &New::free_link},
                        {&Old::line_settings, &New::line_type, and_following},
                    });
        const auto adapter = static_cast<uint8_t>(number);
        record.adapter_number = adapter;
        record.max_i_field_size = i_field_size(old.max_ru_size);
        conversion.create(adapter, record);
    }
}

void LFTDLAN(Conversion& conversion, EntryType type) {
    const auto pair = conversion.old_entry<ADAPTER_PAIR<LAN_ADAPTER>>(type);
    conversion.change_item<LAN_DLC_ITEM>([&](LAN_DLC_ITEM& item) {
        for (size_t i = 0; i < std::size(pair.adapters); ++i) convert_lan_adapter(pair.adapters[i], item.adapters[i]);
    });
}

void LFTDXDL(Conversion& conversion, EntryType type) {
    using Old = X25_DLC_SETTINGS;
    using New = X25_DLC_RECORD;
    for (const Old& old : conversion.old_records_as<Old>(type)) {
        if (old.load != YesNo::Yes) continue;
        auto record = conversion.new_record<New>(New::default_name);
        move_fields(old, record,
                    {
                        {&Old::link_name, &New::name},
                        {&Old::comment, &New::comment},
                        {&Old::free_link, &New::free_link},
                        {&Old::call_settings, &New::number_incoming_links, and_following},
                    });
        record.max_i_field_size = i_field_size(old.max_ru_size);
        conversion.create(record.name, record);
    }
}

void LFTDTWX(Conversion& conversion, EntryType type) {
    for (const auto& old : conversion.old_records_as<TWINAX_DLC_SETTINGS>(type)) {
        auto record = conversion.new_record<TWINAX_DLC_RECORD>(TWINAX_DLC_RECORD::only_name);
        if (old.load == YesNo::Yes) convert_twinax_adapter(old, record);
        conversion.create(record.name, record);
    }
}

void LFTDXADT(Conversion& conversion, EntryType type) {
    const auto links = conversion.old_records_as<X25_LINK_RECORD>(type);
    for (const auto& adapter : conversion.old_records_as<X25_LINK_ADAPTER_RECORD>(EntryType::X25LinkAdapter)) {
        for (const X25_LINK_RECORD& link : links) {
            if (link.adapter_name == adapter.name) convert_x25_link(conversion, link, adapter);
        }
    }
}

}  // namespace tellurin::upgrade
