#pragma once

#include <QLatin1String>
#include <QList>
#include <QStringView>

#include <optional>

// Every key of the message catalogue, written once. The catalogue class, the loader and the
// catalogue check are all generated from these lists, so a key cannot be added to one and
// forgotten in another. The keys named "macMenu…" are the texts of the host's menu bar, which is
// sent all of them.

// Keys whose text is shown as it is.
#define CORDAWAY_PLAIN_MESSAGES(X)                                                                 \
    X(aboutCopyDetails)                                                                            \
    X(aboutDetailsCopied)                                                                          \
    X(addressCopied)                                                                               \
    X(androidDevice)                                                                               \
    X(appDescription)                                                                              \
    X(appTitle)                                                                                    \
    X(autoConnect)                                                                                 \
    X(autoConnectElsewhere)                                                                        \
    X(clearSelection)                                                                              \
    X(cliAllOrAddresses)                                                                           \
    X(cliAllOrSerials)                                                                             \
    X(cliColumnAddress)                                                                            \
    X(cliColumnModel)                                                                              \
    X(cliColumnSerial)                                                                             \
    X(cliColumnState)                                                                              \
    X(cliColumnTransport)                                                                          \
    X(cliConnectNeedsAddress)                                                                      \
    X(cliConnected)                                                                                \
    X(cliDisconnectNeedsTarget)                                                                    \
    X(cliDisconnected)                                                                             \
    X(cliEnableNeedsTarget)                                                                        \
    X(cliEnabledNoAddress)                                                                         \
    X(cliMissingCommand)                                                                           \
    X(cliStateOffline)                                                                             \
    X(cliStateReady)                                                                               \
    X(cliStateUnauthorized)                                                                        \
    X(cliTransportUsb)                                                                             \
    X(cliTransportWifi)                                                                            \
    X(cliWatching)                                                                                 \
    X(closeDialog)                                                                                 \
    X(copyAddress)                                                                                 \
    X(copyGuideLink)                                                                               \
    X(copyStoreLink)                                                                               \
    X(deviceGone)                                                                                  \
    X(devices)                                                                                     \
    X(emptyHelp)                                                                                   \
    X(enable)                                                                                      \
    X(enabled)                                                                                     \
    X(enabling)                                                                                    \
    X(getOnGooglePlay)                                                                             \
    X(languageMenu)                                                                                \
    X(linkCopied)                                                                                  \
    X(linkOpenFailed)                                                                              \
    X(linuxMenuFile)                                                                               \
    X(linuxMenuFullScreen)                                                                         \
    X(linuxMenuQuit)                                                                               \
    X(macMenuBringAllToFront)                                                                      \
    X(macMenuCapitalize)                                                                           \
    X(macMenuCheckDocument)                                                                        \
    X(macMenuCheckGrammarWithSpelling)                                                             \
    X(macMenuCheckSpellingWhileTyping)                                                             \
    X(macMenuCopy)                                                                                 \
    X(macMenuCorrectSpellingAutomatically)                                                         \
    X(macMenuCut)                                                                                  \
    X(macMenuDataDetectors)                                                                        \
    X(macMenuDelete)                                                                               \
    X(macMenuEdit)                                                                                 \
    X(macMenuEnterFullScreen)                                                                      \
    X(macMenuExitFullScreen)                                                                       \
    X(macMenuFind)                                                                                 \
    X(macMenuFindDialog)                                                                           \
    X(macMenuFindNext)                                                                             \
    X(macMenuFindPrevious)                                                                         \
    X(macMenuFindReplace)                                                                          \
    X(macMenuHelp)                                                                                 \
    X(macMenuHideOthers)                                                                           \
    X(macMenuJumpToSelection)                                                                      \
    X(macMenuLowerCase)                                                                            \
    X(macMenuMinimize)                                                                             \
    X(macMenuPaste)                                                                                \
    X(macMenuPasteMatchStyle)                                                                      \
    X(macMenuPreferences)                                                                          \
    X(macMenuRedo)                                                                                 \
    X(macMenuSelectAll)                                                                            \
    X(macMenuServices)                                                                             \
    X(macMenuShowAll)                                                                              \
    X(macMenuShowSpellingGrammar)                                                                  \
    X(macMenuShowSubstitutions)                                                                    \
    X(macMenuSmartCopyPaste)                                                                       \
    X(macMenuSmartDashes)                                                                          \
    X(macMenuSmartLinks)                                                                           \
    X(macMenuSmartQuotes)                                                                          \
    X(macMenuSpeech)                                                                               \
    X(macMenuSpellingGrammar)                                                                      \
    X(macMenuStartSpeaking)                                                                        \
    X(macMenuStopSpeaking)                                                                         \
    X(macMenuSubstitutions)                                                                        \
    X(macMenuTextReplacement)                                                                      \
    X(macMenuTransformations)                                                                      \
    X(macMenuUndo)                                                                                 \
    X(macMenuUpperCase)                                                                            \
    X(macMenuUseSelectionForFind)                                                                  \
    X(macMenuView)                                                                                 \
    X(macMenuWindow)                                                                               \
    X(macMenuZoom)                                                                                 \
    X(missingAdb)                                                                                  \
    X(missingAdbLinux)                                                                             \
    X(missingAddress)                                                                              \
    X(offline)                                                                                     \
    X(queued)                                                                                      \
    X(ready)                                                                                       \
    X(rejected)                                                                                    \
    X(retry)                                                                                       \
    X(retryFailed)                                                                                 \
    X(scanGuide)                                                                                   \
    X(scanStore)                                                                                   \
    X(selectAll)                                                                                   \
    X(serverUnavailable)                                                                           \
    X(shellwick)                                                                                   \
    X(shellwickDescription)                                                                        \
    X(showQrCode)                                                                                  \
    X(starting)                                                                                    \
    X(systemDefaultLanguage)                                                                       \
    X(timedOut)                                                                                    \
    X(unauthorized)                                                                                \
    X(unpluggedFromUsb)                                                                            \
    X(usbAccess)                                                                                   \
    X(usbDebuggingGuide)                                                                           \
    X(wifiAddressInvalid)                                                                          \
    X(wifiAddressLabel)                                                                            \
    X(wifiConnect)                                                                                 \
    X(wifiConnectAll)                                                                              \
    X(wifiConnected)                                                                               \
    X(wifiConnecting)                                                                              \
    X(wifiConnectionLost)                                                                          \
    X(wifiDevices)                                                                                 \
    X(wifiDisconnect)                                                                              \
    X(wifiDisconnectAll)                                                                           \
    X(wifiDisconnectFailed)                                                                        \
    X(wifiDisconnected)                                                                            \
    X(wifiDisconnecting)                                                                           \
    X(wifiForget)                                                                                  \
    X(wifiNotConnected)                                                                            \
    X(wifiOffline)                                                                                 \
    X(wifiRestarted)                                                                               \
    X(wifiStillConnected)                                                                          \
    X(wifiUnauthorized)                                                                            \
    X(wifiUnreachable)                                                                             \
    X(working)

