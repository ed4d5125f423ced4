/*
 * Turns a panel source into a set of named files, held in memory and returned to the caller.
 * `Builder` takes the source line by line: a section keyword closes the section before it and
 * opens the next, and other lines go to the open panel, configuration or message file. A library
 * section takes files made earlier out of the set and packs them into one, so members must come
 * before their library.
 */
#include "mkpanel/builder.h"

#include <stdexcept>

#include "base/text.h"
#include "formats/panel_library.h"
#include "mkpanel/panel_draft.h"
#include "panel/byte_reader.h"
#include "panel/pool_file.h"

namespace tellurin::panel {
namespace {

// Cuts the contents into chained records. `position` is where the first will lie in the finished
// library, as the links are offsets from the start of the file. Empty contents still make one
// record, so each member has something for the index to point to.
std::string data_records(std::string_view contents, size_t position) {
    std::string records;
    do {
        LibraryDataRecord record{};
        // Only the first record leaves a gap before its data; `length` counts the contents without
        // it.
        const size_t gap = records.empty() ? LibraryDataRecord::first_gap : 0;
        const size_t length =
            contents.copy(reinterpret_cast<char*>(record.data.data()) + gap, record.data.size() - gap);
        contents.remove_prefix(length);
        record.length = static_cast<uint16_t>(length);
        // The next record follows directly behind this one; the last keeps 0 as its link.
        if (!contents.empty()) record.next = static_cast<uint32_t>(position + records.size() + library_record_size);
        records += stored_form(record);
    } while (!contents.empty());
    return records;
}

/// A source is a row of sections, each of which makes one file.
class Builder {
public:
    void add_line(std::string_view text) {
        // Rows are recognised before comments and empty lines, so a row may be blank or begin with
        // a number sign.
        if (text.starts_with('|')) return add_row(text.substr(1));
        if (trim(text).empty() || trim(text).starts_with('#')) return;
        SourceLine line(text);
        const std::string keyword = line.take("a keyword");
        if (keyword == "panel" || keyword == "config" || keyword == "messages" || keyword == "library") {
            // The old section must be finished first, because `start_section` replaces `file_`,
            // under which the panel is stored.
            finish_section();
            start_section(keyword, line);
        } else if (panel_) {
            panel_->add_statement(keyword, line);
        } else if (file_.ends_with(".CNF")) {
            // Each line is encoded as a pool of its own with one variable and appended.
            files_[file_] += encode_pool_file({{{name_from(keyword), line.take("the value")}}});
        } else {
            refuse(concat('"', keyword, "\" starts no section"));
        }
        line.finish();
    }

    Files finish() {
        // The last section has no keyword after it to close it.
        finish_section();
        return std::move(files_);
    }

private:
    void add_row(std::string_view text) {
        if (panel_) return panel_->add_row(text);
        if (!file_.ends_with(".MSG")) refuse("this row belongs to no panel and no message file");
        files_[file_] += concat(text, crlf);
    }

    void start_section(std::string_view kind, SourceLine& line) {
        const std::string_view type = kind == "panel"     ? "PAN"
                                      : kind == "config"  ? "CNF"
                                      : kind == "library" ? "LIB"
                                                          : "MSG";
        file_ = concat(name_from(line.take("the name")), '.', type);
        // The empty entry reserves the name at once. A name becomes free again when a library
        // takes the file in.
        if (!files_.emplace(file_, "").second) refuse(concat(file_, " is made twice"));
        if (kind == "panel") panel_.emplace(line);
        if (kind == "library") gather_library(line);
    }

    void gather_library(SourceLine& line) {
        Files members;
        while (!line.at_end()) {
            const std::string name = line.take("a member");
            // `extract` removes the member from the set, so it ends up inside the library and not
            // as a file of its own as well.
            auto member = files_.extract(name);
            if (!member) refuse(concat(name, " has not been made yet"));
            members.insert(std::move(member));
        }
        files_[file_] = build_library(members);
    }

    void finish_section() {
        // A panel can be encoded only when all its statements and rows are in; until then its
        // entry is empty.
        if (panel_) files_[file_] = panel_->encode();
        panel_.reset();
    }

    Files files_;
    std::string file_;
    std::optional<PanelDraft> panel_;
};

}  // namespace

Files build_files(std::string_view source) {
    size_t line_number = 0;
    try {
        Builder builder;
        for (const auto line : split_lines(source)) {
            ++line_number;
            builder.add_line(line);
        }
        return builder.finish();
    } catch (const std::runtime_error& mistake) {
        // The message gains the number of the line being read. A mistake found only in `finish()`
        // carries the number of the last line.
        refuse(concat("line ", line_number, ": ", mistake.what()));
    }
}

std::string build_library(const Files& members) {
    constexpr size_t per_record = std::size(LibraryIndexRecord{}.entries);
    // Slot 0 stays unused, hence the extra place. If a record held 8 entries, 7 members would fill
    // slots 1 to 7 of one record, and 8 members would need a second.
    std::vector<LibraryIndexRecord> index(members.size() / per_record + 1, LibraryIndexRecord{});
    std::string data;
    size_t slot = 1;
    for (const auto& [name, contents] : members) {
        // The data comes after the whole index, so the number of index records must be settled
        // before the first position is worked out.
        const size_t position = index.size() * library_record_size + data.size();
        index[slot / per_record].entries[slot % per_record] = {Text<16>::padded(name, '\0'),
                                                               static_cast<uint32_t>(position)};
        data += data_records(contents, position);
        ++slot;
    }
    std::string file;
    for (LibraryIndexRecord& record : index) {
        // Index records are chained like data records: each points to the one behind it, and the
        // last keeps 0.
        if (&record != &index.back()) record.next = static_cast<uint32_t>(file.size() + library_record_size);
        file += stored_form(record);
    }
    return file + data;
}

}  // namespace tellurin::panel
