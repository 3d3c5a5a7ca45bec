/*
 * Drives AdbApp through language choices and checks the locale it shows, the tag it saves and the
 * menu it offers, then checks how a saved tag is read back. The saved tag, the save function and
 * the source of system languages are handed to the app's constructor, so a test can use a real
 * store, saves it settles by hand, or a save that does nothing. A choice changes the locale before
 * selectLanguage returns, while queued saves move on only as the event loop runs, hence the
 * drains. All tests share one QSettings location, which is set up once and emptied before each
 * test.
 */
#include "EventLoopDrain.h"
#include "OptionalText.h"
#include "ScriptedBridge.h"
#include "TaskRunner.h"

#include "async/PendingEvent.h"
#include "l10n/AppLocalizationsLookup.h"
#include "platform/SettingsPreferences.h"
#include "shell/AdbApp.h"
#include "shell/LanguagePreference.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// With no language chosen, this list resolves to the locale "en", the fallback several tests
// expect.
const QStringList englishSystem{QStringLiteral("en-US")};

// Saves that the test settles one by one, recording their order and how many ran at once.
struct HeldSaves {
    // PendingEvent copies share their state: the test settles this one, and the coroutine waiting
    // on its own copy resumes.
    struct Save {
        std::optional<QString> tag;
        PendingEvent done;
    };

    // Static, with both arguments copied into the coroutine frame, so nothing it uses after the
    // wait depends on the callable that started it. The task starts eagerly, so the save is listed
    // before the caller gets the task back.
    static QCoro::Task<void> run(HeldSaves* saves, std::optional<QString> tag) {
        Save& save = saves->started.emplace_back(Save{std::move(tag), {}});
        const PendingEvent done = save.done;
        ++saves->running;
        // Counted before the wait, so a second save begun while the first is held would raise this
        // to 2.
        saves->mostAtOnce = std::max(saves->mostAtOnce, saves->running);
        // The wait hands back the error instead of throwing it, and a null pointer means success.
        // That lets the running count drop on both paths before a failure is rethrown to the app.
        const std::exception_ptr error = co_await done;
        --saves->running;
        if (error) {
            std::rethrow_exception(error);
        }
    }

    // The returned function keeps a pointer to this object, so the HeldSaves must be declared
    // before the app that uses it and outlive it.
    AdbApp::SaveLanguageTag function() {
        return [this](std::optional<QString> tag) { return run(this, std::move(tag)); };
    }

    // Grows when a save begins and never shrinks, so its size counts the saves begun and its order
    // is the order they reached the store.
    std::list<Save> started;
    int running = 0;
    int mostAtOnce = 0;
};

// For tests that don't look at the store: it finishes without waiting and writes nothing.
QCoro::Task<void> discardSave(std::optional<QString>) {
    co_return;
}

// A store that cannot be read.
class BrokenStore : public PreferencesStore {
public:
    // Not a coroutine, as it has no co_ keyword: the exception leaves the call itself, before
    // there is a task to await. The reader has to catch it there too.
    QCoro::Task<std::optional<QString>> readText(QString) override {
        throw PreferencesError("unreadable");
    }
    QCoro::Task<void> writeText(QString, QString) override { co_return; }
    QCoro::Task<void> remove(QString) override { co_return; }
};

