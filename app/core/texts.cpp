#include "texts.h"

#include "drivepaths.h"
#include "globals.h"
#include "pendingerror.h"
#include "shutdown.h"
#include "translation.h"
#include "ui.h"

namespace marlevo {

namespace {

QString text(qint32 id) {
    return GetText(id).toString();
}

void plainMessage(const QString& message) {
    ui().message(message, MsgIcon::None, {});
}

}  // namespace

void OpenTextTable() {
    if (!gdbData)
        db::raise(db::ErrorKind::Closed);
    grsResource = gdbData->openTable(QStringLiteral("Resource"));
    grsResource.setIndex(QStringLiteral("PrimaryKey"));
}

QVariant GetText(qint32 textId) {
    try {
        grsResource.seek(QVariant(textId), QVariant(gsLanguage));
        if (grsResource.noMatch())
            return QString();
        return grsResource.field(u"Caption");
    } catch (...) {
        // A text that cannot be read is an empty text; the lookup never fails.
        return QString();
    }
}

void ShowPendingError() {
    plainMessage(pendingError().description);
}

bool RunDatabasePrompt() {
    FilePrompt prompt;
    prompt.title = OwnText::tr(kDbPromptTitle);
    prompt.filter = OwnText::tr(kDbPromptFilter);
    prompt.initialFolder = toLocalPath(QString::fromLatin1(kDbPromptFolder));
    prompt.mustExist = true;
    const QString chosen = ui().openFile(prompt);
    if (chosen.isEmpty()) {
        ui().message(OwnText::tr(kDbPromptCancelled), MsgIcon::Critical,
                     QString::fromLatin1(kAppTitle));
        EndProgram(1);
        return false;
    }
    gsDBPath = chosen;
    clearPendingError();
    return true;
}

void HandleError(int messageNumber, const QString& value) {
    switch (messageNumber) {
        case 1001:
            RunDatabasePrompt();
            return;
        case 1003:
            plainMessage(text(118));
            break;
        case 1004:
            plainMessage(text(119) + u' ' + value + u' ' + text(121));
            break;
        case 1005:
            plainMessage(text(120) + u' ' + value + u' ' + text(121));
            break;
        case 1006:
            plainMessage(text(122));
            break;
        case 1007:
            plainMessage(text(132));
            break;
        case 1008:
            plainMessage(text(145));
            break;
        default:
            ShowPendingError();
            return;
    }
    clearPendingError();
}

}  // namespace marlevo
