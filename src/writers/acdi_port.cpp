/*
 * Applies one group of values for an ACDI port to the profile, where the port and its modem are
 * two entries under one name. load_draft starts both drafts, after_value brings in what depends on
 * the country and the DCE, check tests how the values fit together, and write_draft stores the
 * pair. The port as it was at the start stays in started_as_, to notice a new DCE and to fall back
 * on when a country cannot be loaded.
 */
#include <algorithm>

#include "groups/acdi.h"
#include "host/files.h"
#include "writers/group_writer.h"

namespace tellurin {
namespace {

struct DeviceType {
    std::string_view default_modem;
    ModemClass modem_class;
};

/// For the values of DCE, from 1.
constexpr DeviceType device_types[dce_without_modem] = {
    {"M1", ModemClass::CommandDriven}, {"M2", ModemClass::CommandDriven}, {"M3", ModemClass::CommandDriven},
    {"M4", ModemClass::CommandDriven}, {"M7", ModemClass::CommandDriven}, {"M1", ModemClass::CommandDriven},
    {"M5", ModemClass::CommandDriven}, {"M6", ModemClass::Manual},        {"", ModemClass::NoModem},
};

constexpr uint16_t spain = 34;
constexpr uint16_t germany = 49;

/// Spain and Germany admit no modem that takes commands.
bool admits_command_modems(uint16_t country_code) {
    return country_code != spain && country_code != germany;
}
// Must agree with device_types: DCE 1 to 7 are command-driven there, 8 is manual and 9 has no
// modem.
constexpr uint16_t first_dce_without_commands = 8;

/// Nothing when the file has no record for the country.
host::Result<std::optional<MODEM_RECORD>> LOOKUP_MODEM_RECORD(std::string_view directory, uint16_t country_code) {
    const std::string file = TRY(host::read_file(concat(directory, MODEM_RECORD::file_name)));
    for (size_t offset = 0;; offset += sizeof(MODEM_RECORD)) {
        // The records have a fixed size and are searched in file order. When load finds no further
        // record, the empty optional ends the loop and is itself the answer; a file that cannot be
        // read has already left through TRY as an error.
        const auto record = load<MODEM_RECORD>(text_bytes(file), offset);
        if (!record || record->country_code == country_code) return record;
    }
}

class PortWriter : public GroupWriter<acdi::Port> {
public:
    PortWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, acdi::port_fields, CopyRule::Allowed) {}

private:
    /// No key, and the group fails, unless this one is a port's.
    FieldValue checked_port(const FieldValue& key) {
        const auto& ports = ACDI_PORT_ITEM::port_names;
        // A key that was not given passes unchanged. Padding is taken off before the comparison
        // with the port names.
        if (!key.is_given() || std::count(std::begin(ports), std::end(ports), unpadded(key.bytes())) != 0) return key;
        fail(Msg::NameInvalid, {}, concat("; it takes ", values_in_words(acdi::port_name.rules())));
        return {};
    }

    void delete_definition() override {
        const FieldValue port = checked_port(name_key());
        // The modem entry is deleted only after the port's own, and a failure there is let go.
        if (!failed() && erase(ACDI_PORT_ITEM::type, port)) {
            ignore_failure(config().delete_entry(ACDI_MODEM_ITEM::type, port));
        }
    }

    void load_draft() override {
        const FieldValue port = checked_port(name_key());
        const FieldValue source = checked_port(copy_key());
        item_ = start(draft.item, {port, source, ACDI_PORT_ITEM::default_name});
        if (lacks_entry()) return;
        // A fault of COPY is reported for the port, and not again for its modem.
        modem_ = start(draft.modem, {port, failed() ? FieldValue() : source, ACDI_MODEM_ITEM::default_name});
        if (const auto workstation = config().read<WORKSTATION_ITEM>(); succeeded(workstation)) {
            draft.special = special_characters_of(*workstation);
        }
        // Taken before the group's values change the draft, so that after_value can compare with
        // it.
        started_as_ = draft.item;
    }