// Reads through a fresh QSettings instead of the app's store, so it sees what was really written.
// No key gives nullopt, while a stored empty text would give an empty string.
std::optional<QString> savedValue() {
    const QVariant value = QSettings().value(languageTagKey);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

class AdbAppTest : public QObject {
    Q_OBJECT

private slots:
    // A default QSettings finds its place from the organization and application names, and setPath
    // affects only objects made after it. Both must therefore come before the first test touches
    // the settings.
    void initTestCase() {
        QVERIFY(m_settingsDirectory.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("cordaway-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("adb-app"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_settingsDirectory.path());
    }

    // Runs before every data row as well, so no row sees a tag left by the one before.
    void init() { QSettings().clear(); }

    // savedTag is what the app is told at its start and storedBefore is what the settings hold.
    // They are separate so that a row can store "untouched", a value no save would write, and find
    // out whether anything was written.
    void languageChoiceReachesTheStore_data() {
        QTest::addColumn<QString>("savedTag");
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("startLocale");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("localeAfter");
        QTest::addColumn<QString>("languageTagAfter");

        // An empty text stands for none.
        QTest::newRow("a language is stored") << ""
                                              << ""
                                              << "en"
                                              << "fr-CA"
                                              << "fr-CA"
                                              << "fr_CA"
                                              << "fr-CA";
        QTest::newRow("system default removes the key") << "de"
                                                        << "de"
                                                        << "de"
                                                        << ""
                                                        << ""
                                                        << "en"
                                                        << "";
        // Choosing zh-TW again is no change. A needless save would replace "untouched" with
        // "zh-TW".
        QTest::newRow("the active language stores nothing") << "zh-TW"
                                                            << "untouched"
                                                            << "zh_TW"
                                                            << "zh-TW"
                                                            << "untouched"
                                                            << "zh_TW"
                                                            << "zh-TW";
        // Tags match by exact letter case, so "fr-ca" counts as no language, which is already the
        // state here, and nothing is saved.
        QTest::newRow("an unsupported tag while following the system stores nothing") << ""
                                                                                      << "untouched"
                                                                                      << "en"
                                                                                      << "fr-ca"
                                                                                      << "untouched"
                                                                                      << "en"
                                                                                      << "";
        // The saved "fr-ca" is ignored at the start, which leaves the app on "en". Choosing
        // "fr-CA" is then a real change and overwrites the stored text.
        QTest::newRow("a saved tag in other letter case is no choice") << "fr-ca"
                                                                       << "fr-ca"
                                                                       << "en"
                                                                       << "fr-CA"
                                                                       << "fr-CA"
                                                                       << "fr_CA"
                                                                       << "fr-CA";
    }

    void languageChoiceReachesTheStore() {
        QFETCH(QString, savedTag);
        QFETCH(QString, storedBefore);
        QFETCH(QString, choice);
        if (!storedBefore.isEmpty()) {
            QSettings().setValue(languageTagKey, storedBefore);
        }
        ScriptedBridge bridge;
        SettingsPreferences store;
        // The save function refers to the store, so the store is declared first and destroyed
        // after the app.
        AdbApp app(
            bridge, store, optionalText(savedTag),
            [&store](std::optional<QString> tag) { return saveLanguageTag(store, std::move(tag)); },
            [] { return englishSystem; });
        // QTEST fetches the expected column by its name, which is why the columns checked this way
        // have no QFETCH above.
        QTEST(app.localeName(), "startLocale");
        QCOMPARE(app.texts()->localeName(), app.localeName());

        app.selectLanguage(choice);
        drainEventLoop();
        QTEST(savedValue().value_or(QString()), "storedAfter");
        QTEST(app.localeName(), "localeAfter");
        QCOMPARE(app.texts()->localeName(), app.localeName());
        QTEST(app.languageTag(), "languageTagAfter");
    }

    void savesReachTheStoreOneAtATimeInOrder() {
        ScriptedBridge bridge;
        HeldSaves saves;
        AdbApp app(bridge, m_preferences, std::nullopt, saves.function(),
                   [] { return englishSystem; });
        app.selectLanguage(QStringLiteral("de"));
        app.selectLanguage(QStringLiteral("fr"));
        app.selectLanguage(QString());
        // The interface follows the last choice at once, whatever the saves do.
        QCOMPARE(app.localeName(), QStringLiteral("en"));
        QCOMPARE(app.languageTag(), QString());
        // Only "de" has begun; the other two choices wait for it to settle.
        QCOMPARE(saves.started.size(), 1u);

        // A failed save must not block the queue: "fr" still starts after "de" fails.
        saves.started.back().done.fail(std::make_exception_ptr(std::runtime_error("disk full")));
        drainEventLoop();
        QCOMPARE(saves.started.size(), 2u);
        saves.started.back().done.succeed();
        drainEventLoop();
        QCOMPARE(saves.started.size(), 3u);
        saves.started.back().done.succeed();
        drainEventLoop();

        QList<std::optional<QString>> order;
        for (const HeldSaves::Save& save : saves.started) {
            order.append(save.tag);
        }
        // The empty choice reaches the save function as nullopt, not as an empty text.
        const QList<std::optional<QString>> expected{QStringLiteral("de"), QStringLiteral("fr"),
                                                     std::nullopt};
        QCOMPARE(order, expected);
        QCOMPARE(saves.mostAtOnce, 1);
    }

    // The system default entry speaks the interface language; every other entry its own.
    void languageMenuNamesTheEntriesAndChecksTheChoice() {
        ScriptedBridge bridge;
        AdbApp app(bridge, m_preferences, QStringLiteral("pt-BR"), discardSave,
                   [] { return englishSystem; });
        const LanguageMenuModel& menu = *app.languages();
        const auto entry = [&menu](int row, LanguageMenuModel::Role role) {
            return menu.data(menu.index(row), role);
        };
        QCOMPARE(menu.rowCount(), int(supportedLocales().size()) + 1);
        // Row 0 is the system default, so a language's row is its index in the list plus one.
        const int portuguese = int(supportedLocales().indexOf({"pt", "BR"})) + 1;
        QCOMPARE(entry(portuguese, LanguageMenuModel::NameRole).toString(),
                 QStringLiteral("Português (Brasil)"));
        QCOMPARE(entry(portuguese, LanguageMenuModel::TagRole).toString(), QStringLiteral("pt-BR"));
        QCOMPARE(menu.checkedIndex(), portuguese);
        QVERIFY(entry(portuguese, LanguageMenuModel::ChosenRole).toBool());
        const QString portugueseDefault =
            lookupAppLocalizations(QStringLiteral("pt_BR"))->systemDefaultLanguage();
        const QString englishDefault =
            lookupAppLocalizations(QStringLiteral("en"))->systemDefaultLanguage();
        // Were the two texts equal, the checks on row 0 could not tell whether its name follows
        // the language.
        QVERIFY(portugueseDefault != englishDefault);
        QCOMPARE(entry(0, LanguageMenuModel::NameRole).toString(), portugueseDefault);

        // The menu's items are bound to the rows, so every row that changes says so.
        QSignalSpy changes(&menu, &QAbstractItemModel::dataChanged);
        // A dataChanged signal covers an inclusive range of rows, so one signal for the whole menu
        // passes as well as one for each row.
        const auto announced = [&changes](int row) {
            for (const QList<QVariant>& change : changes) {
                if (change.at(0).toModelIndex().row() <= row &&
                    row <= change.at(1).toModelIndex().row()) {
                    return true;
                }
            }
            return false;
        };
        app.selectLanguage(QString());
        QCOMPARE(menu.checkedIndex(), 0);
        QVERIFY(entry(0, LanguageMenuModel::ChosenRole).toBool());
        QVERIFY(!entry(portuguese, LanguageMenuModel::ChosenRole).toBool());
        QCOMPARE(entry(0, LanguageMenuModel::TagRole).toString(), QString());
        QCOMPARE(entry(0, LanguageMenuModel::NameRole).toString(), englishDefault);
        // Row 0 gains the mark and a new name, and the Portuguese row loses its mark, so both must
        // be announced.
        QVERIFY(announced(0));
        QVERIFY(announced(portuguese));
    }

    void localeFollowsTheSystemUntilALanguageIsChosen() {
        ScriptedBridge bridge;
        QStringList system{QStringLiteral("de-AT"), QStringLiteral("fr-CA")};
        // The list is captured by reference, so a later assignment to it is what the app sees when
        // it asks again. "de-AT" falls back to "de" even though the second entry, "fr-CA", is
        // supported exactly: the order of the list wins.
        AdbApp app(bridge, m_preferences, std::nullopt, discardSave, [&system] { return system; });
        QCOMPARE(app.localeName(), QStringLiteral("de"));
        QSignalSpy changes(&app, &AdbApp::localeChanged);

        system = {QStringLiteral("pt-BR")};
        QEvent localeChange(QEvent::LocaleChange);
        // sendEvent delivers before it returns, so no drain is needed. The app has to notice the
        // event on the application object.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
        QCOMPARE(app.localeName(), QStringLiteral("pt_BR"));
        QCOMPARE(app.texts()->localeName(), QStringLiteral("pt_BR"));
        QCOMPARE(changes.count(), 1);

        app.selectLanguage(QStringLiteral("zh-TW"));
        QCOMPARE(app.localeName(), QStringLiteral("zh_TW"));
        system = {QStringLiteral("ja")};
        QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
        QCOMPARE(app.localeName(), QStringLiteral("zh_TW"));
        // The second change is the choice of zh-TW; the system's switch to "ja" adds none while a
        // language is chosen.
        QCOMPARE(changes.count(), 2);
    }

    void savedTagIsReadOnceAndAnyFailureMeansNone_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<std::optional<QString>>("expected");

        QTest::newRow("a saved tag")
            << QVariant(QStringLiteral("pt-BR")) << std::optional<QString>(QStringLiteral("pt-BR"));
        QTest::newRow("nothing saved") << QVariant() << std::optional<QString>();
        // A list must count as nothing saved, not be turned into a text.
        QTest::newRow("not a text")
            << QVariant(QStringList{"pt", "BR"}) << std::optional<QString>();
    }

    void savedTagIsReadOnceAndAnyFailureMeansNone() {
        QFETCH(QVariant, stored);
        // An invalid QVariant stands for a key that was never written.
        if (stored.isValid()) {
            QSettings().setValue(languageTagKey, stored);
        }
        SettingsPreferences store;
        QTEST(runTask(readSavedLanguageTag(store)), "expected");
    }

    void anUnreadableStoreMeansNoSavedTag() {
        BrokenStore store;
        QCOMPARE(runTask(readSavedLanguageTag(store)), std::nullopt);
    }

private:
    // Declared before the preferences, so the directory is removed only after they are gone.
    QTemporaryDir m_settingsDirectory;
    // In that directory, as every store made here.
    SettingsPreferences m_preferences;
};

QTEST_GUILESS_MAIN(AdbAppTest)
#include "tst_adb_app.moc"
