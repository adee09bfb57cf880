#include "hostcommand.h"

#include <cmath>

#include <array>
#include <stdexcept>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "database.h"
#include "dr_pageDrilling.h"
#include "gen_frmSelect.h"
#include "globals.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pagesupport.h"
#include "pendingerror.h"
#include "settings.h"
#include "tabcontrol.h"
#include "texts.h"
#include "thr_pageThread.h"
#include "translation.h"
#include "tu_pageTurning.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

// gbHostCommand and gbHostCutData are clear whenever the handler returns.
class HostFlagsReset {
public:
    HostFlagsReset() = default;
    ~HostFlagsReset() {
        gbHostCommand = false;
        gbHostCutData = false;
    }
    HostFlagsReset(const HostFlagsReset&) = delete;
    HostFlagsReset& operator=(const HostFlagsReset&) = delete;
};

// A field that may be empty in the record: its default then.
QVariant orDefault(const QVariant& field, const QVariant& fallback) {
    return field.isNull() ? fallback : field;
}

bool isCutDataMode() {
    return gsHostMode == QLatin1String(kHostModeCutData);
}

// The page saved at the last exit. Only the exit steps rewrite it, so a value that is no page
// (not a whole number from 0 to 3) would end every later start without a window: it counts
// as the default page instead.
qint16 storedPage() {
    const auto page = parseNumber(GetSetting(QStringLiteral("Tabindex"), QStringLiteral("0")));
    if (!page || *page != std::floor(*page) || *page < 0 || *page > 3)
        return 0;
    return static_cast<qint16>(*page);
}

void showPage(qint16 page) {
    frmMain().show();
    frmMain().tabMarlevo()->setCurrentIndex(page);  // runs the page change
}

void startWithoutData(bool hideTransferButtons) {
    gbMaterialByNr = false;
    giTabIndex = storedPage();
    if (hideTransferButtons) {
        // Hidden for the rest of the run: there is no host to hand results to.
        frmMain().milling().ui->Command12->hide();
        frmMain().turning().ui->Command24->hide();
        frmMain().drilling().ui->Command25->hide();
    }
    showPage(giTabIndex);
    {
        NoMatGroupClick hold;
        for (int i = 0; i < 4; ++i) {
            QComboBox* combo = frmMain().lstMatGroup(i);
            if (combo->currentIndex() < 0)
                selectListEntry(combo, 0);
            if (!isCutDataMode())
                selectListEntry(combo, 3);
        }
    }
    if (gsHostMode.isEmpty())
        frmMain().thread().ui->cmdThread->setText(GetText(11043).toString());
    frmMain().UpdateTabCategory();
    gbHostCommand = false;
}

// The seven fields of a command, read and checked before any is stored: a command that fails
// changes no host state (else a record number of an earlier command could pair with this
// command's mode word, and a transfer would write into the wrong record).
struct HostFields {
    qint32 partId = 0;
    qint32 operationId = 0;
    qint32 operationGroupId = 0;
    qint16 page = 0;
    QString mode;
    qint32 insertId = 0;
    qint32 cutDataNr = 0;
};

HostFields readFields(const QString& command) {
    std::array<qsizetype, 6> comma{};
    qsizetype from = 0;
    for (qsizetype& c : comma) {
        c = command.indexOf(u',', from);
        if (c < 0)
            throw std::invalid_argument(
                OwnText::tr("Invalid procedure call or argument").toStdString());
        from = c + 1;
    }
    const auto field = [&](int i) {  // 0-based; the last one runs to the end of the text
        const qsizetype start = i == 0 ? 0 : comma[i - 1] + 1;
        const qsizetype end = i < 6 ? comma[i] : command.size();
        return command.mid(start, end - start);
    };
    HostFields f;
    f.partId = toInt32(field(0));
    f.operationId = toInt32(field(1));
    f.operationGroupId = toInt32(field(2));
    f.page = toInt16(field(3));
    f.mode = field(4);
    f.insertId = toInt32(field(5));
    f.cutDataNr = toInt32(field(6));
    if (f.page < 0 || f.page > 3)
        throw std::invalid_argument(OwnText::tr("Invalid property value").toStdString());
    return f;
}

void storeFields(const HostFields& f) {
    glHostPartID = f.partId;
    glOperationID = f.operationId;
    glOperationGroupID = f.operationGroupId;
    giTabIndex = f.page;
    gsHostMode = f.mode;
    glHostInsertID = f.insertId;
    glCutDataNr = f.cutDataNr;
}

// Which files a host query reads: only the host's, or the catalogue's too.
enum class Reads { HostFile, HostAndCatalogue };

