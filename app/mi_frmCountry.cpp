#include "mi_frmCountry.h"

#include <QListWidget>
#include <QPushButton>

#include "formregistry.h"
#include "formtexts.h"
#include "globals.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "numbers.h"
#include "pageview.h"
#include "readscope.h"
#include "settings.h"
#include "shutdown.h"
#include "texts.h"
#include "ui.h"
#include "ui_mi_frmCountry.h"
#include "userhandler.h"

namespace marlevo {

mi_frmCountry::mi_frmCountry(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::mi_frmCountry>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    SetFormTexts(this);
    fillLanguages();
    connect(ui_->Command1, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { Command1_Click(); }); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

mi_frmCountry::~mi_frmCountry() = default;

void mi_frmCountry::fillLanguages() {
    int current = -1;
    try {
        if (!gdbData)
            db::raise(db::ErrorKind::Closed);
        db::Recordset languages = db::runStoredQuery(*gdbData, u"qryShowcountry");
        for (; !languages.eof(); languages.moveNext()) {
            const QVariant code = languages.field(u"CountryCode");
            const int index =
                addListEntry(ui_->lstCountry, languages.field(u"Description").toString(), code);
            if (!code.isNull() && toText(code) == gsLanguage)
                current = index;
        }
    } catch (const std::exception&) {
        // The languages read so far stay.
    }
    if (current < 0 && ui_->lstCountry->count() > 0)
        current = 0;
    if (current >= 0)
        ui_->lstCountry->setCurrentRow(current);
}

void mi_frmCountry::Command1_Click() {
    const EndMayFollow mayEnd;
    const QString question =
        GetText(1101).toString() + QLatin1Char('\n') + GetText(1102).toString();
    if (ui().questionWithIcon(question, MsgIcon::Critical) != Answer::Yes)
        return;
    try {
        const int selected = listIndex(ui_->lstCountry);
        const qint32 code = toInt32(listItemData(ui_->lstCountry, selected));
        SaveSetting(QStringLiteral("Language"), QString::number(code));
    } catch (const std::exception&) {
        // No language saved; the program still ends.
    }
    CloseAllDbs();
    UnloadAllForms();
    EndProgram(0);
}

void mi_frmCountry::Command2_Click() {
    reject();
}

void ShowLanguageDialog(QWidget* opener) {
    mi_frmCountry dialog(frmMainLoaded() ? static_cast<QWidget*>(&frmMain()) : opener);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    db::endReadScope();         // a dialog waits for a person
    const EndMayFollow mayEnd;  // its OK may end the program
    dialog.exec();
}

}  // namespace marlevo
