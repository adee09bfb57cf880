// Stands in for the host's window in the hand-off tests: records "activate" and "F9" and
// answers as told.
#pragma once

#include <QString>
#include <QStringList>

#include "hostwindow.h"

namespace marlevo::test {

class RecordingLink final : public HostWindowLink {
public:
    explicit RecordingLink(QStringList& calls) : calls_(calls) {}
    bool activate() override {
        calls_ << QStringLiteral("activate");
        return activates;
    }
    bool sendRefreshKey() override {
        calls_ << QStringLiteral("F9");
        return keySent;
    }
    bool activates = true;
    bool keySent = true;

private:
    QStringList& calls_;
};

}  // namespace marlevo::test
