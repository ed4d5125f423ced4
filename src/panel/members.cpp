/*
 * Finds the contents of panels and message files by name. OPEN_LIBRARY_FILE builds a path and asks
 * Members::read, which looks in the table of rows, then in the registered libraries, then on disk;
 * if the member is missing, the program's own members follow, and at last the user may be asked to
 * mount a disk. service::LIBRARY changes the table by preloading, registering libraries or program
 * images, and dropping rows. Rows are matched by file name without directory, and pointers to them
 * hold until the table next changes.
 */
#include "panel/members.h"

#include <algorithm>
#include <cstring>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "formats/panel_library.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"
#include "panel/built_in.h"
#include "panel/dialog.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr size_t most_rows = 20;
constexpr size_t longest_member_name = 12;

constexpr Code did_not_fit = DWL_WARNING;
constexpr Code table_full = DWL_INVALID;
constexpr Code registered_already = 15;
constexpr Code no_image_address = 18;

std::string member_name(std::string_view path) {
    // Names are cut to 12 characters and put in upper case, so paths that differ in directory or
    // case share one row.
    return DBCS_STRUPR(file_name_of(path).substr(0, longest_member_name));
}

Member read_plain_file(std::string_view path) {
    auto contents = host::read_file(path);
    if (contents) return std::move(*contents);
    // The difference matters to OPEN_LIBRARY_FILE: a missing file is sought elsewhere, an
    // unreadable one is reported as it is.
    return host::is_missing(contents.error()) ? MemberError::Missing : MemberError::Unreadable;
}

Member member_from(std::optional<std::string> contents) {
    if (!contents) return MemberError::Unreadable;
    return std::move(*contents);
}

std::optional<ProgramImageHead> head_of_image(Caller& owner, Address image) {
    const auto bytes = owner.read(image, sizeof(ProgramImageHead));
    return bytes ? load<ProgramImageHead>(text_bytes(*bytes)) : std::nullopt;
}

Member read_own_member(const std::string& name) {
    // Built-in members go before the files in the data directory.
    if (const auto image = built_in_member(name)) return std::string(*image);
    auto shipped = host::read_native_file(concat(host::data_directory(), "/panels/", name));
    if (!shipped) return MemberError::Missing;
    return std::move(*shipped);
}

Code preload_list(Members& members, std::string_view list) {
    bool overflowed = false;
    Code result = DWL_DONE;
    for (const auto path : split(list, ',')) {
        if (members.is_preloaded(path)) break;
        const Code code = members.preload(path);
        overflowed |= code == did_not_fit;
        if (code != DWL_DONE || built_in_member(member_name(path))) result = code;
    }
    // One member that did not fit decides the answer for the whole list, though those after it are
    // still tried.
    return overflowed ? did_not_fit : result;
}

Code add_image_of_requester(Dialog& dialog) {
    const std::string bytes = dialog.variables.bytes("ZDPA");
    Address image = 0;
    // ZDPA must hold the address as raw bytes, of exactly its size. Digits or an unset variable
    // end here.
    if (bytes.size() != sizeof image) return no_image_address;
    std::memcpy(&image, bytes.data(), sizeof image);
    return dialog.members.add_program_image(dialog.variables.requester.caller, image);
}

}  // namespace

Members::Row* Members::find(std::string_view path) {
    const std::string name = member_name(path);
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.name == name; });
    return found == rows_.end() ? nullptr : &*found;
}

// Names are not compared here. If two rows share one, find returns the earlier.
Code Members::add(Row row) {
    if (rows_.size() >= most_rows) return table_full;
    rows_.push_back(std::move(row));
    return DWL_DONE;
}

Member Members::read_row(const Row& row) {
    if (const auto* preloaded = std::get_if<Preloaded>(&row.source)) return preloaded->contents;
    if (const auto* file = std::get_if<KnownFile>(&row.source)) return read_plain_file(file->path);
    const auto* image = std::get_if<ProgramImage>(&row.source);
    // A program image is read from its owner's memory at each request, the head first, because it
    // gives the length of the contents behind it. A row that holds a library has no image, so
    // reading the library under its own name gives Unreadable.
    const auto head = image ? head_of_image(*image->owner, image->address) : std::nullopt;
    return member_from(head ? image->owner->read(image->address + sizeof *head, head->length) : std::nullopt);
}

const LibraryFile* Members::library_with(const std::string& name) {
    const Row* holder = nullptr;
    for (const Row& row : rows_) {
        const auto* library = std::get_if<LibraryFile>(&row.source);
        // The first library that has the member is taken, unless the one used last has it too. If
        // A and B both hold it and B served the previous request, B serves this one, which keeps
        // related members together.
        if (library && library->has(name) && (!holder || row.name == last_library_)) holder = &row;
    }
    if (!holder) return nullptr;
    last_library_ = holder->name;
    return &std::get<LibraryFile>(holder->source);
}

