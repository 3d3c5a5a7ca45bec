#pragma once

#include "platform/UrlOpener.h"

#include <QStringList>

namespace cordaway::testing {

// A URL opener whose answers the test gives; requests stay pending until then.
class ScriptedUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;

    void open(const QString& url) override { m_requests.append(url); }

    const QStringList& requests() const { return m_requests; }
    void answer(bool opened) { emit answered(m_requests.last(), opened); }

private:
    QStringList m_requests;
};

} // namespace cordaway::testing
