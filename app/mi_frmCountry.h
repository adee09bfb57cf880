// The language dialog: the languages of the database, the current one selected. OK asks whether
// to end the program now; yes saves the chosen language as setting Language, closes the database
// objects, unloads the windows and ends the program at once (the main window's exit steps do not
// run); the new language applies at the next start. No leaves the dialog open; Cancel closes it.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class mi_frmCountry;
}

class mi_frmCountry : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmCountry(QWidget* parent = nullptr);
    ~mi_frmCountry() override;

    void Command1_Click();  // OK
    void Command2_Click();  // cancel

private:
    void fillLanguages();

    std::unique_ptr<Ui::mi_frmCountry> ui_;
};

// Shows the language dialog modally, centred on the main window.
void ShowLanguageDialog(QWidget* opener);

}  // namespace marlevo
