// How an unattended run tells the progress window, PACEVIEW, where it stands.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tellurin {

/// PACEVIEW creates the segment, then clears the semaphore that the run has set and waits on.
constexpr std::string_view progress_segment_name = R"(\SHAREMEM\TLRINST.DAT)";
constexpr std::string_view progress_semaphore_name = R"(\SEM\TLRINST.PW)";

/// PACEVIEW's first argument, which both sides take from this setting.
constexpr std::string_view launch_word_setting = "LAUNCH_WORD";
constexpr std::string_view default_launch_word = "TLRIPACE";

/// The variable that holds PACEVIEW's interval between two looks at the block, in milliseconds.
constexpr std::string_view progress_tick_variable = "YIXAPMTICK";

enum class PROGRESS_STATUS_ID : uint16_t {
    NothingYet = 1,
    Initializing = 13100,
    CheckingKeywords = 13101,
    Reading = 13102,
    Upgrading = 13103,
    UserExit1 = 13104,
    Changing = 13105,
    Recording = 13106,
    UserExit2 = 13107,
    Preparing = 13108,
    Done = 13109,
    Close = 13999,
};

/// There is no lock: each word is read and written whole.
struct PROGRESS_BLOCK {
    std::atomic<PROGRESS_STATUS_ID> status;
    std::atomic<uint16_t> percent;
    uint16_t reserved[3];
};
static_assert(sizeof(PROGRESS_BLOCK) == 10 && offsetof(PROGRESS_BLOCK, percent) == 2);

}  // namespace tellurin
