/*
 * Gives the profile tests one file path to work on and short ways to build, open and read it back.
 * A builder's bytes go to the path through made, which opens them by way of opened and try_open,
 * while entries_of, keys_of and answer turn results into plain strings and numbers to compare. The
 * two request helpers call the services directly, for blocks that the client would not send.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "profile/builder.h"
#include "profile/client.h"
#include "sandbox.h"

namespace tellurin::testing {

constexpr std::string_view path = R"(C:\A.CFG)";
// Directory slots take 96 bytes at this level and 100 at the current one.
constexpr PROFILE_LEVEL short_level{1, 4, 0};
constexpr PROFILE_LEVEL both_layouts[] = {current_profile_level, short_level};

/// Whatever its level.
inline ProfileReply<Profile> try_open(ProfileMode mode = ProfileMode::SharedUpdate, std::string_view file = path) {
    return Profile::open(file, mode, LevelMatch::AtMost);
}

inline Profile opened(ProfileMode mode = ProfileMode::SharedUpdate, std::string_view file = path) {
    auto profile = try_open(mode, file);
    EXPECT_EQ(profile.code, ProfileCode::Ok);
    return *std::move(profile);
}

inline Profile made(const ProfileBuilder& builder = ProfileBuilder(), ProfileMode mode = ProfileMode::SharedUpdate) {
    put(path, builder.bytes());
    return opened(mode);
}

/// By name, the first four bytes of the base entry and of each instance.
using Entries = std::map<std::string, std::vector<std::string>>;

inline Entries entries_of(const ProfileHandle& profile, TypeCode type) {
    Entries entries;
    for (const auto& row : *profile.list_entries(type)) {
        // Number 0 is the base entry. The empty buffer has no room for data, but the reply still
        // tells how many instances follow.
        const auto base = profile.read_instance(type, row.key, 0, {});
        for (uint16_t i = 0; i <= base->instances; ++i) {
            // Stays lost if the read brings nothing, so a missing instance shows up in the
            // comparison.
            Text<4> data = Text<4>::padded("lost");
            ignore_failure(profile.read_instance(type, row.key, i, writable_bytes_of(data)));
            entries[std::string(unpadded(row.key))].emplace_back(data.view());
        }
    }
    return entries;
}

inline std::string keys_of(const std::vector<ListRow>& rows) {
    std::string keys;
    for (const auto& row : rows) keys += concat(keys.empty() ? "" : " ", unpadded(row.key));
    return keys;
}

/// Code and reason.
using Answer = std::pair<int, int>;

template <class Code>
Answer answer(const ServiceStatus<Code>& status) {
    return {to_number(status.code), status.reason};
}

/// For what the client never asks.
inline Answer request(const ProfileHandle& profile, PROFILE_REQUEST block) {
    uint16_t handle = profile.number();
    PROFILE_RETURN_CODE result{};
    block.handle = &handle;
    block.return_code = &result;
    PROFSVC(&block);
    return {result.code, result.reason};
}

inline Answer record_request(const ProfileHandle& profile, RECORD_REQUEST block) {
    RECORD_RETURN_CODE result{};
    block.handle = profile.number();
    block.return_code = &result;
    RRSMAIN(&block);
    return {result.code, result.reason};
}

/// Takes over a list that a request has returned.
inline std::string take_list(char*& list, size_t size) {
    // The list does not tell its length, so size must not exceed what the request allocated. The
    // caller's pointer is cleared, as the memory is freed here.
    std::string rows = list ? std::string(list, size) : "no list";
    std::free(std::exchange(list, nullptr));
    return rows;
}

}  // namespace tellurin::testing
