#include "HelpLinkUris.h"

#include <QUrl>
#include <QUrlQuery>

namespace cordaway {

namespace {

QString httpsLink(const QString& host, const QString& path, const QUrlQuery& query = {}) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

const QString& usbDebuggingGuideUri() {
    static const QString link = httpsLink(QStringLiteral(CORDAWAY_MAKER_SITE_HOST),
                                          QStringLiteral("/adb-help/tutorials/cordaway"));
    return link;
}

const QString& makerSiteUri() {
    static const QString link =
        httpsLink(QStringLiteral(CORDAWAY_MAKER_SITE_HOST), QStringLiteral("/"));
    return link;
}

const QString& shellwickStoreUri() {
    static const QString link = [] {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("id"), QStringLiteral(CORDAWAY_SHELLWICK_STORE_ID));
        return httpsLink(QStringLiteral(CORDAWAY_STORE_HOST), QStringLiteral("/store/apps/details"),
                         query);
    }();
    return link;
}

} // namespace cordaway
