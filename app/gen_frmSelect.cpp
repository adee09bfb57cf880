#include "gen_frmSelect.h"
#include "pagesupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

#include "datacontrol.h"
#include "formregistry.h"
#include "formtexts.h"
#include "globals.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pageview.h"
#include "pendingerror.h"
#include "readscope.h"
#include "texts.h"
#include "translation.h"
#include "ui_gen_frmSelect.h"
#include "userhandler.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

QPointer<gen_frmSelect> gPicker;

const char* const kUpperGroupTrue = "True";
const char* const kUpperGroupFalse = "False";

// A text field where an empty field counts as empty text.
QString textOrEmpty(const QVariant& field) {
    return field.isNull() ? QString() : toText(field);
}

QString nameColumn(int line) {
    return QStringLiteral("Name%1_%2").arg(line).arg(gsLanguage);
}

void captionFromTag(QPushButton* button) {
    if (const auto id = textIdOfTag(tagOf(button)))
        button->setText(GetText(*id).toString());
}

}  // namespace

gen_frmSelect::gen_frmSelect(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::gen_frmSelect>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    setModal(true);

    buttons_ = {ui_->btnTarget_0, ui_->btnTarget_1, ui_->btnTarget_2, ui_->btnTarget_3,
                ui_->btnTarget_4, ui_->btnTarget_5, ui_->btnTarget_6, ui_->btnTarget_7,
                ui_->btnTarget_8, ui_->btnTarget_9};
    pictures_ = {ui_->oleTarget_0, ui_->oleTarget_1, ui_->oleTarget_2, ui_->oleTarget_3,
                 ui_->oleTarget_4, ui_->oleTarget_5, ui_->oleTarget_6, ui_->oleTarget_7,
                 ui_->oleTarget_8, ui_->oleTarget_9};
    for (int i = 0; i < kButtons; ++i) {
        // The controls of an array share their name and tell their index.
        buttons_[i]->setObjectName(QStringLiteral("btnTarget"));
        buttons_[i]->setProperty("Index", i);
        pictures_[i]->setObjectName(QStringLiteral("oleTarget"));
        pictures_[i]->setProperty("Index", i);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { btnTarget_Click(i); });
        buttons_[i]->hide();
        pictures_[i]->hide();
    }
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ui_->Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Load: the three buttons' captions, the record source on the database.
    for (QPushButton* b : {ui_->Command1, ui_->Command2, ui_->Command3}) captionFromTag(b);
    ui_->dataGroup->setDatabaseName(gsDBPath);
    ui_->dataGroup->refresh();
}

gen_frmSelect::~gen_frmSelect() = default;

void gen_frmSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void gen_frmSelect::Form_Activate() {
    if (frmMainLoaded())
        frmMain().milling().ui->txtRem1->clear();
    UpdateSelect(glOperationGroupID);
}

void gen_frmSelect::fillButton(int index) {
    DataControl* data = ui_->dataGroup;
    const db::Recordset& row = data->recordset();
    QPushButton* button = buttons_[index];
    PictureBox* picture = pictures_[index];
    button->setText(textOrEmpty(row.field(nameColumn(1))) + QLatin1Char('\n') +
                    textOrEmpty(row.field(nameColumn(2))));
    // Bound for the moment of reading, then unbound: the picture stays.
    picture->bind(data, QStringLiteral("Pic"));
    picture->unbind();
    button->setProperty("Tag", toText(row.field(u"ID")));
    const QVariant upper = row.field(u"UpperGroup");
    picture->setProperty("Tag",
                         QString::fromLatin1(!upper.isNull() && upper.toBool() ? kUpperGroupTrue
                                                                               : kUpperGroupFalse));
    button->show();
    picture->show();
}

void gen_frmSelect::hideButton(int i) {
    buttons_[i]->hide();
    pictures_[i]->hide();
    pictures_[i]->unbind();
    pictures_[i]->clearPicture();
}

