/*
 * Maintains local addresses together with the directory each belongs to, and remote entries that
 * are directory records themselves. The local side handles two records as one definition, so it
 * decides on deletion, loading and writing for both; the remote side leaves those steps to
 * RecordWriter and adds its own checks. Both share one directory record type, so a name may turn
 * out to hold the wrong kind. After writing, both have the X.25 route block updated.
 */
#include "groups/x25_directory.h"

#include "writers/record_writer.h"
#include "writers/x25_route_order.h"

namespace tellurin {
namespace {

using x25_ldir::Address;
using x25_ldir::Directory;

/// The key of the directory that the key of a local address belongs to.
FieldValue directory_of(const FieldValue& key) {
    // A key that is not given, as when there is no COPY, yields no directory either.
    if (!key.is_given()) return {};
    return load_padded<X25LocalAddressKey>(text_bytes(key.bytes())).directory_name;
}

class LocalAddressWriter : public GroupWriter<x25_ldir::Definition> {
public:
    LocalAddressWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, x25_ldir::fields, CopyRule::Allowed) {}

private:
    /// A directory goes with its last address.
    void delete_definition() override {
        // The directory is looked at only once the address is gone.
        if (!erase(Address::type, name_key())) return;
        const FieldValue directory = directory_of(name_key());
        // Counted after the erase, so that 0 means the deleted address was the directory's last.
        const auto left = config().count_records(Address::type, {directory});
        if (!succeeded(left) || *left > 0) return;
        const auto deleted = config().delete_entry(Directory::type, directory);
        // A directory that is missing gets a message of its own, unlike other errors of the
        // delete.
        if (!deleted && deleted.error().is_missing()) return fail(Msg::DirectoryAlreadyGone);
        succeeded(deleted);
    }

    void load_draft() override {
        address_ = start(draft.address, {name_key(), copy_key(), Address::default_name});

        // Within one directory only the address is copied, and a COPY that has been refused is not refused again.
        const FieldValue name = directory_of(name_key());
        const FieldValue source = directory_of(copy_key());
        // A COPY from an address in another directory takes that directory's values along. Without
        // a COPY, `source` is not given, so nothing is copied on either path.
        const bool copies_directory = !failed() && source.bytes() != name.bytes();
        directory_ =
            start(draft.directory, {name, copies_directory ? source : FieldValue(), Directory::default_local_name});

        // The draft shows a remote directory that was copied, and the stored record one that
        // already has this name. Both are refused.
        if (is_remote(draft.directory) || (directory_.stored && is_remote(*directory_.stored))) {
            fail(Msg::DirectoryIsRemote);
        } else if (!address_.is_new() && directory_.is_new()) {
            // The address was stored without its directory. This is only reported, and write_draft
            // then adds the directory.
            report(Msg::AddressWithoutDirectory);
        }
    }

    static bool is_remote(const Directory& directory) { return directory.kind == X25DirectoryKind::Remote; }

    /// A link has one local address entry, in all directories together.
    void check() override {
        const ProfileName& link = draft.address.link_name;
        require(link, "LINK_NAME");
        // An address that keeps its link would be found as the user of that link, so only a new
        // address or a changed link is looked up.
        if (address_.is_new() || address_.stored->link_name != link) {
            refuse_if_any(Address::type, {any_value, link}, Msg::ValueInUse, "LINK_NAME");
        }
    }

    void write_draft() override {
        draft.address.header.mark_user_defined();
        draft.directory.header.mark_user_defined();
        write(draft.address, address_);
        write(draft.directory, directory_);
        UPDATE_X25_ROUTE_BLOCK(*this);
    }

    // Both are set by load_draft. `check` compares with the stored address, and write_draft hands
    // both to `write`.
    Origin<Address> address_;
    Origin<Directory> directory_;
};

class RemoteEntryWriter : public RecordWriter<Directory> {
public:
    // The section's group picks the description of the record, so this one class serves several
    // groups.
    RemoteEntryWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : RecordWriter(change, section, x25_rdir::group(section.group), {.marks_user_defined = true}) {}

private:
    Msg wrong_kind_message(const Directory& other) const override {
        // A directory that is not local is a remote entry, but one that belongs to another group.
        return other.kind == X25DirectoryKind::Local ? Msg::DirectoryIsLocal : Msg::DirectoryOfOtherGroup;
    }

    void check() override {
        require(draft.link_name, "LINK_NAME");
        // What names the partner depends on the circuit: a permanent one needs its PVC, a switched
        // one an address.
        if (draft.circuit == X25Circuit::Permanent) require(draft.pvc_name, "PVC_NAME");
        if (draft.circuit == X25Circuit::Switched) require(draft.remote_address, "REMOTE_ADDRESS");

        const KeywordId group = section().group;
        // Only the two groups for switched circuits are searched for duplicates.
        if (group != KeywordId::X25RdirSnaSvc && group != KeywordId::X25RdirNsnaSvc) return;
        // An entry that keeps both its link and its address would find itself, so only a change of
        // either starts the search.
        if (!stored() || stored()->remote_address != draft.remote_address || stored()->link_name != draft.link_name) {
            CHECK_X25_RDIR_DUPLICATE();
        }
    }

    /// One link reaches one address through one entry, with SNA or without.
    void CHECK_X25_RDIR_DUPLICATE() {
        RECORD_KEY_LIST same_partner(Directory::FilterCount);
        // The kind is part of the filter because local directories have the same record type.
        same_partner[Directory::ByKind] = LittleEndian(X25DirectoryKind::Remote);
        same_partner[Directory::ByLink] = draft.link_name;
        same_partner[Directory::ByCircuit] = LittleEndian(X25Circuit::Switched);
        same_partner[Directory::ByRemoteAddress] = draft.remote_address;
        refuse_if_any(Directory::type, std::move(same_partner), Msg::RemoteAddressInUse);
    }

    void after_write() override { UPDATE_X25_ROUTE_BLOCK(*this); }
};

}  // namespace

void APPLY_X25_LDIR(ProfileChange& change, const RESPONSE_SECTION& section) {
    LocalAddressWriter(change, section).apply();
}

void APPLY_X25_RDIR(ProfileChange& change, const RESPONSE_SECTION& section) {
    RemoteEntryWriter(change, section).apply();
}

}  // namespace tellurin
