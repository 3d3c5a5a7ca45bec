#pragma once

#include "ScreenFixture.h"

#include <QQuickItem>
#include <QStringList>

// What the device page's screen tests share.
namespace cordaway::testing {

// Selects the devices of those serials, as their check boxes would.
void select(ScreenFixture& screen, const QStringList& serials);

// The scrolling list that holds the item, if one does.
QQuickItem* listOf(const QQuickItem* item);

// Whether the whole item shows inside the scrolling list that holds it, if one does.
bool inViewOfItsList(const QQuickItem* item);

// Whether the item shows its own keyboard focus ring.
bool showsFocusRing(const QQuickItem* item);

// What a screen reader reads the item by; empty when it has no accessible interface.
QString accessibleName(QQuickItem* item);

} // namespace cordaway::testing
