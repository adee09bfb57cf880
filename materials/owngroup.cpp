#include "owngroup.h"

#include <cmath>

#include "database.h"
#include "matgroups.h"
#include "numbers.h"
#include "storedqueries.h"
#include "translation.h"

namespace marlevo {

namespace {

const char* const kGradeTables[] = {"SORT", "SORTDRILLING", "SORTTURNING"};

// Failure texts of a refused speed box, as the conversions of the program word them.
const char* const kNotANumber = QT_TRANSLATE_NOOP("OwnText", "Type mismatch");
const char* const kNegative = QT_TRANSLATE_NOOP("OwnText", "Invalid property value");

bool isMaterialFactorSeries(const QString& field) {
    return field.startsWith(QLatin1String("mfi"), Qt::CaseInsensitive);
}

// Every row's HM30 from its base-group column, each row by its key.
void copyGradeFactors(const db::Database& db, const QString& table, qint32 baseGroup) {
    db::Recordset grades = db.openRecordsetSql(QStringLiteral("SELECT * FROM ") + table,
                                               data::UpdateTarget{table, QStringLiteral("Sort")});
    const QString baseColumn = QStringLiteral("HM%1").arg(baseGroup);
    if (!grades.hasField(baseColumn))
        db::raise(db::ErrorKind::ItemNotFound, baseColumn);
    for (; !grades.eof(); grades.moveNext()) {
        grades.edit();
        grades.setField(u"HM30", grades.field(baseColumn));
        grades.update();
    }
}

// A file that an older copy made gets the column of the base group first.
void addBaseGroupColumn(const db::Database& db) {
    if (!db::hasColumn(db, QLatin1String(data::kBaseGroupTable),
                       QLatin1String(data::kBaseGroupColumn)))
        db.execute(QLatin1String(data::kAddBaseGroupColumn));
}

}  // namespace

SpeedCheck checkOwnGroupSpeeds(const std::array<QString, 3>& boxes) {
    OwnGroupSpeeds speeds{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::optional<double> value = parseNumber(boxes[i]);
        if (!value || !std::isfinite(*value))
            return SpeedCheck{std::nullopt, static_cast<int>(i), OwnText::tr(kNotANumber)};
        if (*value < 0)
            return SpeedCheck{std::nullopt, static_cast<int>(i), OwnText::tr(kNegative)};
        speeds[i] = *value;
    }
    return SpeedCheck{speeds, -1, {}};
}

QStringList copiedGroupFields(const QStringList& baseFields, const QString& language) {
    QStringList fields{QStringLiteral("Name_") + language,
                       QStringLiteral("matfakt"),
                       QStringLiteral("kc11"),
                       QStringLiteral("mc"),
                       QStringLiteral("mfs"),
                       QStringLiteral("mfb"),
                       QStringLiteral("mfi50"),
                       QStringLiteral("mfi52"),
                       QStringLiteral("mfi55"),
                       QStringLiteral("mfi555"),
                       QStringLiteral("mfi60"),
                       QStringLiteral("mfi70")};
    for (const QString& field : baseFields) {
        if (isMaterialFactorSeries(field) && !fields.contains(field, Qt::CaseInsensitive))
            fields << field;
    }
    fields << QStringLiteral("z");
    return fields;
}

void SaveOwnGroup(const db::Database& db, const OwnGroup& group) {
    db::Transaction transaction(db);
    addBaseGroupColumn(db);

    db::Recordset own =
        db::runStoredQuery(db, u"qryMatGroup3", {{u"matgroupid", qint32(kUserMatGroup)}});
    const db::Recordset base =
        db::runStoredQuery(db, u"qryMatGroup3", {{u"matgroupid", group.baseGroup}});
    own.edit();
    own.setField(u"v0", group.speeds[0]);
    own.setField(u"v0t", group.speeds[1]);
    own.setField(u"v0d", group.speeds[2]);
    own.setField(u"descuser", group.name);
    for (const QString& field : copiedGroupFields(base.fieldNames(), group.language))
        own.setField(field, base.field(field));
    // Group 30 as its own base keeps the group it took its factors from.
    if (group.baseGroup != kUserMatGroup)
        own.setField(u"basegroup", group.baseGroup);
    own.update();

    for (const char* table : kGradeTables)
        copyGradeFactors(db, QLatin1String(table), group.baseGroup);

    transaction.commit();
}

}  // namespace marlevo
