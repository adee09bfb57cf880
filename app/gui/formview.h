// A widget built from a designed form: the form's controls are reachable through ui under their
// documented names. The page views of the main window are such widgets.
#pragma once

#include <QWidget>
#include <memory>

namespace marlevo {

template <class Form>
class FormView : public QWidget {
public:
    explicit FormView(QWidget* parent = nullptr) : QWidget(parent), ui(std::make_unique<Form>()) {
        ui->setupUi(this);
    }

    const std::unique_ptr<Form> ui;
};

}  // namespace marlevo
