// The workstation as a whole, and its asynchronous ports.
#include "cfgutil/conversions.h"
#include "formats/acdi_items.h"
#include "formats/workstation_items.h"
#include "host/drives.h"
#include "host/ini_file.h"
#include "upgrade/sections/sections.h"

namespace tellurin::upgrade {
namespace {

using Old = older::WORKSTATION_SETTINGS;

/// The system's own values win; only those that are still all zeros are filled in.
void carry_vital_product_data(const UpgradeLog& log, const Old& old) {
    constexpr std::string_view application = "HVPD";
    const std::pair<std::string_view, std::string_view> values[] = {
        {"MCT", old.machine_type.view()},
        {"MSN", old.machine_serial_number.view()},
        {"MMN", old.machine_model.view()},
        {"POM", old.plant_of_manufacture.view()},
    };
    const std::string path = concat(host::boot_drive, R"(:\VNT\VPD.INI)");
    host::IniFile profile = log.require(host::IniFile::open(path), "open", path);
    bool changed = false;
    for (const auto& [key, value] : values) {
        const auto present = profile.get(application, key);
        if (!present || unpadded(*present) != std::string(value.size(), '0') || unpadded(value).empty()) continue;
        profile.set(application, key, value);
        changed = true;
    }
    if (changed) log.require(profile.save(), "write", path);
}

void convert_service_load(const Old& old, SERVICE_LOAD_ITEM& item) {
    using New = SERVICE_LOAD_ITEM;
    move_fields(old, item,
                {
                    {&Old::load_acdi, &New::load_acdi},
                    {&Old::load_sna_appc, &New::load_sna_appc},
                    {&Old::load_srpi, &New::load_srpi},
                    {&Old::load_x25_api, &New::load_x25_api},
                    {&Old::first_lock_value, &New::first_lock_value},
                    {&Old::second_lock_value, &New::second_lock_value},
                    {&Old::locked, &New::lock_flags},
                });
    if (old.load_all_services == 1) item.load_acdi = item.load_sna_appc = item.load_srpi = item.load_x25_api = 1;
    set_flag(item.lock_flags, New::LockedBeforeUpgrade, item.is_locked());
}

void convert_workstation(const Old& old, WORKSTATION_ITEM& item) {
    using New = WORKSTATION_ITEM;
    move_fields(old, item, {{&Old::comment, &New::comment}, {&Old::modem_characters, &New::pause_char, and_following}});
    item.trans_table.assign_nul_padded(old.trans_table.trimmed());
    item.trans_table_end = ' ';
}

std::string key_of(const Old& old) {
    Bytes<8> key = old.first_lock_value == Bytes<8>{} ? old.second_lock_value : old.first_lock_value;
    unmask_key(key);
    return std::string(text_of(key));
}

/// An older port could leave the kind of its modem to the modem's own entry.
constexpr uint16_t dce_of_the_modem = 10;

void convert_port(const Conversion& conversion, const ListRow& row, const std::vector<ListRow>& modems) {
    auto port = conversion.old_entry<ACDI_PORT_ITEM>(EntryType::AcdiPort, row.key);
    const bool has_modem = port.dce != dce_without_modem;
    for (const ListRow& modem_row : modems) {
        auto modem = conversion.old_entry<ACDI_MODEM_ITEM>(EntryType::AcdiModem, modem_row.key);
        if (has_modem && modem.name != port.modem_name) continue;

        // Ports could share a modem. Now each has its own, under its own name.
        port.modem_name = modem.name = port.name;
        if (!has_modem) {
            modem.dce = dce_without_modem;
            modem.header.mark_user_defined();
        } else if (port.dce == dce_of_the_modem) {
            port.dce = modem.dce;
            port.modem_class = modem.modem_class;
        }
        conversion.UPGRADE_WRITE_ENTRY(port.type, row.key, bytes_of(port), row.description);
        return conversion.UPGRADE_WRITE_ENTRY(modem.type, row.key, bytes_of(modem), modem_row.description);
    }
    if (!has_modem) conversion.UPGRADE_WRITE_ENTRY(port.type, row.key, bytes_of(port), row.description);
}

}  // namespace

void LFTDSYS(Conversion& conversion, EntryType type) {
    const auto old = conversion.old_entry<Old>(type);
    carry_vital_product_data(conversion.log, old);
    conversion.change_item<SERVICE_LOAD_ITEM>([&](auto& item) { convert_service_load(old, item); });
    conversion.change_item<WORKSTATION_ITEM>([&](auto& item) { convert_workstation(old, item); });
    conversion.lock_key = key_of(old);
}

void LFTDACDI(Conversion& conversion, EntryType type) {
    const auto modems = conversion.old_entries(EntryType::AcdiModem);
    for (const ListRow& port : conversion.old_entries(type)) convert_port(conversion, port, modems);
    if (modems.size() > std::size(ACDI_PORT_ITEM::port_names)) conversion.log.write(Ovk::UnusedModemsDropped);
}

}  // namespace tellurin::upgrade
