// Finds the table of each group, and the record that a new definition starts from.

#include <stdexcept>

#include "base/text.h"
#include "groups/acdi.h"
#include "groups/client_server.h"
#include "groups/emulator_colors.h"
#include "groups/file_transfer.h"
#include "groups/host_session.h"
#include "groups/idlc_dlc.h"
#include "groups/keyboards.h"
#include "groups/lan_dlc.h"
#include "groups/node/node_group.h"
#include "groups/sdlc_dlc.h"
#include "groups/srpi.h"
#include "groups/twinax_dlc.h"
#include "groups/workstation.h"
#include "groups/x25_directory.h"
#include "groups/x25_dlc.h"
#include "groups/x25_link.h"
#include "groups/x25_link_pvc.h"
#include "groups/x25_route.h"
#include "reference.h"

namespace tellurin::reference {
namespace {

// Works out what the tables know of one subkeyword: the rules for its values and the text a new
// definition starts with. `row_of` sends node groups to `node_row`, which asks a definition
// object, and the rest to this class, whose switch pairs a field table with a start record. The
// `in` overloads then find the subkeyword in that table and format its value from that record.
// Most start records are read from the default profile; a few are value-initialized. A subkeyword
// without a field gives an empty row, but a group without a case throws.
class ProfileRows {
public:
    ProfileRows(const Profile& defaults, std::string_view subkeyword) : defaults_(defaults), subkeyword_(subkeyword) {}

    // Start records are read inside the chosen case, so a lookup needs only its own group's
    // records in the profile.
    Row of(KeywordId group) const {
        using enum KeywordId;
        switch (group) {
        case Workstation: return in(workstation::fields, workstation_settings());
        case Connect3270: return in(host_session::connect_fields, EMULATOR_COMMON_RECORD{});
        case Session3270:
        case Session5250: return in(host_session::fields, session(group));
        case Color3270: return in(emulator_colors::group_3270);
        case Color5250: return colors_5250();
        case FtKrv:
        case FtQe:
        case FtNepx: return in(file_transfer::group(group));
        case AtKeyboard:
        case EnhancedKeyboard: return keyboard(group);
        case SdlcDlc: return in(sdlc_dlc::group);
        // Only `adapters[0]` is read, so the start values of this group are those of the first
        // adapter.
        case LanDlc: return in(lan_dlc::fields, lan_dlc::Adapter{0, item<LAN_DLC_ITEM>().adapters[0]});
        case TwinaxDlc: return in(twinax_dlc::group);
        case X25Dlc: return in(x25_dlc::group);
        case IdlcDlc: return in(idlc_dlc::group);
        case X25Link: return in(x25_link::fields, link());
        case X25LinkPvc: return in(x25_link_pvc::group);
        case X25Ldir: return in(x25_ldir::fields, x25_ldir::Definition{});
        case X25RdirSnaPvc:
        case X25RdirSnaSvc:
        case X25RdirNsnaPvc:
        case X25RdirNsnaSvc: return in(x25_rdir::group(group));
        case X25Route: return in(x25_route::group);
        case SrpiSvrbase:
            return in(srpi_base::fields,
                      defaults_.read_base_record<SRPI_BASE_RECORD>(SRPI_SERVER_RECORD::type).value());
        case SrpiServer: return in(srpi_server::group);
        case AcdiPort: return in(acdi::port_fields, port());
        case AcdiRedirect:
        // Both groups share one table, so a subkeyword of either is found under the other as well.
        case AcdiSpecialCharacters: return in(acdi::workstation_fields, item<WORKSTATION_ITEM>());
        case ClientServerConnection: return in(client_server::client_group);
        // A group that is not a node group needs a case above, or its first lookup ends here.
        default: throw std::logic_error(concat(keyword_name(group), " has no table here"));
        }
    }

private:
    template <class R>
    Row in(Fields<R> fields, const R& start) const {
        // `find_field` gives null for an unknown name, and the row then has no rules. The rules
        // are asked of the start record as well as the text, so they may depend on its values.
        const Field<R>* field = find_field<R>(fields, subkeyword_);
        return field ? Row{field->rules(start), field->format(start)} : Row{};
    }

