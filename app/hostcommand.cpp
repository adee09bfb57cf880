#include "hostcommand.h"

#include <cmath>

#include <array>
#include <stdexcept>

#include "database.h"
#include "globals.h"
#include "mi_frmMain.h"
#include "numbers.h"
#include "pendingerror.h"
#include "settings.h"
#include "texts.h"

// The steps marked "Main window:" below belong to the main window, the material-group combos,
// the operation picker and the page chains; they are called here once those exist.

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

const db::Database& database() {
    if (!gdbData)
        db::raise(db::ErrorKind::Closed);
    return *gdbData;
}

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
    if (!page || *page != std::floor(*page) || *page < 0 || *page > 3) return 0;
    return static_cast<qint16>(*page);
}

void startWithoutData(bool hideTransferButtons) {
    gbMaterialByNr = false;
    giTabIndex = storedPage();
    if (hideTransferButtons) {
        // Main window: hide Command12, Command24 and Command25 for the rest of the run.
    }
    frmMain().show();
    // Main window: set the page to giTabIndex (runs the page change).
    // Main window: with gbNoMatGroupClick set, each material-group combo 0 to 3 without a
    // selection gets its first entry and then, unless isCutDataMode(), its fourth entry.
    if (gsHostMode.isEmpty()) {
        // Main window: caption cmdThread with GetText(11043).
    }
    // Main window: UpdateTabCategory.
    gbHostCommand = false;
}

// Reads the seven fields into the module data, in field order.
void readFields(const QString& command) {
    std::array<qsizetype, 6> comma{};
    qsizetype from = 0;
    for (qsizetype& c : comma) {
        c = command.indexOf(u',', from);
        if (c < 0)
            throw std::invalid_argument("Invalid procedure call or argument");
        from = c + 1;
    }
    const auto field = [&](int i) {  // 0-based; the last one runs to the end of the text
        const qsizetype start = i == 0 ? 0 : comma[i - 1] + 1;
        const qsizetype end = i < 6 ? comma[i] : command.size();
        return command.mid(start, end - start);
    };
    glHostPartID = toInt32(field(0));
    glOperationID = toInt32(field(1));
    glOperationGroupID = toInt32(field(2));
    giTabIndex = toInt16(field(3));
    gsHostMode = field(4);
    glHostInsertID = toInt32(field(5));
    glCutDataNr = toInt32(field(6));
}

void readCutData() {
    grsQuery =
        db::runStoredQuery(database(), u"qrySelectPartsID1", {{u"ID", qint32(glHostInsertID)}});
    if (!grsQuery.eof())
        gvHostInsertRem1 = grsQuery.field(u"Rem1");
    grsQuery = db::runStoredQuery(database(), u"qrySelectCutData", {{u"Nr", qint32(glCutDataNr)}});
    if (!grsQuery.eof()) {
        glHostMatGroup = toInt32(orDefault(grsQuery.field(u"User"), 1));
        glMaterialNr = toInt32(orDefault(grsQuery.field(u"MaterialNr"), 0));
        gsngHostAp = toSingle(orDefault(grsQuery.field(u"ap"), 0));
        gsngHostAe = toSingle(orDefault(grsQuery.field(u"ae"), 0));
        gsngHostDM = toSingle(orDefault(grsQuery.field(u"DM"), 0));
    }
}

void applyCommand(const QString& command) {
    readFields(command);
    gbHostCommand = true;
    if (isCutDataMode()) {
        gbMaterialByNr = true;
        readCutData();
    } else {
        gbMaterialByNr = false;
    }
    // Main window: LoadCategoryRoot for page giTabIndex (operation picker).
    frmMain().show();
    // Main window: set the page to giTabIndex (the page change keeps the operation while
    // gbHostCommand is set).
    // Main window: SelectHostMatGroup(giTabIndex).
    switch (giTabIndex) {
        case 0:
        case 1: {
            grsQuery =
                db::runStoredQuery(database(), u"qryCutterActive", {{u"ID", qint32(glHostPartID)}});
            glShortRemID = toInt32(grsQuery.field(u"ShortRemID"));
            gsHostDim = toText(grsQuery.field(giTabIndex == 0 ? u"dmc" : u"Dim"));
            // Main window: page 1 shows the window again; focus lstCutter (page 0) or
            // tu_lstHolder (page 1).
            gbHostCutData = isCutDataMode();
            // Main window: MiUpdateOperation and MiUpdateLstCutter (page 0), TuUpdateOperation
            // and TuUpdateLstHolder (page 1), with host preselection.
            break;
        }
        case 2:
            // Main window: show the window again; focus dr_lstDrill.
            gbHostCutData = isCutDataMode();
            grsQuery = db::runStoredQuery(database(), u"qrySelectPartsID1",
                                          {{u"ID", qint32(glHostPartID)}});
            glHostPartMid = toInt32(grsQuery.field(u"Mid"));
            // Main window: DrUpdateOperation and DrUpdateLstDrill, with host preselection.
            break;
        default:
            // The thread page (and any other number) is only shown.
            break;
    }
}

}  // namespace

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
