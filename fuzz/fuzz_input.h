// The fuzzer's bytes read as a stream of small decisions and texts. Running
// out of bytes reads as zeros and empty texts, so every input is a valid run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvex::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return bytes_.empty(); }

    std::uint8_t byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }

    // Uniform enough in [0, n) for n up to 65536; 0 when n is 0.
    std::size_t below(std::size_t n) {
        if (n == 0) return 0;
        const std::size_t v = n <= 256 ? byte() : (std::size_t{byte()} << 8) | byte();
        return v % n;
    }

    // A length byte, then that many bytes (255: two more length bytes). A
    // final byte above 250 repeats the text, so a short input can make a
    // field of up to a megabyte.
    std::string text() {
        std::size_t length = byte();
        if (length == 255) length = (std::size_t{byte()} << 8) | byte();
        std::string piece(bytes_.substr(0, length));
        bytes_.remove_prefix(piece.size());
        const std::uint8_t repeat = byte();
        if (repeat <= 250 || piece.empty()) return piece;
        const std::size_t times = std::size_t{1} << (2 * (repeat - 250));  // 4 .. 1024
        std::string out;
        while (out.size() < (std::size_t{1} << 20) && times * piece.size() > out.size()) out += piece;
        return out;
    }

    std::string rest() {
        std::string r(bytes_);
        bytes_ = {};
        return r;
    }

private:
    std::string_view bytes_;
};

}  // namespace orvex::fuzz