    template <class R>
    Row in(const RecordGroup<R>& group) const {
        return in(group.fields, record<R>(group.default_key));
    }

    template <class R>
    R record(const FieldValue& key) const {
        // The default profile must hold a record of this type under the key, since there is no
        // fallback here.
        return defaults_.read_record<R>(R::type, key).value();
    }

    template <class Item>
    Item item(std::string_view name = {}) const {
        return defaults_.read_entry<Item>(Item::type, name).value();
    }

    /// COUNTRY chooses a shipped definition, and is stored nowhere.
    Row keyboard(KeywordId group) const {
        if (subkeyword_ != "COUNTRY") return in(keyboards::fields, KEYBOARD_DEFINITION{});
        // The row has rules but no start. This `in_words` gives something that has `rules()`; the
        // one in wording.cpp is local to that file and gives a string.
        return {in_words(keyboards::countries_in_words(keyboards::item_type(group))).rules()};
    }

    workstation::Settings workstation_settings() const { return {item<WORKSTATION_ITEM>(), item<SERVICE_LOAD_ITEM>()}; }

    // Only the first record depends on the group. 3270 and 5250 sessions share the default display
    // and print records.
    host_session::Session session(KeywordId group) const {
        return {record<EMULATOR_SESSION_RECORD>(host_session::core_records(group).default_key),
                record<SESSION_DISPLAY_RECORD>(SESSION_DISPLAY_RECORD::default_key),
                record<SESSION_PRINT_RECORD>(SESSION_PRINT_RECORD::default_key)};
    }

    x25_link::Definition link() const {
        using namespace x25_link;
        return {record<Link>(Link::default_name), record<Adapter>(Adapter::default_name)};
    }

    acdi::Port port() const {
        return {item<ACDI_PORT_ITEM>(ACDI_PORT_ITEM::default_name.view()),
                item<ACDI_MODEM_ITEM>(ACDI_MODEM_ITEM::default_name.view()),
                special_characters_of(item<WORKSTATION_ITEM>())};
    }

    // The element fields are searched first, and the ordinary table of the group answers for the
    // names they lack.
    Row colors_5250() const {
        using namespace emulator_colors;
        for (const ElementField& field : element_fields) {
            if (field.subkeyword != subkeyword_) continue;
            Codec::Rules rules = field.codec.rules();
            // The countries come from the field and not from its codec, so they are put into this
            // local copy of the rules.
            rules.conversion.countries = field.countries;
            return {rules, field.format(1, record<R>(group_5250.default_key))};
        }
        return in(group_5250);
    }

    // Neither the profile nor the name is owned, so an object must not outlive them. `row_of` uses
    // it as a temporary within one expression.
    const Profile& defaults_;
    std::string_view subkeyword_;
};

Row node_row(KeywordId group, std::string_view subkeyword) {
    if (subkeyword == "COMMENT") return {comment().rules()};
    const auto definition = node_section_handler(group).definition(nullptr);
    // A list has no rules, just like a subkeyword without a row, so `is_list` is what tells the
    // two apart.
    if (definition->is_list(subkeyword)) return {.is_list = true};
    // The entries of an indexed subkeyword start as zeros, which are no default that anyone could use.
    const bool is_indexed = subkeyword.find('*') != std::string_view::npos;
    return {definition->rules(subkeyword), is_indexed ? ValueText() : definition->value(subkeyword).text};
}

}  // namespace

// The node test must come first, because the switch in `ProfileRows` throws for a group it does
// not list.
Row row_of(KeywordId group, std::string_view subkeyword, const Profile& defaults) {
    return is_node_group(group) ? node_row(group, subkeyword) : ProfileRows(defaults, subkeyword).of(group);
}

}  // namespace tellurin::reference
