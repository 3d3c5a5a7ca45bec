#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace cordaway {

// A QR symbol as a square of dark and light modules, without its quiet zone.
struct QrSymbol {
    int size = 0;
    // Row by row; true is a dark module.
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[std::size_t(y) * std::size_t(size) + x]; }
};

// Byte mode, error correction level M, the smallest version that holds the data; none when the
// data does not fit in any version.
std::optional<QrSymbol> encodeQrSymbol(const QByteArray& data);

} // namespace cordaway