void gen_frmSelect::UpdateSelect(long groupId) {
    bool failed = false;
    {
        WaitCursor wait;
        try {
            // Only the buttons of the group shown can be pressed, also when the group fails to
            // show: a button of the previous group would open the previous group's children.
            for (int i = 0; i < kButtons; ++i) hideButton(i);
            DataControl* data = ui_->dataGroup;
            const QString criterion = QStringLiteral("GroupID = %1").arg(groupId);
            data->findFirst(criterion);
            ui_->txtCurrentGroup->setText(QString::number(groupId));

            const db::Recordset shown =
                db::runStoredQuery(database(), u"qrySelectGroupUpper", {{u"ID", qint32(groupId)}});
            const QString name1 = textOrEmpty(shown.field(nameColumn(1)));
            const QString name2 = textOrEmpty(shown.field(nameColumn(2)));
            setWindowTitle(name2.isEmpty() ? name1 : name1 + QStringLiteral(", ") + name2);
            if (toInt32(shown.field(u"ID")) != glCategoryRootID) {
                ui_->txtUpperGroup->setText(textOrEmpty(shown.field(u"GroupID")));
            } else {
                ui_->txtUpperGroup->clear();
            }

            for (int i = 0; !data->noMatch(); ++i) {
                if (i >= kButtons) {
                    throw std::out_of_range(OwnText::tr("Control array element '%1' doesn't exist")
                                                .arg(i)
                                                .toStdString());
                }
                fillButton(i);
                data->findNext(criterion);
            }
        } catch (const std::exception& e) {
            setPendingError(e);
            failed = true;
        }
    }
    if (failed)
        ShowPendingError();
}

void gen_frmSelect::btnTarget_Click(int index) {
    runUserHandler([this, index] {
        const QVariant tag = buttons_.at(index)->property("Tag");
        if (pictures_.at(index)->property("Tag").toString() == QLatin1String(kUpperGroupTrue)) {
            UpdateSelect(toInt32(tag));
            return;
        }
        glOperationID = toInt32(tag);
        glOperationGroupID = toInt32(ui_->txtCurrentGroup->text());
        hide();
        PageHooks& h = pageHooks();
        switch (giTabIndex) {
            case 0:
                callHook(h.miUpdateOperation, glOperationID);
                callHook(h.miUpdateLstCutter, glOperationID);
                break;
            case 1:
                callHook(h.tuUpdateOperation, glOperationID);
                callHook(h.tuUpdateLstHolder, glOperationID);
                break;
            case 2:
                callHook(h.drUpdateOperation, glOperationID);
                callHook(h.drUpdateLstDrill, glOperationID);
                break;
            default:
                break;
        }
    });
}

void gen_frmSelect::Command1_Click() {
    hide();
}

void gen_frmSelect::Command2_Click() {
    if (!ui_->txtUpperGroup->text().isEmpty())
        UpdateSelect(glCategoryRootID);
}

void gen_frmSelect::Command3_Click() {
    runUserHandler([this] {
        if (!ui_->txtUpperGroup->text().isEmpty())
            UpdateSelect(toInt32(ui_->txtUpperGroup->text()));
    });
}

// ---- the one picker -------------------------------------------------------------------------

gen_frmSelect& frmSelect() {
    if (!gPicker) {
        gPicker = new gen_frmSelect(&frmMain());
        RegisterLoadedForm(gPicker, [] { UnloadFrmSelect(); });
    }
    return *gPicker;
}

bool frmSelectLoaded() {
    return !gPicker.isNull();
}

void ShowFrmSelect() {
    db::endReadScope();  // a dialog waits for a person
    frmSelect().exec();
}

void UnloadFrmSelect() {
    if (!gPicker)
        return;
    gen_frmSelect* picker = gPicker;
    gPicker = nullptr;
    picker->hide();
    picker->deleteLater();
}

void LoadCategoryRoot() {
    try {
        const db::Recordset root =
            db::runStoredQuery(database(), u"qryCategory", {{u"CatID", qint16(giTabIndex)}});
        if (!root.eof())
            glCategoryRootID = toInt32(root.field(u"ID"));
    } catch (const std::exception&) {
        // The root group stays as it was.
    }
}

}  // namespace marlevo
