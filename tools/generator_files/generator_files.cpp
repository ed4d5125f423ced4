/*
 * Reads and writes whole files in binary mode, so no line end is translated. Testing the stream
 * after `close()` also catches an error that shows only when the buffer is flushed.
 */
#include "generator_files/generator_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tellurin::generator {

std::optional<std::string> read_file(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void write_file(const std::string& path, std::string_view contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
    file.close();
    if (!file) throw std::runtime_error(path + " cannot be written");
}

}  // namespace tellurin::generator
