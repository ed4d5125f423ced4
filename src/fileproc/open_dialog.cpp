#include "fileproc/open_dialog.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "fileproc/default_config.h"
#include "formats/profile_files.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::fileproc {

using weft::Effect;
using weft::ItemId;
using weft::Verdict;

namespace {

constexpr size_t longest_listed_name = 8;

/// Places in the context's special characters.
enum SpecialCharacter { Colon = 3, OpeningBracket = 4, ClosingBracket = 5 };

std::vector<ItemId> unused_items(const FILE_PROC_CONTEXT& context) {
    std::vector<ItemId> items = context.mode == ZAN_CHOOSE_DEFAULT
                                    ? std::vector{ItemId::OpenName, ItemId::Directories, ItemId::Open}
                                    : std::vector{ItemId::CurrentDefault, ItemId::DefaultName, ItemId::SetDefault};
    items.push_back(context.editable_description ? ItemId::ShownDescription : ItemId::EditableDescription);
    return items;
}

/// The product can start only with a configuration of the current level that has passed its verify unchanged.
bool can_be_default(std::string_view file) {
    const auto profile = OPEN_CHOSEN_PROFILE(file, PROFILE_OPEN_SHARED_UPDATE);
    if (!profile || needs_upgrade(*profile)) return false;
    const auto header = profile->read_header();
    return checked(header, "read the header", file) &&
           !(header->status() & (area_flag::verify_failed | area_flag::overgrown | area_flag::changed));
}

bool is_listed_config(const host::FoundFile& file) {
    const std::string_view name = stem_of(file.name);
    return !file.info.is_directory && equals_ignoring_case(extension_of(file.name), profile_files::extension) &&
           !name.empty() && name.size() <= longest_listed_name && DBCS_STRCHR(name, '.') == npos;
}

}  // namespace

OpenDialog::OpenDialog(FILE_PROC_CONTEXT& context, const Choice& offered)
    : context_(context),
      name_(chooses_default() ? ItemId::DefaultName : ItemId::OpenName),
      description_(context.editable_description ? ItemId::EditableDescription : ItemId::ShownDescription),
      ok_(chooses_default() ? ItemId::SetDefault : ItemId::Open),
      dialog_(weft::open_dialog, unused_items(context)) {
    // From a directory that cannot be read the user can still go to another drive.
    show_listing(offered.directory, FIND_LIST_NAMES(offered.directory).value_or({}));
    if (chooses_default()) dialog_.item(ItemId::CurrentDefault).set_text(c_text(context.current_default));
    dialog_.item(ItemId::CallerText).set_text(c_text(context.caller_text));
    dialog_.item(name_).set_text(offered.name);
    dialog_.item(description_).set_text(offered.description);
    follow_name_field();
}

std::optional<OpenedConfig> OpenDialog::run() {
    dialog_.run(weft::message_text(chooses_default() ? Weft::DefaultTitle : Weft::OpenTitle),
                [this](ItemId item, Effect effect) { return OPEN_DIALOG_PROC(item, effect); });
    return std::move(opened_);
}

Verdict OpenDialog::OPEN_DIALOG_PROC(ItemId item, Effect effect) {
    weft::Item& notice = dialog_.item(ItemId::Notice);
    notice.set_text(notice.shape.text);

    if (item == ItemId::Configurations) SHOW_SELECTED_CONFIG();
    if (item == name_ && effect == Effect::Changed) {
        if (!context_.editable_description) dialog_.item(description_).set_text("");
        follow_name_field();
    }
    if (effect != Effect::Activated) return Verdict::GoOn;

    if (item == ItemId::Directories) {
        ENTER_LIST_DIRECTORY();
    } else if (dialog_.item(ok_).enabled) {
        return confirm();
    } else if (item == ItemId::Path) {
        ignore_failure(enter_directory(READ_DIALOG_FIELDS().directory));
    } else {
        // Without a name, Enter stands for Cancel.
        return Verdict::End;
    }
    return Verdict::GoOn;
}

