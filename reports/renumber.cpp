#include "renumber.h"

#include <QStringList>

#include "calcvalue.h"
#include "database.h"
#include "globals.h"
#include "pagesupport.h"
#include "storedqueries.h"
#include "ui.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

constexpr qint32 kOwner = 32;
constexpr int kBaseLength = 14;
constexpr int kLastSerial = 99;

QString hostParts() {
    return QLatin1String(data::kHostSchema) + QStringLiteral(".parts");
}

QString serialId(const QString& base, int serial) {
    return base + u'/' + QString::number(serial).rightJustified(2, u'0');
}

// The part of owner 32 with this ID, read now.
db::Recordset partRow(qint64 id) {
    return database().openRecordsetSql(
        QStringLiteral("SELECT ID, Rem1, UID FROM %1 WHERE ID = ? AND OwnerNr = ?")
            .arg(hostParts()),
        {id, kOwner});
}

// The greatest id of the base: the bare base id or base "/" two digits. Every such id lies
// between the base and base "/99", a range on the (OwnerNr, UID) index; the length, the slash
// and the digits keep out ids of longer bases that fall inside it.
db::Recordset greatestId(const QString& base) {
    return database().openRecordsetSql(
        QStringLiteral("SELECT ID, UID FROM %1 WHERE OwnerNr = ? AND UID BETWEEN ? AND ? AND "
                       "(UID = ? OR (length(UID) = ? AND substr(UID, -3, 1) = '/' AND "
                       "substr(UID, -2, 1) BETWEEN '0' AND '9' AND "
                       "substr(UID, -1, 1) BETWEEN '0' AND '9')) "
                       "ORDER BY UID DESC LIMIT 1")
            .arg(hostParts()),
        {kOwner, base, base + QStringLiteral("/99"), base, base.size() + 3});
}

void setUid(const QVariant& id, const QString& uid) {
    database().execute(QStringLiteral("UPDATE %1 SET UID = ? WHERE ID = ?").arg(hostParts()),
                       {uid, id});
}

void renumberPart(const db::Recordset& part) {
    const QVariant id = part.field(u"ID");
    const QString base = renumberBaseId(part.field(u"Rem1").toString());
    db::Recordset found = greatestId(base);
    if (found.eof()) {
        setUid(id, base);
        return;
    }
    const QString greatest = found.field(u"UID").toString();
    if (greatest.size() >= 3 && greatest.at(greatest.size() - 3) == u'/') {
        const int serial = greatest.right(2).toInt() + 1;
        setUid(id, serial > kLastSerial ? QStringLiteral("XXX") + id.toString()
                                        : serialId(base, serial));
        return;
    }
    // The bare base id of an earlier part: it becomes the first of the series.
    setUid(found.field(u"ID"), serialId(base, 1));
    setUid(id, serialId(base, 2));
}

}  // namespace

QString renumberBaseId(const QString& designation) {
    const QList<uint> chars = designation.toUcs4();  // characters, not UTF-16 units
    QString base = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()),
                                     std::min<qsizetype>(chars.size(), kBaseLength)) +
                   QStringLiteral("-KV");
    qsizetype blanks = 0;
    while (blanks < base.size() && base.at(blanks) == u' ') ++blanks;
    return base.mid(blanks);
}

bool renumberDue(const QVariant& uid) {
    if (uid.isNull())
        return true;
    const QString id = uid.toString();
    return id.size() >= 6 && id.right(6).startsWith(QLatin1String("-KV"));
}

qint64 renumberHostParts() {
    db::Transaction transaction(database());
    db::Recordset list = database().openRecordsetSql(
        QStringLiteral("SELECT ID FROM %1 WHERE OwnerNr = ? ORDER BY ID").arg(hostParts()),
        {kOwner});
    std::vector<qint64> ids;
    ids.reserve(static_cast<std::size_t>(list.recordCount()));
    for (; !list.eof(); list.moveNext()) ids.push_back(list.field(u"ID").toLongLong());
    for (qint64 id : ids) {
        db::Recordset part = partRow(id);  // an earlier part may have changed it
        if (part.eof() || part.field(u"Rem1").isNull() || !renumberDue(part.field(u"UID")))
            continue;
        renumberPart(part);
    }
    transaction.commit();
    return static_cast<qint64>(ids.size());
}

void RenumberPartIds() {
    const QString question = text(148) + QStringLiteral("\n\n") + text(149);
    if (ui().questionWithIcon(question, MsgIcon::Critical,
                              QStringLiteral("Marlevo 99 -> Brixtel")) != Answer::Yes)
        return;
    qint64 count = 0;
    try {
        WaitCursor hourglass;
        writeHostTables([&count] { count = renumberHostParts(); });
    } catch (const std::exception& e) {
        plainMessage(hostWriteFailure(e));
        return;
    }
    ui().message(text(147) + u' ' + (count >= 0 ? QStringLiteral(" ") : QString()) +
                 QString::number(count));
}

}  // namespace marlevo
