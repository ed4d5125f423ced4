// The one mapping that the trace service and all its clients share. It lives as long as any of them holds it, so the
// registry and the buffers outlast a service that is killed.
#pragma once

#include <atomic>
#include <span>

#include "base/drive_path.h"
#include "host/semaphore.h"
#include "trace/failure.h"
#include "trace/ring.h"
#include "trace/shared_heap.h"

namespace tellurin::trace {

constexpr std::string_view service_program = "OVKRASP.EXE";
constexpr std::string_view service_queue = R"(\QUEUES\OVKRAS\PROCESS_QUEUE)";
constexpr std::string_view registry_semaphore = R"(\SEM\OVKRAS\RASINFOSEM)";
/// How long a request waits for the registry unless it says otherwise.
constexpr host::Duration registry_wait = std::chrono::seconds(30);
constexpr std::string_view dump_file_semaphore = R"(\SEM\OVKRAS\DUMPSEM)";
/// How long a writer of the dump file waits for it.
constexpr host::Duration dump_file_wait = std::chrono::seconds(5);

constexpr size_t component_capacity = 32;
constexpr size_t group_capacity = 255;

/// The message on the service's queue is the offset of one of these. It stays its sender's.
struct RAS_QUEUE_ELEMENT {
    AreaOffset request;
    Le16 result;
    Le16 waited_for;
    host::SharedWord answered;
};
static_assert(sizeof(RAS_QUEUE_ELEMENT) == 12);

using DisplayTable = Bytes<256>;

struct SharedArea {
    RAS_GLOBALS globals;
    DisplayTable display_table;
    AreaOffset components[component_capacity + 1];
    Text<max_path_length + 1> dump_file_name;

    host::SharedWord starts;                      ///< counts the times that a service has become ready
    std::atomic<host::ProcessId> activity_owner;  ///< who set the busy mark
    std::atomic<host::ProcessId> dump_worker;     ///< the service, while it calls dump entries
    host::SharedMutex buffer_mutex;               ///< guards the buffers, their count and the cursor
    SharedHeap heap;
};

class Area;

/// Shared storage that goes back when this object does, or when its process has died.
class SharedBlock {
public:
    SharedBlock(Area& area, uint32_t offset) : area_(area), offset_(offset) {}
    SharedBlock(SharedBlock&& other) noexcept : area_(other.area_), offset_(std::exchange(other.offset_, 0)) {}
    SharedBlock& operator=(SharedBlock&&) = delete;
    ~SharedBlock();

    uint32_t offset() const { return offset_; }
    /// Gives it to the registry, and returns its offset.
    uint32_t keep();

private:
    Area& area_;
    uint32_t offset_;
};

class Area {
public:
    /// Creates the mapping when nobody holds it.
    static Result<Area> attach();

    SharedArea& shared() const { return segment_.as<SharedArea>(); }
    RAS_GLOBALS& globals() const { return shared().globals; }

    /// The buffers in use; none before tracing is first turned on. Hold `buffer_mutex`.
    Ring ring() const;
    /// Empties them too.
    void set_buffer_count(uint16_t count) const;

    /// What an offset leads to. These throw std::out_of_range rather than leave the mapping.
    template <class T>
    std::span<T> array_at(uint32_t offset, size_t count) const {
        return {reinterpret_cast<T*>(bytes_at(offset, count * sizeof(T))), count};
    }
    template <class T>
    T& at(uint32_t offset) const {
        return array_at<T>(offset, 1).front();
    }
    uint32_t offset_of(const void* object) const;

    /// A size of 0 gives a block whose offset is 0.
    Result<SharedBlock> SHARED_SUBALLOC(size_t size);
    void SHARED_SUBFREE(uint32_t offset);

    template <class T>
    Result<SharedBlock> copy_of(std::span<T> values) {
        auto block = TRY(SHARED_SUBALLOC(values.size_bytes()));
        std::copy(values.begin(), values.end(),
                  array_at<std::remove_const_t<T>>(block.offset(), values.size()).begin());
        return block;
    }

private:
    explicit Area(host::SharedSegment segment) : segment_(std::move(segment)) {}
    uint8_t* bytes_at(uint32_t offset, size_t length) const;

    host::SharedSegment segment_;
};

/// Guards the registry, the window handles, the service's state and the setting of a busy mark.
Result<host::NamedLock> hold_registry(host::Duration timeout = registry_wait);

}  // namespace tellurin::trace