    bool admits(std::string_view subkeyword) override {
        // Subkeywords in slots below first_modem_slot belong to the port itself and are admitted
        // with or without a modem.
        if (draft.has_modem() || slot_of(KeywordId::AcdiPort, subkeyword) < acdi::first_modem_slot) return true;
        fail(Msg::PortWithoutModem, subkeyword);
        return false;
    }

    void after_value(std::string_view subkeyword) override {
        if (subkeyword == "COUNTRY_CODE") load_country_rules();
        // Repeating the DCE that the port already has keeps its modem values: at DCE 3, another 3
        // loads nothing, while 5 brings in the defaults of M7.
        if (subkeyword == "DCE" && draft.item.dce != started_as_.dce) load_device_type();
    }

    void load_country_rules() {
        const auto record = LOOKUP_MODEM_RECORD(change().names.directory, draft.item.country.country_code);
        if (!record) {
            fail(Msg::ModemFileNotRead, "COUNTRY_CODE", concat(record.error()));
        } else if (!*record) {
            fail(Msg::UnknownModemCountry, "COUNTRY_CODE");
        }
        // The whole record replaces the country, not just its code. An error becomes an empty
        // optional in the first value_or, and the second then restores the country the port
        // started with, so both failures end the same way.
        draft.item.country = record.value_or({}).value_or(started_as_.country);
    }

    /// The modem's values that come later in the group override those of the new type.
    void load_device_type() {
        // DCE counts from 1 and the table from 0, so DCE 5 takes row 4.
        const DeviceType& device = device_types[draft.item.dce - 1];
        draft.item.modem_class = device.modem_class;
        // The class is set before this return, because a DCE without a modem has a class too.
        if (!draft.has_modem()) return;
        const auto modem = change().defaults->read<ACDI_MODEM_ITEM>(device.default_modem);
        // A missing default entry gets its own message; other read errors go through succeeded. In
        // both cases the modem draft stays as it was.
        if (!modem && modem.error().is_missing()) return fail(Msg::NoDefaultEntry, "DCE");
        if (succeeded(modem, "DCE")) draft.modem = *modem;
    }

    void check() override { CHECK_ACDI_PORT(); }

    void CHECK_ACDI_PORT() {
        const uint16_t country_code = draft.item.country.country_code;
        if (country_code == 0) fail(Msg::ValueMissing, "COUNTRY_CODE");
        // Tested on the finished draft, since the country and the DCE may each come from the group
        // or from the entry it started with. Country 49 with DCE 3 fails, and with DCE 8 it
        // passes.
        if (!admits_command_modems(country_code) && draft.item.dce < first_dce_without_commands) {
            fail(Msg::ModemNotForCountry, "DCE");
        }

        size_t number = 0;
        for (const ACDI_MODEM_ITEM::CallFailure& failure : draft.modem.call_failures) {
            // The number is raised here and reused on the next line, so both names carry the same
            // one, from 1. A type without a response and a response without a type both fail, and
            // the field that is filled in is named first.
            const std::string type = concat("CALL_FAILURE_TYPE", ++number);
            const std::string response = concat("CALL_FAILURE_RESP", number);
            if (failure.type != 0 && failure.resp.length == 0) fail(Msg::CallFailureIncomplete, type, response);
            if (failure.type == 0 && failure.resp.length != 0) fail(Msg::CallFailureIncomplete, response, type);
        }
    }

    void write_draft() override {
        draft.item.modem_name = draft.has_modem() ? draft.item.name : ProfileName::blank();
        // The modem draft may have been copied whole from a default modem or another port, so it
        // gets this port's name before it is written.
        draft.modem.name = draft.item.name;
        // The modem is written only once the port has been.
        if (write(draft.item, item_)) write(draft.modem, modem_);
    }

    Origin<ACDI_PORT_ITEM> item_;
    Origin<ACDI_MODEM_ITEM> modem_;
    ACDI_PORT_ITEM started_as_{};
};

}  // namespace

void APPLY_ACDI_PORT(ProfileChange& change, const RESPONSE_SECTION& section) {
    PortWriter(change, section).apply();
}

}  // namespace tellurin
