// The values the app reads from its preferences file: the chosen language and the remembered
// Wi-Fi devices. Whatever a value holds, it is read as a supported language or none, as a
// device that writes back as itself, or skipped, and never more than fit are kept.

#include "AddressForm.h"
#include "FuzzSupport.h"

#include "l10n/LocaleResolution.h"
#include "l10n/SupportedLocale.h"
#include "page/RememberedDevices.h"
#include "shell/LanguagePreference.h"

#include <QCoroTask>
#include <QHash>

namespace {

using namespace cordaway;

// A preferences file holding the fuzzer's values.
class ValueStore : public PreferencesStore {
public:
    QHash<QString, QString> values;

    QCoro::Task<std::optional<QString>> readText(QString key) override {
        // An absent key reads as no value at all, while a key holding an empty text still reads as
        // a value, so the parsers get to see empty texts too.
        const auto it = values.constFind(key);
        co_return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> writeText(QString key, QString value) override {
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        values.remove(key);
        co_return;
    }
};

void checkLanguage(const QString& value) {
    ValueStore store;
    store.values.insert(languageTagKey, value);
    const std::optional<QString> tag = QCoro::waitFor(readSavedLanguageTag(store));
    // The comparison also fails if no tag was read, since an empty optional equals no text, not
    // even an empty one.
    fuzz::require(tag == value, "the saved tag is read as it is");
    const std::optional<SupportedLocale> locale = localeFromTag(tag);
    if (locale) {
        fuzz::require(supportedLocales().contains(*locale), "a saved tag names a supported locale",
                      value);
    }
}

void checkDevice(const QString& value) {
    const std::optional<RememberedDevice> device = parseRememberedDevice(value);
    if (!device) {
        return;
    }
    fuzz::require(fuzz::isAcceptableAddress(device->address),
                  "a remembered device's address is one address", device->address);
    // Both sides are optionals, so a written text that no longer parses fails here just as one
    // that parses to a different device does.
    fuzz::require(parseRememberedDevice(rememberedDeviceText(*device)) == device,
                  "a remembered device writes back as itself", value);
    fuzz::require(!device->model || !fuzz::hasControlCharacter(*device->model),
                  "a remembered model holds no control character", value);
}

// Every slot from the input, NUL-separated.
void checkDevices(const QByteArray& input) {
    ValueStore store;
    int slot = 1;
    // Split as raw bytes before decoding, so each part is decoded on its own: "a", NUL, "b" fills
    // slots 1 and 2. The number of parts is not bounded here, so an input can fill more slots than
    // the capacity, and an empty input still stores one empty value in slot 1.
    for (const QByteArray& value : input.split('\0')) {
        store.values.insert(rememberedDeviceKey(slot++), QString::fromUtf8(value));
    }
    RememberedDevices remembered(store);
    // The list is read only after the load has finished; the checks below are on what it kept.
    QCoro::waitFor(remembered.load());
    const QList<RememberedDevice> devices = remembered.devices();
    fuzz::require(devices.size() <= RememberedDevices::capacity, "no more devices than fit");
    QSet<QString> addresses;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        fuzz::require(!addresses.contains(devices[i].address), "no two devices share an address",
                      devices[i].address);
        addresses.insert(devices[i].address);
        // Devices seen at the same time may stand in either order. The first one has no
        // predecessor to compare with.
        fuzz::require(i == 0 || devices[i - 1].lastSeen >= devices[i].lastSeen,
                      "the most recently seen come first");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ensureApplication();
    // Part of the input picks one of three checks and the rest is the value to read, so one corpus
    // serves them all.
    const fuzz::Choice choice = fuzz::splitChoice(fuzz::bytesOf(data, size), 3);
    switch (choice.choice) {
    case 0:
        checkLanguage(QString::fromUtf8(choice.rest));
        break;
    case 1:
        checkDevice(QString::fromUtf8(choice.rest));
        break;
    default:
        checkDevices(choice.rest);
        break;
    }
    return 0;
}
