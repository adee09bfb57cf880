#include "formregistry.h"

#include <QPointer>
#include <algorithm>

namespace marlevo {

namespace {

struct Entry {
    QPointer<QWidget> form;
    std::function<void()> unload;
};

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

void dropDestroyed() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.form.isNull(); }),
            r.end());
}

}  // namespace

void RegisterLoadedForm(QWidget* form, std::function<void()> unload) {
    if (!form)
        return;
    dropDestroyed();
    auto& r = registry();
    const bool known =
        std::any_of(r.begin(), r.end(), [form](const Entry& e) { return e.form == form; });
    if (!known)
        r.push_back(Entry{form, std::move(unload)});
}

void UnloadAllForms() {
    std::vector<Entry> entries;
    std::swap(entries, registry());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->form.isNull())
            continue;
        if (it->unload) {
            it->unload();
        } else {
            it->form->close();
            if (!it->form.isNull())
                it->form->deleteLater();
        }
    }
}

std::vector<QWidget*> loadedForms() {
    dropDestroyed();
    std::vector<QWidget*> out;
    for (auto it = registry().rbegin(); it != registry().rend(); ++it) out.push_back(it->form);
    return out;
}

}  // namespace marlevo
