/*
 * Converts and splits fuzzer input, keeps one application alive for the run, and ends the process
 * when a property breaks.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace cordaway::fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void ensureApplication() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

void fail(const char* property, const QString& detail) {
    std::fprintf(stderr, "property broken: %s\n%s\n", property, qPrintable(detail));
    std::abort();
}

bool hasControlCharacter(QStringView text) {
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) {
            return true;
        }
    }
    return false;
}

Choice splitChoice(const QByteArray& input, int choices) {
    if (input.isEmpty()) {
        return {};
    }
    // The cast keeps the remainder from being negative: byte 0xff with 4 choices gives 255 % 4 =
    // 3.
    return {static_cast<unsigned char>(input.front()) % choices, input.mid(1)};
}

} // namespace cordaway::fuzz