Verdict OpenDialog::confirm() {
    const auto opened = open_chosen();
    if (opened.failed_with(Failure::Traced)) {
        dialog_.item(ItemId::Notice).set_text(weft::message_text(Weft::NotOpened, {probe::failure_log}));
    }
    return opened ? Verdict::End : Verdict::GoOn;
}

Result<> OpenDialog::open_chosen() {
    auto opened = TRY(UPGRADE_OPENED_CONFIG(context_, READ_DIALOG_FIELDS()));
    if (chooses_default()) TRY(SET_DEFAULT_IF_CHANGED(context_, opened.choice.name));
    opened_ = std::move(opened);
    return {};
}

Choice OpenDialog::READ_DIALOG_FIELDS() const {
    return Choice::of(trim(dialog_.item(ItemId::Path).text()), trim(dialog_.item(name_).text()),
                      context_.editable_description ? dialog_.item(description_).text() : "");
}

void OpenDialog::SHOW_SELECTED_CONFIG() {
    dialog_.item(name_).set_text(dialog_.list(ItemId::Configurations).current_text());
    dialog_.item(description_).set_text(description_of(READ_DIALOG_FIELDS().file()));
    follow_name_field();
}

void OpenDialog::ENTER_LIST_DIRECTORY() {
    if (!enter_directory(destinations_.at(dialog_.list(ItemId::Directories).current()))) return;
    dialog_.item(name_).set_text("");
    follow_name_field();
}

Result<> OpenDialog::enter_directory(std::string_view directory) {
    const std::string given = directory_path(directory);
    const std::string path = DBCS_STRUPR(without_last_separator(host::full_path(given).value_or(given)));
    for (;;) {
        const auto listing = FIND_LIST_NAMES(path);
        if (listing) {
            show_listing(path, *listing);
            return {};
        }
        const auto problem = drive_problem(listing.error());
        if (!problem) return refuse(Weft::SystemFailure, {listing.error(), path});
        TRY(require_answer(weft::Answer::Retry, *problem));
    }
}

host::Result<OpenDialog::Listing> OpenDialog::FIND_LIST_NAMES(std::string_view directory) const {
    const auto found = host::find_files(join_path(directory, "*.*"));
    if (!found.failed_with(host::Error::NoMoreFiles) && !probe::succeeded(found, "list", directory)) {
        return found.error();
    }
    Listing listing;
    if (!file_name_of(without_last_separator(directory)).empty()) listing.directories.emplace_back("..");
    for (const host::FoundFile& file : found.value_or({})) {
        if (file.info.is_directory) listing.directories.push_back(file.name);
        if (is_listed_config(file) && (!chooses_default() || can_be_default(join_path(directory, file.name)))) {
            listing.configurations.emplace_back(stem_of(file.name));
        }
    }
    return listing;
}

void OpenDialog::show_listing(std::string_view directory, const Listing& listing) {
    dialog_.item(ItemId::Path).set_text(directory);
    dialog_.list(ItemId::Configurations).set_rows(listing.configurations);
    if (chooses_default()) return;

    weft::ListItem& list = dialog_.list(ItemId::Directories);
    list.set_rows(listing.directories);
    destinations_.clear();
    for (const std::string& name : listing.directories) destinations_.push_back(join_path(directory, name));
    const char* special = context_.special_characters;
    for (const char drive : host::drives()) {
        list.append_rows({concat(special[OpeningBracket], drive, special[Colon], special[ClosingBracket])});
        destinations_.push_back(concat(drive, ':'));
    }
}

void OpenDialog::follow_name_field() {
    const bool named = !dialog_.item(name_).text().empty();
    if (!named) dialog_.item(description_).set_text("");
    dialog_.item(ok_).enabled = named;
    dialog_.make_default(named ? ok_ : ItemId::Cancel);
}

}  // namespace tellurin::fileproc
