#include "handoff.h"

#include <QLocale>
#include <optional>

#include "database.h"
#include "globals.h"
#include "grid.h"
#include "hostwindow.h"
#include "numbers.h"
#include "translation.h"
#include "pagecontrols.h"
#include "pagefigures.h"
#include "pagesupport.h"
#include "storedqueries.h"
#include "ui.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

enum class FieldKind { Number, Text };

// SQLite's rules for a declared type: numeric unless it names text or no type at all.
FieldKind kindOf(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return FieldKind::Text;
    return FieldKind::Number;
}

// The declared kinds of the cut-data record's fields, by name.
std::vector<std::pair<QString, FieldKind>> cutDataKinds() {
    db::Recordset columns = database().openRecordsetSql(
        QStringLiteral("SELECT name, type FROM pragma_table_info('CutData', '%1')")
            .arg(QLatin1String(data::kHostSchema)));
    std::vector<std::pair<QString, FieldKind>> kinds;
    for (; !columns.eof(); columns.moveNext())
        kinds.emplace_back(columns.field(u"name").toString(),
                           kindOf(columns.field(u"type").toString()));
    return kinds;
}

std::optional<QVariant> converted(const QVariant& shown, FieldKind kind) {
    if (shown.typeId() != QMetaType::QString)
        return shown;  // MaterialNr: already a number
    if (kind == FieldKind::Text)
        return shown;
    const auto number = parseNumber(shown.toString());
    if (!number)
        return std::nullopt;  // the field keeps its value
    return QVariant(*number);
}

struct FieldList {
    const QWidget& page;
    std::vector<std::pair<QString, QVariant>> fields;

    void text(const char* field, const QWidget& view, const char* control) {
        fields.emplace_back(QString::fromLatin1(field), shownControlText(view, control));
    }
    void control(const char* field, const char* name) { text(field, page, name); }
    void material() { fields.emplace_back(QStringLiteral("MaterialNr"), QVariant(glMaterialNr)); }
    void cell(const char* field, const Grid& grid, int col) {
        if (const auto v = currentRowCell(grid, col))
            fields.emplace_back(QString::fromLatin1(field), *v);
    }
};

}  // namespace

std::vector<std::pair<QString, QVariant>> HandOffFields(int page, const QWidget& pageView,
                                                        const QWidget& millingView) {
    FieldList f{pageView, {}};
    switch (page) {
        case 0: {
            const Grid& g = namedGrid(pageView, "gridOutput");
            f.control("ap", "txtap");
            f.control("ae", "txtae");
            f.control("DM", "lstDiameter");
            f.text("Teeth", millingView, "txtZ");
            f.material();
            f.cell("Vc", g, 2);
            f.cell("fz", g, 0);
            f.cell("P", g, 5);
            f.cell("s", g, 4);
            f.cell("f", g, 3);
            break;
        }
        case 1: {
            const Grid& g = namedGrid(pageView, "tu_gridOutput");
            f.control("DM", "tu_txtDiameter");
            f.control("ap", "tu_txtap");
            f.text("Teeth", millingView, "txtZ");
            f.material();
            f.cell("Vc", g, 2);
            f.cell("fz", g, 0);
            f.cell("P", g, 4);
            f.cell("s", g, 3);
            break;
        }
        case 2: {
            const Grid& g = namedGrid(pageView, "dr_gridOutput");
            f.control("DM", "dr_lblDia");
            f.text("Teeth", millingView, "txtZ");
            f.material();
            f.cell("fz", g, 2);
            f.cell("Vc", g, 0);
            f.cell("P", g, 6);
            f.cell("s", g, 1);
            f.cell("f", g, 4);
            break;
        }
        default:
            break;
    }
    return std::move(f.fields);
}

namespace {

// Writes the page's values into the cut-data record; nothing when the record is not there.
void writeCutData(int page, const QWidget& pageView, const QWidget& millingView) {
    const auto fields = HandOffFields(page, pageView, millingView);
    const auto kinds = cutDataKinds();
    grsQuery = db::runStoredQuery(database(), u"qrySelectCutData", {{u"Nr", qint32(glCutDataNr)}});
    if (grsQuery.eof())
        return;
    grsQuery.edit();
    for (const auto& [name, shown] : fields) {
        FieldKind kind = FieldKind::Text;
        for (const auto& [column, k] : kinds)
            if (column.compare(name, Qt::CaseInsensitive) == 0)
                kind = k;
        if (const auto value = converted(shown, kind))
            grsQuery.setField(name, *value);
    }
    grsQuery.update();
    grsQuery.close();
}

void hostNotReached() {
    ui().message(text(138));
}

// Whether the page has figures computed for what it shows; else says why nothing goes to the
// host, which then keeps its record and gets no key.
bool figuresToHandOver(int page, const QWidget& pageView) {
    const PageFigures figures = FiguresForShownInputs(page, pageView);
    if (figures == PageFigures::Shown)
        return true;
    ui().message(
        FiguresRefusal(figures) + u' ' +
        OwnText::tr("Nothing was handed over; the host's record is unchanged."));
    return false;
}

}  // namespace

void TransferToHost(int page, const QWidget& pageView, const QWidget& millingView) {
    if (gsHostMode != QLatin1String("CutData")) {
        if (!hostWindowLink().activate())
            hostNotReached();
        return;
    }
    if (!figuresToHandOver(page, pageView))
        return;
    try {
        // The host may hold its file locked: the write then waits for the busy timeout.
        const WaitCursor waiting;
        writeHostTables([&] { writeCutData(page, pageView, millingView); });
    } catch (const std::exception& e) {
        grsQuery.close();
        plainMessage(hostWriteFailure(e));
        return;
    }
    if (!hostWindowLink().activate() || !hostWindowLink().sendRefreshKey())
        hostNotReached();
}

}  // namespace marlevo
