/*
 * Looks up a numbered message in a catalog, fills in its inserts and, for `fetch_message`, puts
 * the identifier in front. Both public functions go through `fetch`, which gets the catalog from a
 * map shared by the whole process.
 */
#include "host/messages.h"

#include <map>
#include <mutex>

#include "host/files.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

struct MessageFiles {
    std::recursive_mutex mutex;
    std::map<std::string, MessageCatalog, std::less<>> by_name;
};

// The lock is held while the file is read, so two threads do not both load it. A failure is not
// remembered, and the next call tries again. The pointer outlives the lock because entries are not
// removed and a map does not move them.
Result<const MessageCatalog*> catalog_of(std::string_view file) {
    auto& files = native::process_state<MessageFiles>();
    const std::lock_guard lock(files.mutex);
    auto known = files.by_name.find(file);
    if (known == files.by_name.end()) {
        auto catalog = MessageCatalog::decode(TRY(read_data_file(file)));
        if (!catalog) return Error::DamagedFile;
        known = files.by_name.emplace(file, std::move(*catalog)).first;
    }
    return &known->second;
}

enum class Identified { No, Yes };

Result<std::string> fetch(std::string_view file, uint16_t number, const Inserts& inserts, MessageKind kind,
                          Identified identified) {
    const MessageCatalog* catalog = TRY(catalog_of(file));
    const auto* message = catalog->find(number, kind);
    if (!message) return Error::MessageNotFound;
    std::string text = inserts.applied_to(message->text);
    if (identified == Identified::No || message->kind == MessageKind::Data) return text;
    // A message that is reported at several severities has one text.
    const MessageId id{catalog->prefix(), number, kind == MessageKind::Data ? message->kind : kind};
    return concat(id.text(), ": ", text);
}

}  // namespace

Result<std::string> fetch_message(std::string_view file, uint16_t number, const Inserts& inserts, MessageKind kind) {
    return fetch(file, number, inserts, kind, Identified::Yes);
}

Result<std::string> fetch_text(std::string_view file, uint16_t number, const Inserts& inserts, MessageKind kind) {
    return fetch(file, number, inserts, kind, Identified::No);
}

}  // namespace tellurin::host
