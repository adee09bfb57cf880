#include "pendingerror.h"

#include <new>

#include "database.h"
#include "translation.h"

namespace marlevo {

namespace {
PendingError gPending;
}

const PendingError& pendingError() {
    return gPending;
}

void setPendingError(int number, const QString& description) {
    gPending.number = number;
    gPending.description = description;
}

void setPendingError(const std::exception& e) {
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e)) {
        setPendingError(dbe->number(), dbe->text());
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        setPendingError(kErrOutOfMemory, OwnText::tr("Out of memory"));
    } else {
        setPendingError(kErrInvalidCall, QString::fromUtf8(e.what()));
    }
}

void clearPendingError() {
    gPending = PendingError{};
}

}  // namespace marlevo
