// A message file: numbered texts with inserts. See docs/formats/message-file.md.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace tellurin {

/// The letter that ends an identifier. A text that serves as data, such as a file name, has none.
enum class MessageKind : char { Data = '-', Information = 'I', Warning = 'W', Error = 'E', Action = 'A' };

/// "OVK1948E".
struct MessageId {
    std::string_view prefix;
    uint16_t number;
    MessageKind kind;

    std::string text() const;
};

/// The values for %1 to %9, from texts, characters and numbers alike: `{name, line_number}`.
class Inserts {
public:
    struct Value {
        Value(const char* value) : text(c_text(value)) {}
        Value(char* value) : text(c_text(value)) {}
        template <class T>
        Value(const T& value) : text(concat(value)) {}

        std::string text;
    };

    Inserts() = default;
    Inserts(std::initializer_list<Value> values);
    explicit Inserts(std::vector<std::string> texts) : texts_(std::move(texts)) {}

    const std::vector<std::string>& texts() const { return texts_; }

    /// `text` with %1 to %9 replaced. A mark without a value is dropped; marks inside a value stay as they are.
    std::string applied_to(std::string_view text) const;

private:
    std::vector<std::string> texts_;
};

class MessageCatalog {
public:
    struct Message {
        MessageKind kind;
        std::string text;
    };

    explicit MessageCatalog(std::string prefix) : prefix_(std::move(prefix)) {}

    /// Nothing when the bytes are not a whole message file.
    static std::optional<MessageCatalog> decode(std::string_view file);
    std::string encode() const;

    /// False when there is a message of that number and kind already.
    bool add(uint16_t number, Message message);

    /// The message of that number and kind, else any other of that number that is not data, else null.
    const Message* find(uint16_t number, MessageKind kind) const;

    const std::string& prefix() const { return prefix_; }

private:
    struct Entry {
        uint16_t number;
        Message message;
    };

    std::string prefix_;
    std::vector<Entry> messages_;  ///< by number; those of one number in the order in which they came
};

}  // namespace tellurin