Member Members::read(std::string_view path) {
    // A row wins over the file on disk, even if the path names another directory.
    if (const Row* row = find(path)) return read_row(*row);
    const std::string name = member_name(path);
    const LibraryFile* library = library_with(name);
    return library ? member_from(library->read(name)) : read_plain_file(path);
}

Code Members::open_library(std::string_view path) {
    if (find(path)) return registered_already;
    // A file that cannot be read is decoded as an empty one, so it gets the same answer as a
    // damaged library.
    auto library = LibraryFile::decode(read_plain_file(path).value_or(""));
    return library ? add({member_name(path), std::move(*library)}) : DWL_NOT_FOUND;
}

bool Members::is_preloaded(std::string_view path) {
    const Row* row = find(path);
    return row && std::holds_alternative<Preloaded>(row->source);
}

Code Members::preload(std::string_view path) {
    const std::string name = member_name(path);
    // The contents are fetched before the old row is dropped below, as that row may be their
    // source.
    const Member contents = read(path);
    if (!contents) {
        const auto image = built_in_member(name);
        if (!image) return DWL_NOT_FOUND;
        // A built-in member is accepted even when room is short. With 3000 bytes left and an image
        // of 5000, the room becomes 0 and cannot wrap below it.
        preload_room_ -= std::min(image->size(), preload_room_);
        return add({name, Preloaded{std::string(*image)}});
    }
    if (contents->size() > preload_room_) {
        // What does not fit is at least remembered by its full path, so later reads reach it by
        // name alone. This is needless when a row or a library already supplies the member.
        if (!find(name) && !library_with(name))
            add({name, KnownFile{host::full_path(path).value_or(std::string(path))}});
        return did_not_fit;
    }
    // Dropping first avoids two rows of one name, and frees a place when the table is full.
    drop(name);
    const Code code = add({name, Preloaded{*contents}});
    if (code == DWL_DONE) preload_room_ -= contents->size();
    return code;
}

Code Members::drop(std::string_view path) {
    const Row* row = find(path);
    if (!row) return DWL_NOT_FOUND;
    rows_.erase(rows_.begin() + (row - rows_.data()));
    return DWL_DONE;
}

Code Members::add_program_image(std::shared_ptr<Caller> owner, Address image) {
    const auto head = head_of_image(*owner, image);
    // The row takes its name from the head of the image, and shares ownership of the program so
    // that the caller object outlives the row's use of it.
    return head ? add({member_name(head->name.trimmed()), ProgramImage{std::move(owner), image}}) : no_image_address;
}

void Members::forget_ended_programs() {
    // Images lie in the memory of their program and are of no use once it has ended. Other kinds
    // of row stay.
    std::erase_if(rows_, [](const Row& row) {
        const auto* image = std::get_if<ProgramImage>(&row.source);
        return image && image->owner->has_ended();
    });
}

std::string member_path(Dialog& dialog, std::string_view type, std::string_view name) {
    const auto given_file = file_name_of(name);
    // The name is cut at its first dot or blank before the type is added: main.old with type MSG
    // becomes main.MSG.
    const std::string file = concat(given_file.substr(0, DBCS_STRCSPN(given_file, ". ")), '.', type);
    if (!directory_of(name).empty()) return concat(directory_of(name), file);
    // A name without a directory gets the one set for its type, for MSG under DWLMSG.
    return join_path(dialog.setting(concat("DWL", type), concat("DWL", type)), file);
}

Member OPEN_LIBRARY_FILE(Dialog& dialog, std::string_view type, std::string_view name, IfMissing if_missing) {
    const std::string path = member_path(dialog, type, name);
    Member member = dialog.members.read(path);
    if (member.failed_with(MemberError::Missing)) member = read_own_member(member_name(path));
    const bool asks = member.failed_with(MemberError::Missing) && if_missing == IfMissing::AskUser;
    // MOUNT is called just when asking is allowed and the member is still missing. After a
    // successful mount the second read is final, whatever it gives.
    return asks && service::MOUNT(dialog, {{path}}) == DWL_DONE ? dialog.members.read(path) : member;
}

Code service::LIBRARY(Dialog& dialog, const Arguments& arguments) {
    const char option = arguments.letter(0, ' ');
    if (option == 'L') return preload_list(dialog.members, arguments[1]);
    if (option == 'M') return add_image_of_requester(dialog);
    if (option != 'D' && option != 'G') return DWL_SEVERE;

    // An empty list falls back to ZLIB. If that is empty too, the answer starts as DWL_NOT_FOUND.
    const std::string list = arguments[1].empty() ? dialog.variables.text("ZLIB") : std::string(arguments[1]);
    Code result = list.empty() ? DWL_NOT_FOUND : DWL_DONE;
    for (const auto path : split(list, ',')) {
        // When dropping, the highest code of the list is kept, so a later success does not hide
        // it.
        result =
            option == 'G' ? dialog.members.open_library(trim(path)) : std::max(result, dialog.members.drop(trim(path)));
    }
    return result;
}

}  // namespace tellurin::panel
