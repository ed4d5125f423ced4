#include "recorder/temporary_file.h"

#include <chrono>

#include "base/drive_path.h"
#include "base/text.h"
#include "host/files.h"
#include "host/semaphore.h"

namespace tellurin {
namespace {

constexpr int name_count = 999;
constexpr size_t extension_length = 3;

/// Held while a name is taken or given up.
constexpr std::string_view name_lock = R"(\SEM\capture.sem)";
constexpr host::Duration name_lock_wait = std::chrono::seconds(5);

host::Result<host::NamedLock> hold_name_lock() {
    auto lock = host::hold_lock(name_lock, name_lock_wait);
    if (lock.failed_with(host::Error::Timeout)) return host::Error::AccessDenied;
    return lock;
}

std::string temporary_name(std::string_view target, int number) {
    std::string extension = concat(number);
    extension.resize(extension_length, '$');
    return concat(directory_of(target), "CAPTURE.", extension);
}

}  // namespace

host::Result<> RecordTempFile::CREATE_RECORD_TEMP_FILE(std::string_view target) {
    name_ = temporary_name(target, 0);
    const auto lock = TRY(hold_name_lock());
    for (int number = 0; number < name_count; ++number) {
        name_ = temporary_name(target, number);
        auto file = host::File::open(
            name_, {host::Access::Write, host::Sharing::DenyWrite, host::Disposition::CreateOrTruncate});
        if (file.failed_with(host::Error::AccessDenied) || file.failed_with(host::Error::SharingViolation)) continue;
        file_ = TRY(std::move(file));
        on_exit_.emplace([this] {
            ignore_failure(file_.close());
            ignore_failure(host::delete_file(name_));
        });
        return {};
    }
    return host::Error::AccessDenied;
}

host::Result<> RecordTempFile::DISCARD_RECORD_TEMP_FILE() {
    if (!file_.is_open()) return {};
    // Without the lock another recorder could take the name between the close and the deletion. That costs a message
    // and no data, so the file goes even when the lock cannot be had.
    const auto lock = hold_name_lock();
    keep();
    return host::delete_file(name_);
}

void RecordTempFile::keep() {
    on_exit_.reset();
    ignore_failure(file_.close());
}

}  // namespace tellurin
