// Saving the user's own material group (group 30): its name, its three base cutting speeds, and
// from a base group the name in the current language, the material factors and, in every grade
// table, the grade factors (HM30 of each row takes the row's value of the base group's column).
// The record keeps the base group's number (basegroup): drilling reads the base group's
// technology rows for group 30. Group 30 chosen as its own base keeps the number it had.
// A file that an older copy made, without that column, gets it with the save.
//
// The save is one write transaction: either every field and every grade row is written, or,
// on any failure (a busy database past its timeout, a missing group or column, a refused write),
// nothing is. Column names come only from the results' own field lists, never from a value.
//
// The speeds are checked before anything is written: each must be a number in the locale's
// form and not negative (a negative base speed would turn every page's cutting speeds
// negative; a text that is no number would be stored as text).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace marlevo {

namespace db {
class Database;
}

// Milling, turning, drilling.
using OwnGroupSpeeds = std::array<double, 3>;

struct SpeedCheck {
    std::optional<OwnGroupSpeeds> speeds;
    int refused = -1;  // the first refused box (0 milling, 1 turning, 2 drilling)
    QString why;       // what is wrong with it
};

// Reads the three speed boxes.
SpeedCheck checkOwnGroupSpeeds(const std::array<QString, 3>& boxes);

struct OwnGroup {
    QString name;
    OwnGroupSpeeds speeds{};
    qint32 baseGroup = 0;
    QString language;  // the Name_ column copied is this language's only
};

// The fields copied from the base group's record, in the order they are written: the name in
// the language, the material factors, every further "mfi" column the record has, then z.
QStringList copiedGroupFields(const QStringList& baseFields, const QString& language);

// Writes the own group as described above; throws db::DbError (nothing written) on failure.
void SaveOwnGroup(const db::Database& db, const OwnGroup& group);

}  // namespace marlevo
