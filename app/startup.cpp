#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "database.h"
#include "drivepaths.h"
#include "globals.h"
#include "hostcommand.h"
#include "hostserver.h"
#include "mi_frmMain.h"
#include "pendingerror.h"
#include "settings.h"
#include "texts.h"
#include "ui.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

template <typename F>
void ignoringErrors(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // These start-up steps go on with the next one.
    }
}

void readDatabasePath() {
    gsDBPath =
        toLocalPath(GetSetting(QStringLiteral("DBPath"), QString::fromLatin1(kDefaultDBPath)));
    if (probeFile(gsDBPath) != FileProbe::Found)
        FindDatabasePath();
}

bool isPromptError(db::ErrorKind kind) {
    return kind == db::ErrorKind::FileNotFound || kind == db::ErrorKind::InvalidPath;
}

// Opens gsDBPath as gdbData, with the database prompt for a missing file or an invalid path.
// chosenByPrompt tells whether the open path came from the prompt. False: the program ended.
bool openDatabase(bool& chosenByPrompt) {
    for (;;) {
        clearPendingError();
        bool prompt = false;
        try {
            gdbData = db::Database::open(gsDBPath);
            return true;
        } catch (const db::DbError& e) {
            setPendingError(e);
            prompt = isPromptError(e.kind());
        } catch (const std::exception& e) {
            setPendingError(e);
        }
        if (!prompt) {
            HandleError(pendingError().number);
            EndProgram(1);
            return false;
        }
        HandleError(1001);
        if (ProgramEnded())
            return false;
        chosenByPrompt = true;
    }
}

// The language of Qt's own translations for a language code of the program; empty for English,
// the language Qt's texts are written in.
QString qtLanguageOf(const QString& languageCode) {
    if (languageCode == QLatin1String("44"))
        return QStringLiteral("de");
    return {};
}

// Start-up failure after the database is open: the error number, then the error text.
void startupFailure(const std::exception& e) {
    setPendingError(e);
    ui().message(QString::number(pendingError().number));
    ui().message(pendingError().description);
    EndProgram(1);
}

}  // namespace

void installQtTranslations(const QString& languageCode) {
    static std::array<QPointer<QTranslator>, 2> installed;
    for (QPointer<QTranslator>& t : installed) delete t;  // also taken out of the application
    const QString language = qtLanguageOf(languageCode);
    if (!qApp || language.isEmpty())
        return;
    const std::array<std::pair<QString, QString>, 2> files{{
        {QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
        {QStringLiteral("marlevo_") + language, QStringLiteral(":/i18n")},
    }};
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto translator = std::make_unique<QTranslator>(qApp);
        if (!translator->load(files[i].first, files[i].second))
            continue;  // those texts stay in English
        QCoreApplication::installTranslator(translator.get());
        installed[i] = translator.release();  // owned by the application
    }
}

void FindDatabasePath() {
    QString candidate = gsDBPath;
    QString candidateSetting;
    for (const char drive : std::array{'d', 'e', 'f'}) {
        const QString drivePath = QChar::fromLatin1(drive) + QStringLiteral(":\\DEPOT\\BX32.MDA");
        const QString local = toLocalPath(drivePath);
        switch (probeFile(local)) {
            case FileProbe::Found:
                candidate = local;
                candidateSetting = drivePath;
                break;
            case FileProbe::Absent:
                break;
            case FileProbe::Failed:
                return;
        }
    }
    if (candidate != gsDBPath) {
        gsDBPath = candidate;
        SaveSetting(QStringLiteral("DBPath"), candidateSetting);
    }
}

namespace {

// A start that leaves no main window refuses what it holds (an end of the program has already).
struct NoWindowDropsTheServer {
    NoWindowDropsTheServer() = default;
    NoWindowDropsTheServer(const NoWindowDropsTheServer&) = delete;
    NoWindowDropsTheServer& operator=(const NoWindowDropsTheServer&) = delete;
    ~NoWindowDropsTheServer() {
        if (!frmMainLoaded())
            DropHostCommandServer();
    }
};

}  // namespace

void Main(const QString& commandLine) {
    // The name at once, so that a host never finds no copy while this one starts; the commands
    // sent meanwhile wait for the main window, or are refused when the start ends.
    const EndMayFollow starting;
    TakeHostCommandName();
    const NoWindowDropsTheServer noWindow;
    WaitCursor hourglass;
    ignoringErrors([] { gsCrLf = QStringLiteral("\r\n"); });
    ignoringErrors(readDatabasePath);
    ignoringErrors([] {
        gsLanguage = GetSetting(QStringLiteral("Language"), QString::fromLatin1(kDefaultLanguage));
    });
    ignoringErrors([] { installQtTranslations(gsLanguage); });

    bool chosenByPrompt = false;
    if (!openDatabase(chosenByPrompt))
        return;

    try {
        OpenTextTable();
        if (chosenByPrompt)
            SaveSetting(QStringLiteral("DBPath"), gsDBPath);
        ProcessHostCommand(commandLine);
    } catch (const std::exception& e) {
        startupFailure(e);
    }
}

namespace {

// A position in twips as the settings keep it: computed wide, so a window far out on a large
// desktop never wraps round to the other side; held within the range a start reads back.
qint64 pixelsToStoredTwips(int pixels) {
    const qint64 twips = static_cast<qint64>(pixels) * kTwipsPerPixel;
    return std::clamp<qint64>(twips, std::numeric_limits<qint32>::min(),
                              std::numeric_limits<qint32>::max());
}

}  // namespace

void SetProgramIdentity() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppTitle));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARLEVO_VERSION));
}

void RunExitSteps(const MainWindowExitState& state) {
    RunProgramEndSteps();
    CloseAllDbs();
    if (!state.minimized) {
        // One write: a lock another copy keeps is waited for once, not once per value.
        SaveSettings({
            {QStringLiteral("MainLeft"), QString::number(pixelsToStoredTwips(state.leftPx))},
            {QStringLiteral("MainTop"), QString::number(pixelsToStoredTwips(state.topPx))},
            {QStringLiteral("TabIndex"), QString::number(state.tabIndex)},
        });
    }
    UnloadAllForms();
    EndProgram(0);
}

void RunExitSteps(const QWidget& mainWindow, int tabIndex) {
    MainWindowExitState state;
    state.minimized = mainWindow.isMinimized();
    state.leftPx = mainWindow.x();
    state.topPx = mainWindow.y();
    state.tabIndex = tabIndex;
    RunExitSteps(state);
}

}  // namespace marlevo
