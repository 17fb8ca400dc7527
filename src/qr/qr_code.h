// QR codes for texts a phone scans (WireGuard client files): the module
// matrix only; drawing and saving it is the window's business.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvex::qr {

struct QrCode {
    int size = 0;                     // modules per side, 0 when the text did not fit
    std::vector<std::uint8_t> dark;   // size * size, row by row, 1 for a dark module
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)] != 0; }
};

// Byte mode, error correction level M, the smallest version that holds it.
QrCode encode(std::string_view text);

}  // namespace orvex::qr
