#include "thr_frmWarnings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "globals.h"
#include "pagesupport.h"
#include "pageview.h"
#include "threading.h"
#include "translation.h"

namespace marlevo {

thr_frmWarnings::thr_frmWarnings(QWidget* parent)
    : QDialog(parent),
      lstWarnings_(new QListWidget(this)),
      txtDetail_(new QPlainTextEdit(this)),
      cmdMore_(new QPushButton(OwnText::tr("More"), this)),
      cmdOK_(new QPushButton(text(127).isEmpty() ? QStringLiteral("OK") : text(127), this)) {
    setObjectName(QStringLiteral("thr_frmWarnings"));
    lstWarnings_->setObjectName(QStringLiteral("lstWarnings"));
    txtDetail_->setObjectName(QStringLiteral("txtDetail"));
    cmdMore_->setObjectName(QStringLiteral("cmdMore"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    txtDetail_->setReadOnly(true);
    txtDetail_->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstWarnings_);
    layout->addWidget(txtDetail_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMore_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    layout->addLayout(buttons);
    resize(420, 260);
    applyDialogFrame(this);
    connect(lstWarnings_, &QListWidget::itemDoubleClicked, this,
            [this] { lstWarnings_DblClick(); });
    connect(cmdMore_, &QPushButton::clicked, this, [this] { cmdMore_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    ThrCenterForm(this);
}

void thr_frmWarnings::setWarnings(const QStringList& lines) {
    lstWarnings_->clear();
    lstWarnings_->addItems(lines);
}

void thr_frmWarnings::setDetail(const QString& detail) {
    txtDetail_->setPlainText(detail);
}

void thr_frmWarnings::lstWarnings_DblClick() {
    QStringList lines;
    for (int i = 0; i < lstWarnings_->count(); ++i) lines << lstWarnings_->item(i)->text();
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void thr_frmWarnings::cmdMore_Click() {
    const bool show = !txtDetail_->isVisible();
    txtDetail_->setVisible(show);
    cmdMore_->setText(show ? OwnText::tr("Hide") : OwnText::tr("More"));
}

}  // namespace marlevo
