#include "QrSymbol.h"

#include <qrencode.h>

#include <memory>

namespace cordaway {

std::optional<QrSymbol> encodeQrSymbol(const QByteArray& data) {
    // Version 0 asks for the smallest version that holds the data.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        return std::nullopt;
    }
    QrSymbol symbol;
    symbol.size = code->width;
    symbol.modules.reserve(std::size_t(code->width) * std::size_t(code->width));
    for (int i = 0; i < code->width * code->width; ++i) {
        // The lowest bit of each byte is the module's colour; the others are libqrencode's notes.
        symbol.modules.push_back((code->data[i] & 1) != 0);
    }
    return symbol;
}

} // namespace cordaway
