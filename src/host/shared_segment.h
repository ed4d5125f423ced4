// Named objects ("\SHAREMEM\OVK\RAS_SEG", "\SEM\VERCONV.SEM") belong to one root and one user, match without regard to
// case, and vanish with their last holder, however it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "host/error.h"
#include "host/file.h"

namespace tellurin::host {

/// Named memory shared between processes. It starts as zeros.
class SharedSegment {
public:
    /// Fills a new segment before any other process can open it. It must not use other named objects.
    using Initializer = std::function<void(ByteSpan)>;

    /// AlreadyExists when it has a holder.
    static Result<SharedSegment> create(std::string_view name, size_t size, const Initializer& initialize = {});
    /// ObjectNotFound when it has no holder; DamagedFile when it is smaller than the caller needs.
    static Result<SharedSegment> open(std::string_view name, size_t least_size = 0);
    static Result<SharedSegment> open_or_create(std::string_view name, size_t size, const Initializer& initialize = {});

    SharedSegment(SharedSegment&& other) noexcept;
    SharedSegment& operator=(SharedSegment&& other) noexcept;
    ~SharedSegment();

    ByteSpan bytes() const { return bytes_; }

    /// The segment as a layout, whose size was given when it was created or opened.
    template <class T>
    T& as() const {
        return *reinterpret_cast<T*>(bytes_.data());
    }

    bool has_other_holders() const;

private:
    friend class NamedLock;
    friend class Queue;
    enum class Intent { Create, Open, Either };

    SharedSegment() = default;
    static Result<SharedSegment> attach(std::string_view name, Intent intent, size_t size, const Initializer&);
    /// Claims the size on the disk for a new file; true when the file was there already, and has to be cleared.
    Result<bool> claim_room(size_t size) const;
    /// Makes this process a holder and maps the whole file, clearing it if asked to.
    Result<> map(size_t least_size, bool to_clear = false);
    void detach();

    File file_;
    ByteSpan bytes_;
};

}  // namespace tellurin::host
