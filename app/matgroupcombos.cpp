#include "matgroupcombos.h"

#include "pagesupport.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "matgroups.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pendingerror.h"
#include "texts.h"

namespace marlevo {

namespace {


struct Attached {
    std::array<QPointer<QComboBox>, 4> combos;
    QPointer<QListWidget> lstCutter;
    QPointer<QListWidget> tu_lstHolder;
    QPointer<QListWidget> dr_lstDrill;
    QPointer<Grid> flxThreadSort;
    QPointer<QPushButton> cmdThrCalc;
};

Attached& attached() {
    static Attached a;
    return a;
}

QComboBox* combo(int index) {
    QComboBox* c = attached().combos.at(index);
    if (!c)
        db::raise(db::ErrorKind::Closed, QStringLiteral("lstMatGroup"));
    return c;
}

// Entering a combo by mouse, keyboard or code. The focus that comes back to a combo when its
// window is activated again (the user returns from the host program) or its drop-down closes
// does not enter it.
class FocusWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break;
            default:
                lstMatGroup_GotFocus();
                break;
        }
        return false;
    }
};

// Each step runs also when the one before it failed.
void rerunThreadPage() {
    Grid* grades = attached().flxThreadSort;
    if (!grades || grades->rows() <= 0)
        return;
    const int row = grades->row();
    const int col = grades->col();
    ignoringFailures([] { callHook(pageHooks().updateThreadSortMarks); });
    ignoringFailures([&] { grades->setRow(row); });
    ignoringFailures([&] { grades->setCol(col); });
    ignoringFailures([&] { grades->setColSel(grades->cols() - 1); });
    if (QPushButton* calc = attached().cmdThrCalc) {
        ignoringFailures([calc] { Q_EMIT calc->clicked(false); });
    }
}

void rerunPage(int index) {
    const Attached& a = attached();
    switch (index) {
        case 0:
            if (a.lstCutter && a.lstCutter->count() > 0) {
                callHook(pageHooks().miUpdateLstSort, QStringLiteral("MatGroup"));
            }
            break;
        case 1:
            if (a.tu_lstHolder && a.tu_lstHolder->count() > 0) {
                callHook(pageHooks().tuUpdateLstSort, QStringLiteral("MatGroup"));
            }
            break;
        case 2:
            if (a.dr_lstDrill && a.dr_lstDrill->count() > 0)
                callHook(pageHooks().drCalculate);
            break;
        case 3:
            rerunThreadPage();
            break;
        default:
            break;
    }
}

void takeFirstMaterial(int index) {
    const db::Recordset details = db::runStoredQuery(
        database(), u"qryMatGroupDetail", {{u"matgroupid", combo(index)->currentText()}});
    if (!details.eof())
        glMaterialNr = toInt32(details.field(u"Nr"));
}

}  // namespace

void attachMatGroupCombos(const MatGroupControls& controls) {
    Attached& a = attached();
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = controls.combos[i];
        a.combos[i] = c;
        if (!c)
            continue;
        setClickHandler(c, [i] { lstMatGroup_Click(i); });
        c->installEventFilter(new FocusWatch(c));
    }
    a.lstCutter = controls.lstCutter;
    a.tu_lstHolder = controls.tu_lstHolder;
    a.dr_lstDrill = controls.dr_lstDrill;
    a.flxThreadSort = controls.flxThreadSort;
    a.cmdThrCalc = controls.cmdThrCalc;
}

void UpdateLstMatGroup() {
    try {
        db::Recordset groups = db::runStoredQuery(database(), u"qryMatGroup");
        for (int i = 0; i < 4; ++i) {
            QComboBox* list = combo(i);
            list->clear();
            while (!groups.eof()) {
                const QVariant group = groups.field(u"matgroupid");
                if (toInt32(group) == kUserMatGroup) {
                    if (isUserGroupName(groups.field(u"descuser"))) {
                        addListEntry(list, toText(group));
                        gvUserMatGroup = true;
                    }
                } else {
                    addListEntry(list, toText(group));
                }
                groups.moveNext();
            }
            if (groups.recordCount() > 0)
                groups.moveFirst();
            selectListEntry(list, 0);
        }
    } catch (const std::exception& e) {
        setPendingError(e);
        ShowPendingError();
    }
}

void lstMatGroup_Click(int index) {
    if (!gbNoMatGroupClick)
        ignoringFailures([index] { rerunPage(index); });
    if (!gbMaterialByNr)
        ignoringFailures([index] { takeFirstMaterial(index); });
}

void lstMatGroup_GotFocus() {
    gbMaterialByNr = false;
}

}  // namespace marlevo
