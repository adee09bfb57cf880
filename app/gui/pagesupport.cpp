#include "pagesupport.h"

#include <QPushButton>

#include "database.h"
#include "datacontrol.h"
#include "grid.h"
#include "listselect.h"
#include "numbers.h"
#include "texts.h"
#include "translation.h"
#include "ui.h"
#include "userhandler.h"
#include "waitcursor.h"

namespace marlevo {

const db::Database& database() {
    if (!gdbData)
        db::raise(db::ErrorKind::Closed);
    return *gdbData;
}

void reachHostFile() {
    if (!gdbData)
        return;
    // The host may still hold its file: the attach then waits for the busy timeout.
    const WaitCursor waiting;
    gdbData->attachHostFileAgain();
}

namespace {

enum class HostStep { Read, Write };

void attachHostFileAfterChange() {
    const WaitCursor waiting;
    gdbData->reattachHostFile();
}

void onHostFile(HostStep kind, const std::function<void()>& step) {
    reachHostFile();
    for (int attempt = 0;; ++attempt) {
        const bool retried = attempt > 0;
        try {
            step();
        } catch (const db::DbError& e) {
            if (retried || !gdbData || !gdbData->hostFileChangedUnder(e))
                throw;
            attachHostFileAfterChange();
            continue;
        }
        // A write into the file that another one has replaced since reached nobody.
        if (kind == HostStep::Read || !gdbData || !gdbData->hostFileMoved())
            return;
        if (retried)
            throw db::DbError(db::ErrorKind::Engine, db::kHostFileReplaced,
                              QStringLiteral("the host file was replaced while it was written"));
        attachHostFileAfterChange();
    }
}

}  // namespace

void readHostTables(const std::function<void()>& step) {
    onHostFile(HostStep::Read, step);
}

void writeHostTables(const std::function<void()>& step) {
    onHostFile(HostStep::Write, step);
}

QString hostWriteFailure(const std::exception& e) {
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e)) {
        if (const auto hostFile = db::hostFileFailure(database(), *dbe))
            return *hostFile + u' ' + OwnText::tr("Nothing was written.");
    }
    return describe(e);
}

QString text(qint32 id) {
    return GetText(id).toString();
}

void plainMessage(const QString& message) {
    ui().message(message);
}

void showOperation(DataControl* data, QPushButton* button, PictureBox* picture) {
    data->findFirst(QStringLiteral("ID = ") + QString::number(glOperationID));
    if (data->noMatch()) {
        button->setText(text(139));
        picture->clearPicture();
        return;
    }
    QString caption = data->fieldOrEmpty(QString(QStringLiteral("Name1_") + gsLanguage)).toString();
    const QString second =
        data->fieldOrEmpty(QString(QStringLiteral("Name2_") + gsLanguage)).toString();
    if (!second.isEmpty())
        caption += QChar(u'\n') + second;
    button->setText(caption);
}

QString midText(const QVariant& mid) {
    return QStringLiteral("%1").arg(toInt32(mid), 8, 10, QLatin1Char('0'));
}

bool isEmptyField(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

void connectButton(QPushButton* button, std::function<void()> handler) {
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { runUserHandler(handler); });
}

void fillFamilyList(QListWidget* list, long groupId) {
    db::Recordset rs =
        db::runStoredQuery(database(), u"qryCutter", {{u"GroupID", qint32(groupId)}});
    list->clear();
    int hostEntry = 0;
    {
        const RedrawOff held(list);
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = toInt32(rs.field(u"ShortRemID"));
            const int entry = addListEntry(list, toText(rs.field(u"ShortRem1")), id);
            if (gbHostCommand && id == glShortRemID)
                hostEntry = entry;
        }
    }
    if (gbHostCommand)
        selectListEntry(list, hostEntry);
    else if (list->count() > 0)
        selectListEntry(list, 0);
}

std::optional<int> fillInsertList(QListWidget* list, db::Recordset& rs) {
    const RedrawOff held(list);
    std::optional<int> hostEntry;
    for (; !rs.eof(); rs.moveNext()) {
        const QString rem1 = toText(rs.field(u"Rem1"));
        const int entry = addListEntry(list, rem1);
        if (gbHostCutData && !gvHostInsertRem1.isNull() && rem1 == gvHostInsertRem1.toString())
            hostEntry = entry;
    }
    return hostEntry;
}

RedrawOff::RedrawOff(Grid* grid) : grid_(grid) {
    grid_->setRedraw(false);
}

RedrawOff::RedrawOff(QListWidget* list) {
    if (list->updatesEnabled()) {
        list_ = list;
        list->setUpdatesEnabled(false);
    }
}

RedrawOff::~RedrawOff() {
    if (grid_)
        grid_->setRedraw(true);
    if (list_)
        list_->setUpdatesEnabled(true);
}

}  // namespace marlevo
