#include "base/message_catalog.h"

#include <algorithm>

namespace tellurin {
namespace {

constexpr std::string_view signature = "Tellurin messages 1";
constexpr std::string_view end_mark = "end";
constexpr size_t number_width = 4;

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
    if (fields.size() < 3 || fields.size() % 2 == 0) return std::nullopt;
    if (fields.front() != signature || fields.back() != end_mark) return std::nullopt;

    MessageCatalog catalog{std::string(fields[1])};
    for (size_t i = 2; i + 1 < fields.size(); i += 2) {
        const std::string_view key = fields[i];
        if (key.empty() || !is_kind(key.back())) return std::nullopt;
        const auto number = parse_decimal(key.substr(0, key.size() - 1));
        if (!number || *number < 0 || *number > UINT16_MAX) return std::nullopt;
        if (!catalog.add(*number, {MessageKind(key.back()), std::string(fields[i + 1])})) return std::nullopt;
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
    const Message* existing = find(number, message.kind);
    if (existing && existing->kind == message.kind) return false;
    messages_.emplace(number, std::move(message));
    return true;
}

const MessageCatalog::Message* MessageCatalog::find(uint16_t number, MessageKind kind) const {
    const Message* log_text = nullptr;
    for (auto [entry, end] = messages_.equal_range(number); entry != end; ++entry) {
        if (entry->second.kind == kind) return &entry->second;
        if (entry->second.kind != MessageKind::Data) log_text = &entry->second;
    }
    return log_text;
}

}  // namespace tellurin
