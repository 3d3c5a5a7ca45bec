#include "WindowPalette.h"

#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace cordaway {

namespace {

// The colour roles the screens use too, generated from the app's seed colour.
QJsonObject colourRoles(bool dark) {
    static const QJsonObject table = [] {
        QFile file(QStringLiteral(":/cordaway/host/Material3Colours.json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return table.value(dark ? QStringLiteral("dark") : QStringLiteral("light")).toObject();
}

// Material's disabled content: the on-surface colour at 38 % over the surface.
QColor disabled(const QColor& content, const QColor& surface) {
    const auto mix = [](int over, int under) { return (over * 38 + under * 62) / 100; };
    return QColor(mix(content.red(), surface.red()), mix(content.green(), surface.green()),
                  mix(content.blue(), surface.blue()));
}

} // namespace

QPalette windowPalette(bool dark) {
    const QJsonObject roles = colourRoles(dark);
    const auto role = [&roles](const char* name) {
        return QColor(roles.value(QLatin1String(name)).toString());
    };
    const QColor surface = role("surface");
    const QColor onSurface = role("onSurface");
    QPalette palette(onSurface, role("surfaceContainerHigh"), role("surfaceContainerHighest"),
                     role("outline"), role("outlineVariant"), onSurface, QColor(Qt::white),
                     role("surfaceContainerLow"), surface);
    palette.setColor(QPalette::ButtonText, onSurface);
    palette.setColor(QPalette::AlternateBase, role("surfaceContainer"));
    palette.setColor(QPalette::PlaceholderText, role("onSurfaceVariant"));
    palette.setColor(QPalette::Highlight, role("primary"));
    palette.setColor(QPalette::HighlightedText, role("onPrimary"));
    palette.setColor(QPalette::Link, role("primary"));
    palette.setColor(QPalette::LinkVisited, role("primary"));
    palette.setColor(QPalette::ToolTipBase, role("inverseSurface"));
    palette.setColor(QPalette::ToolTipText, role("inverseOnSurface"));
    palette.setColor(QPalette::Shadow, QColor(Qt::black));
    for (const QPalette::ColorRole content :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, content, disabled(onSurface, surface));
    }
    return palette;
}

} // namespace cordaway
