#include "matgroups.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <optional>

#include "globals.h"
#include "listselect.h"
#include "mi_frmMatGroup.h"
#include "numbers.h"
#include "settings.h"
#include "shutdown.h"

namespace marlevo {

namespace {

QPointer<QWidget> gMainWindow;
std::array<QPointer<QComboBox>, 4> gCombos;
int gPage = 0;

QComboBox* pageCombo(int page) {
    if (page < 0 || page >= static_cast<int>(gCombos.size()))
        return nullptr;
    return gCombos[page];
}

}  // namespace

void MatAttachHost(const MatGroupHost& host) {
    gMainWindow = host.mainWindow;
    for (std::size_t i = 0; i < gCombos.size(); ++i) gCombos[i] = host.combos[i];
}

QWidget* matMainWindow() {
    return gMainWindow;
}

QString pageComboText(int page) {
    const QComboBox* combo = pageCombo(page);
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

bool setPageComboText(int page, const QString& text) {
    QComboBox* combo = pageCombo(page);
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            selectListEntry(combo, i);
            return true;
        }
    }
    return false;
}

bool isUserGroupName(const QVariant& name) {
    if (name.isNull())
        return false;
    const QString text = name.toString();
    return !text.isEmpty() && text != QLatin1String("<Name>");
}

bool accessCodeAccepted(const QString& storedCode, const QString& typed) {
    // An empty box must never open the door that an unset code leaves shut.
    if (storedCode.isEmpty())
        return false;
    return typed == storedCode.toUpper() || typed == storedCode.toLower();
}

const std::array<QString, 9>& designationSystems() {
    static const std::array<QString, 9> systems{
        QStringLiteral("StNr"), QStringLiteral("DIN"), QStringLiteral("AFNOR"),
        QStringLiteral("BS"),   QStringLiteral("UNI"), QStringLiteral("JIS"),
        QStringLiteral("SS"),   QStringLiteral("UNS"), QStringLiteral("USA")};
    return systems;
}

QString fieldText(const QVariant& field) {
    return field.isNull() ? QString() : toText(field);
}

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

int matDialogPage() {
    return gPage;
}

void ShowMatGroupDialog(int page) {
    gPage = page;
    // With the access code its add button opens the own group, whose first definition may end
    // the program.
    std::optional<EndMayFollow> mayEnd;
    if (!gvUserMatGroup && !GetSetting(QStringLiteral("GroupAccessCode")).isEmpty())
        mayEnd.emplace();
    frmMatGroup().exec();
}

}  // namespace marlevo
