// The thread-method dialog: first the thread type, then the method (external or internal thread,
// feed towards or away from the chuck, right- or left-hand tool). While the person chooses, the
// dialog shows the method's picture and keeps the main window's method button and picture in
// step. OK stores the choice, fills the thread tool lists (which calculates the first grade) and
// puts the type's title on the page's message line; Cancel or closing the window empties the
// selection and puts the message line back. Each opening starts afresh: loading empties the
// selection.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "ui_thr_frmSelectMethod.h"

namespace marlevo {

class thr_frmSelectMethod : public QDialog {
    Q_OBJECT

public:
    explicit thr_frmSelectMethod(QWidget* parent = nullptr);
    ~thr_frmSelectMethod() override;

    Ui::thr_frmSelectMethod& form() { return *ui_; }
    const QString& title() const { return title_; }

    void SelectThreadType(bool bThread, bool bMethod);
    void SelectThreadMethod();
    void SetDefaultMethod();
    void SeekThreadMethod();
    void ShowFrames(bool bThread, bool bMethod);

    void Form_Activate();
    void optType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBack_Click();
    // Cancel, Escape and the window's close button.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void select(QRadioButton* option);

    std::unique_ptr<Ui::thr_frmSelectMethod> ui_;
    QString title_;
    QString savedMessage_;
};

// Shows the thread-method dialog modally, centred on the screen.
void ShowThreadMethodDialog();

// The title of the chosen thread type (gsThrTypeNr) in the current language; empty when none is.
QString ThrTypeTitle();

}  // namespace marlevo