// Runs a stored query on the host's tables; the host may hold its file locked, so the query may
// wait for the busy timeout. A host file that is not attached fails it with the file's name and
// why (locked, damaged, missing) instead of the engine's "no such table"; so does a lock or
// damage met while it runs, when it reads the host file alone (else the database's own file may
// be the one in use).
db::Recordset hostQuery(Reads reads, QStringView name, QStringView param, qint32 value) {
    try {
        const WaitCursor waiting;
        db::Recordset rows;
        readHostTables([&] { rows = db::runStoredQuery(database(), name, {{param, value}}); });
        return rows;
    } catch (const db::DbError& e) {
        if (reads == Reads::HostAndCatalogue && database().hostAttached())
            throw;
        if (const auto hostFile = db::hostFileFailure(database(), e))
            throw db::DbError(e.kind(), e.number(), *hostFile);
        throw;
    }
}

void readCutData() {
    grsQuery =
        db::runStoredQuery(database(), u"qrySelectPartsID1", {{u"ID", qint32(glHostInsertID)}});
    if (!grsQuery.eof())
        gvHostInsertRem1 = grsQuery.field(u"Rem1");
    grsQuery = hostQuery(Reads::HostFile, u"qrySelectCutData", u"Nr", qint32(glCutDataNr));
    if (!grsQuery.eof()) {
        glHostMatGroup = toInt32(orDefault(grsQuery.field(u"User"), 1));
        glMaterialNr = toInt32(orDefault(grsQuery.field(u"MaterialNr"), 0));
        gsngHostAp = toSingle(orDefault(grsQuery.field(u"ap"), 0));
        gsngHostAe = toSingle(orDefault(grsQuery.field(u"ae"), 0));
        gsngHostDM = toSingle(orDefault(grsQuery.field(u"DM"), 0));
    }
}

// A command that reads the host's tables: its cut-data record, or the tool body of the milling
// and turning pages.
bool readsHostTables() {
    return isCutDataMode() || giTabIndex == 0 || giTabIndex == 1;
}

void applyCommand(const QString& command) {
    storeFields(readFields(command));
    gbHostCommand = true;
    if (readsHostTables())
        reachHostFile();
    if (isCutDataMode()) {
        gbMaterialByNr = true;
        readCutData();
    } else {
        gbMaterialByNr = false;
    }
    LoadCategoryRoot();
    // The page change keeps the operation of the command while gbHostCommand is set.
    showPage(giTabIndex);
    SelectHostMatGroup(giTabIndex);
    switch (giTabIndex) {
        case 0:
        case 1: {
            grsQuery =
                hostQuery(Reads::HostAndCatalogue, u"qryCutterActive", u"ID", qint32(glHostPartID));
            glShortRemID = toInt32(grsQuery.field(u"ShortRemID"));
            gsHostDim = toText(grsQuery.field(giTabIndex == 0 ? u"dmc" : u"Dim"));
            if (giTabIndex == 0) {
                frmMain().milling().ui->lstCutter->setFocus();
                gbHostCutData = isCutDataMode();
                callHook(pageHooks().miUpdateOperation, glOperationID);
                callHook(pageHooks().miUpdateLstCutter, glOperationID);
            } else {
                frmMain().show();
                frmMain().turning().ui->tu_lstHolder->setFocus();
                gbHostCutData = isCutDataMode();
                callHook(pageHooks().tuUpdateOperation, glOperationID);
                callHook(pageHooks().tuUpdateLstHolder, glOperationID);
            }
            break;
        }
        case 2:
            frmMain().show();
            frmMain().drilling().ui->dr_lstDrill->setFocus();
            gbHostCutData = isCutDataMode();
            grsQuery = db::runStoredQuery(database(), u"qrySelectPartsID1",
                                          {{u"ID", qint32(glHostPartID)}});
            glHostPartMid = toInt32(grsQuery.field(u"Mid"));
            callHook(pageHooks().drUpdateOperation, glOperationID);
            callHook(pageHooks().drUpdateLstDrill, glOperationID);
            break;
        default:
            // The thread page (and any other number) is only shown.
            break;
    }
}

}  // namespace

void SelectHostMatGroup(int page) {
    QComboBox* combo = frmMain().lstMatGroup(page);
    int entry = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const auto group = parseNumber(combo->itemText(i));
        if (group && *group == glHostMatGroup) {
            entry = i;
            break;
        }
    }
    NoMatGroupClick hold;
    selectListEntry(combo, entry);
}

void ProcessHostCommand(const QString& command) {
    HostFlagsReset resetFlags;
    try {
        if (command.isEmpty() || command == QLatin1String(kHostEmpty)) {
            startWithoutData(command.isEmpty());
        } else {
            applyCommand(command);
        }
    } catch (const std::exception& e) {
        setPendingError(e);
        ShowPendingError();
    }
}

}  // namespace marlevo
