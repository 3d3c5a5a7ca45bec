#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input as Qt types, the event loop the coroutines run on,
// and the way a broken property is reported. A property that does not hold aborts, so that
// libFuzzer keeps the input as a crash; printing it first tells which property broke.
namespace cordaway::fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// The event loop's application, made once for the whole run.
void ensureApplication();

[[noreturn]] void fail(const char* property, const QString& detail = {});

inline void require(bool holds, const char* property, const QString& detail = {}) {
    if (!holds) {
        fail(property, detail);
    }
}

// A C0 or C1 control character or DEL.
bool hasControlCharacter(QStringView text);

// The input's first byte chooses among choices; the rest is the payload.
struct Choice {
    int choice = 0;
    QByteArray rest;
};
Choice splitChoice(const QByteArray& input, int choices);

} // namespace cordaway::fuzz
