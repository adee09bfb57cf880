// The procedures of the page subsystems that the main window, the material-group combos and
// the operation picker call. Each subsystem puts its procedures here when its page is attached;
// a procedure nobody has put here does nothing. Tests put their own to watch the calls.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace marlevo {

struct PageHooks {
    // Milling.
    std::function<void()> miCalculate;
    std::function<void(const QString& caller)> miUpdateLstSort;
    std::function<void(long operationId)> miUpdateOperation;
    std::function<void(long groupId)> miUpdateLstCutter;
    // Turning.
    std::function<void()> tuCalculate;
    std::function<void(const QString& caller)> tuUpdateLstSort;
    std::function<void(long operationId)> tuUpdateOperation;
    std::function<void(long groupId)> tuUpdateLstHolder;
    // Drilling.
    std::function<void()> drCalculate;
    std::function<void(long operationId)> drUpdateOperation;
    std::function<void(long groupId)> drUpdateLstDrill;
    // Thread turning: the grade marks of the grade grid for the page's material group, and
    // the entry with a new calculation object: the old plan emptied from the page and the
    // result grid set up (the form and the name of its grid).
    std::function<void()> updateThreadSortMarks;
    std::function<void(QWidget* form, const QString& gridName)> thrFlexInit;
    // Reports: renumbering of the host's part ids (about box).
    std::function<void()> renumberPartIds;
};

PageHooks& pageHooks();

// Runs a hook when one is there.
template <typename F, typename... Args>
void callHook(const F& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

}  // namespace marlevo
