/*
 * Turns a message file into a list of numbered texts and back, looks a text up by number and kind,
 * and puts values in place of its percent marks. Reading splits the file at its NULs, sorts the
 * entries once and refuses duplicates, while adding inserts at the right place, so the list stays
 * in order for the binary search in find. The list is a vector, so a pointer from find may no
 * longer hold after an add.
 */
#include "base/message_catalog.h"

#include <algorithm>

namespace tellurin {
namespace {

constexpr std::string_view signature = "Tellurin messages 1";
constexpr std::string_view end_mark = "end";
// A minimum, not a limit: 12 becomes 0012, while 12345 keeps its five digits.
constexpr size_t number_width = 4;

// decode asks this before it casts a letter from the file, or an unknown letter would pass as a
// kind.
bool is_kind(char letter) {
    using enum MessageKind;
    for (const MessageKind kind : {Data, Information, Warning, Error, Action}) {
        if (to_number(kind) == letter) return true;
    }
    return false;
}

}  // namespace

std::string MessageId::text() const {
    return concat(prefix, decimal(number, number_width), to_number(kind));
}

Inserts::Inserts(std::initializer_list<Value> values) {
    for (const Value& value : values) texts_.push_back(value.text);
}

std::string Inserts::applied_to(std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        // The text up to the next percent sign goes as it is.
        const size_t mark = std::min(text.find('%'), text.size());
        result += text.substr(0, mark);
        text.remove_prefix(mark);
        if (text.empty()) break;
        // With the single value A, the text %1%2%%1 gives A%A: %2 has no value, the first of the
        // two percent signs stays, and the second begins a mark of its own. %10 is %1 followed by
        // a 0.
        if (text.size() > 1 && text[1] >= '1' && text[1] <= '9') {
            const size_t index = text[1] - '1';
            if (index < texts_.size()) result += texts_[index];
            text.remove_prefix(2);
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

std::optional<MessageCatalog> MessageCatalog::decode(std::string_view file) {
    const auto fields = split(file, '\0');
    // Signature, prefix and end mark make three fields and a message adds two, so the count is
    // odd. A NUL after the end mark would add an empty field and is refused.
    if (fields.size() < 3 || fields.size() % 2 == 0) return std::nullopt;
    if (fields.front() != signature || fields.back() != end_mark) return std::nullopt;

    MessageCatalog catalog{std::string(fields[1])};
    catalog.messages_.reserve((fields.size() - 3) / 2);
    for (size_t i = 2; i + 1 < fields.size(); i += 2) {
        const std::string_view key = fields[i];
        // 1948E splits into the number 1948 and the kind E. A lone letter fails below, as its
        // number part is empty.
        if (key.empty() || !is_kind(key.back())) return std::nullopt;
        const auto number = parse_decimal(key.substr(0, key.size() - 1));
        if (!number || *number < 0 || *number > UINT16_MAX) return std::nullopt;
        catalog.messages_.push_back(
            {static_cast<uint16_t>(*number), {MessageKind(key.back()), std::string(fields[i + 1])}});
    }
    // Put in order once, rather than one message at a time; a number may have each kind once.
    auto& messages = catalog.messages_;
    // Stable, because the fallback in find depends on the file's order within a number.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    for (auto first = messages.begin(); first != messages.end();) {
        const auto end = std::find_if(first, messages.end(), [&](const Entry& e) { return e.number != first->number; });
        for (auto entry = first; entry != end; ++entry) {
            const auto same_kind = [&](const Entry& e) { return e.message.kind == entry->message.kind; };
            if (std::find_if(std::next(entry), end, same_kind) != end) return std::nullopt;
        }
        first = end;
    }
    return catalog;
}

std::string MessageCatalog::encode() const {
    std::string file = concat(signature, '\0', prefix_, '\0');
    for (const auto& [number, message] : messages_) {
        file += concat(MessageId{"", number, message.kind}.text(), '\0', message.text, '\0');
    }
    return file += end_mark;
}

bool MessageCatalog::add(uint16_t number, Message message) {
    // find may return a text of another kind, which is no duplicate, so the kind is compared
    // again.
    const Message* existing = find(number, message.kind);
    if (existing && existing->kind == message.kind) return false;
    const auto after = std::upper_bound(messages_.begin(), messages_.end(), number,
                                        [](uint16_t wanted, const Entry& e) { return wanted < e.number; });
    messages_.insert(after, {number, std::move(message)});
    return true;
}

const MessageCatalog::Message* MessageCatalog::find(uint16_t number, MessageKind kind) const {
    const Message* log_text = nullptr;
    auto entry = std::lower_bound(messages_.begin(), messages_.end(), number,
                                  [](const Entry& e, uint16_t wanted) { return e.number < wanted; });
    for (; entry != messages_.end() && entry->number == number; ++entry) {
        if (entry->message.kind == kind) return &entry->message;
        if (entry->message.kind != MessageKind::Data) log_text = &entry->message;
    }
    return log_text;
}

}  // namespace tellurin
