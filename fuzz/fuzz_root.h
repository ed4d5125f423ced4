// What every fuzz target shares: a root of its own, and a way to hand it the input as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tellurin::fuzzing {

/// Makes an empty root under the temporary directory, with C:\ current, on the first call; later calls only return to
/// C:\. Pauses are cut short and nothing is flushed, so that each input takes little time.
void enter_root();

/// Replaces the file at a drive path with the input, and returns that path.
std::string put_input(std::string_view path, const uint8_t* data, size_t size);

/// The input as text.
inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Removes the files that the last input left on drive C:, apart from those of `install_product`.
void clear_drive();

/// The product directory C:\TLLIB, on DPATH, with the shipped files that opening and upgrading a configuration need.
void install_product();

}  // namespace tellurin::fuzzing
