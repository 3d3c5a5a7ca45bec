#pragma once

#include <QString>

namespace cordaway::testing {

// A menu label with its one mnemonic mark taken out; an escaped "&&" stays as it is, so that a
// literal ampersand can still be told from a mark.
inline QString withoutMnemonic(const QString& label) {
    QString text = label;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) == u'&' && text.at(at + 1) == u'&') {
            ++at;
        } else if (text.at(at) == u'&') {
            return text.remove(at, 1);
        }
    }
    return text;
}

} // namespace cordaway::testing
