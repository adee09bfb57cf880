// The loaded windows other than the main window, so that UnloadAllForms can unload them, the
// most recently loaded first.
//
// A window registers once when it is loaded (its constructor or first showing); registering it
// again changes nothing. A window that is destroyed leaves the registry by itself. The main
// window never registers.
//
// Unloading a window closes it (its close handling runs; a modal dialog leaves its exec) and
// deletes it when control returns to the event loop. A window that some other object owns
// (a unique_ptr in module data, a stack object) registers with its own unload function instead,
// which must close it and release it through its owner.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

namespace marlevo {

void RegisterLoadedForm(QWidget* form, std::function<void()> unload = {});

// Unloads every registered window, the most recently registered first, and empties the
// registry.
void UnloadAllForms();

// The registered windows, the most recently registered first.
std::vector<QWidget*> loadedForms();

}  // namespace marlevo