// Keys with one text parameter: X(key, parameter).
#define CORDAWAY_TEXT_MESSAGES(X)                                                                  \
    X(aboutAdbPath, path)                                                                          \
    X(aboutAdbVersion, version)                                                                    \
    X(aboutVersion, version)                                                                       \
    X(cliNotAnAddress, argument)                                                                   \
    X(cliNotConnected, address)                                                                    \
    X(cliNotFound, serial)                                                                         \
    X(cliTakesNoArguments, option)                                                                 \
    X(cliUnexpectedArgument, argument)                                                             \
    X(cliUnknownCommand, argument)                                                                 \
    X(cliUnknownOption, argument)                                                                  \
    X(cliUsageHint, command)                                                                       \
    X(copyDeviceAddress, deviceName)                                                               \
    X(deviceSelection, deviceName)                                                                 \
    X(invalidServerPort, value)                                                                    \
    X(linkQrCode, linkTitle)                                                                       \
    X(macMenuAbout, appName)                                                                       \
    X(macMenuHideApp, appName)                                                                     \
    X(macMenuQuit, appName)                                                                        \
    X(wifiConnectDevice, deviceName)                                                               \
    X(wifiDisconnectDevice, deviceName)                                                            \
    X(wifiForgetDevice, deviceName)

// Keys with two integer parameters, in call order: X(key, first, second).
#define CORDAWAY_COUNT_MESSAGES(X)                                                                 \
    X(autoSummary, switchedCount, connectedCount)                                                  \
    X(batchProgress, done, total)                                                                  \
    X(cliProgress, switchedCount, total)                                                           \
    X(cliProgressConnected, connectedCount, switchedCount)                                         \
    X(enabledSummary, enabledCount, total)                                                         \
    X(wifiConnectionSummary, connectedCount, enabledCount)

// Keys with one integer parameter whose text is chosen by plural form: X(key, parameter).
#define CORDAWAY_PLURAL_MESSAGES(X) X(selectionCount, count)

#define CORDAWAY_ALL_MESSAGES(X)                                                                   \
    CORDAWAY_PLAIN_MESSAGES(X)                                                                     \
    CORDAWAY_TEXT_MESSAGES(X)                                                                      \
    CORDAWAY_COUNT_MESSAGES(X)                                                                     \
    CORDAWAY_PLURAL_MESSAGES(X)

namespace cordaway {

enum class MessageKey {
#define CORDAWAY_MESSAGE_ENUMERATOR(key, ...) key,
    CORDAWAY_ALL_MESSAGES(CORDAWAY_MESSAGE_ENUMERATOR)
#undef CORDAWAY_MESSAGE_ENUMERATOR
};

struct MessageKeyInfo {
    MessageKey key;
    QLatin1String name;
    // The placeholder names, in the order the key's operation takes them.
    QList<QLatin1String> parameters;
    bool plural = false;
};

// Every key, plain ones first.
const QList<MessageKeyInfo>& messageKeys();

const MessageKeyInfo& messageKeyInfo(MessageKey key);

std::optional<MessageKey> messageKeyNamed(QStringView name);

} // namespace cordaway
