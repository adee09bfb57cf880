// The thread warnings window: a list of warnings, a detail box shown and hidden by a button
// whose caption toggles between "More" and "Hide", and OK, which closes it. A double-click on the
// list copies all its lines, joined by carriage return and line feed, to the clipboard.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace marlevo {

class thr_frmWarnings : public QDialog {
    Q_OBJECT

public:
    explicit thr_frmWarnings(QWidget* parent = nullptr);

    void setWarnings(const QStringList& lines);
    void setDetail(const QString& detail);

    QListWidget* lstWarnings() const { return lstWarnings_; }
    QPlainTextEdit* txtDetail() const { return txtDetail_; }
    QPushButton* cmdMore() const { return cmdMore_; }
    QPushButton* cmdOK() const { return cmdOK_; }

    void lstWarnings_DblClick();
    void cmdMore_Click();

private:
    QListWidget* lstWarnings_;
    QPlainTextEdit* txtDetail_;
    QPushButton* cmdMore_;
    QPushButton* cmdOK_;
};

}  // namespace marlevo
