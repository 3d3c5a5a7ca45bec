#pragma once

#include "LocalizedMenuItem.h"

#include "desktop/DesktopLocalization.h"

namespace cordaway::testing {

// The menu texts of a catalogue as the app core sends them to the host.
inline MenuStrings sentMenuStrings(const AppLocalizations& catalogue) {
    MenuStrings strings;
    const QVariantMap sent = DesktopLocalization::macMenuStrings(catalogue);
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        strings.insert(it.key(), it.value().toString());
    }
    return strings;
}

} // namespace cordaway::testing
