// Configurations as the levels 1.2.0 to 1.4.0 left them. Link `older_configuration`.
//
//     put(R"(C:\TLLIB\OLD.CFG)", OlderConfiguration::complete().profile().bytes());
#pragma once

#include <map>
#include <string>
#include <vector>

#include "formats/older_emulators.h"
#include "formats/older_verbs.h"
#include "profile/builder.h"

namespace tellurin::testing {

/// As it is made, a verified workstation with the comment "Older workstation" and nothing else.
struct OlderConfiguration {
    explicit OlderConfiguration(PROFILE_LEVEL of_level = {1, 2, 0});

    /// Uses every section, and verifies once it is lifted. Its node is OLDNET.OLDPU.
    static OlderConfiguration complete(PROFILE_LEVEL level = {1, 2, 0});

    struct Partner {
        OLDER_PARTNER partner;
        std::vector<OLDER_PARTNER_MODE> modes;
    };

    /// Names and passwords are given plain; the lengths of a local LU's parts are filled in.
    void add_node(std::string_view network, std::string_view pu_name);
    void add_local_lu(OLDER_LOCAL_LU_VERB lu, std::vector<Partner> partners);
    void add_session_limits(OLDER_CNOS_VERB limits);
    void add_attach_manager();
    void add_user(std::string_view user_id, std::string_view password);
    void add_program(OLDER_TP_VERB program);

    void lock(std::string_view key);

    /// Takes the record, cut or padded to the length that its type had, as one that the user has defined.
    void add_record(older::EntryType type, ByteView record);
    void put_entry(older::EntryType type, std::string_view name, ByteView data);

    ProfileBuilder profile() const;

    PROFILE_LEVEL level;
    uint8_t application_features = 0;
    uint8_t network_features = 0;
    older::WORKSTATION_SETTINGS workstation{};
    older::ADAPTER_PAIR<older::SDLC_ADAPTER> sdlc{};
    older::ADAPTER_PAIR<older::LAN_ADAPTER> lan{};
    older::EMULATOR_3270_SETTINGS emulator_3270{};
    older::EMULATOR_OPTIONS options{};
    older::EMULATOR_5250_SETTINGS emulator_5250{};
    std::vector<ProfileName> route_order;
    std::map<older::EntryType, std::vector<ByteBuffer>> records;
    std::map<std::pair<older::EntryType, std::string>, ByteBuffer> entries;

private:
    ByteBuffer verb_area(size_t file_offset) const;

    ByteBuffer verbs_;
    std::vector<ByteBuffer> users_;
    std::vector<ByteBuffer> programs_;
};

/// A partner on LAN adapter 0, at an address that ends in `station`.
OLDER_PARTNER older_lan_partner(std::string_view alias, std::string_view name, uint8_t station);
OLDER_PARTNER_MODE older_mode(std::string_view name, uint16_t session_limit, uint8_t pacing_window = 4);

}  // namespace tellurin::testing
